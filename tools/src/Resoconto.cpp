// The builder's report: what it made of the source tables, and what it left out.

#include <sstream>

#include "tools/CostruzioneDati.h"

namespace brevando::costruzione {

// Builds the report as one string, section by section in a fixed order. The entries of Note,
// NotePerFonte, IntervalliConParte, Soppressioni and Scartate print in their own iteration order.
std::string TestoResoconto(const Resoconto& r) {
    std::ostringstream s;
    std::size_t note = 0;
    // The total comes first because the headline shows it before the per-type breakdown. With two
    // types counting 3 and 5, the line reads "Note di variazione: 8, <tipo> 3, <tipo> 5".
    for (const auto& [tipo, n] : r.Note) note += n;
    // The place count is the sum of the eight kinds listed after it. NomiConSs is shown only as a
    // part of AltraLingua and is not added to the total.
    s << "Luoghi: "
      << r.Comuni + r.Stati + r.StatiIstat + r.AltriNomiStati + r.StatiCessati + r.Storici +
             r.SoppressiIstat + r.AltraLingua
      << " (comuni " << r.Comuni << ", stati esteri " << r.Stati << ", stati esteri ISTAT "
      << r.StatiIstat << ", altri nomi di stati esteri " << r.AltriNomiStati
      << ", nomi di stati cessati " << r.StatiCessati << ", luoghi storici " << r.Storici
      << ", comuni soppressi dall'elenco ISTAT " << r.SoppressiIstat << ", nomi in seconda lingua "
      << r.AltraLingua << " di cui scritti con SS per la s tedesca " << r.NomiConSs << ")\n"
      << "Stati col nome ISTAT al posto di quello ANPR: " << r.NomiIstatAlPosto << "\n"
      << "Codici distinti: " << r.CodiciDistinti << "\n"
      << "Gruppi dell'indice: " << r.Gruppi << "\n"
      << "Note di variazione: " << note;
    for (const auto& [tipo, n] : r.Note) s << ", " << tipo << " " << n;
    s << "\n";
    for (const auto& [fonte, n] : r.NotePerFonte) s << "  " << fonte << ": " << n << "\n";
    s << "  O e C con un intervallo prima del periodo seguente: " << r.NoteDopoIntervallo << "\n"
      << "Luoghi con più periodi: " << r.LuoghiConPiuPeriodi << "\n"
      << "  intervalli tra i periodi: " << r.Intervalli
      << ", col codice in vigore altrove: " << r.IntervalliStessoCodice << "\n"
      << "  con il luogo di cui era parte, per fonte:";
    if (r.IntervalliConParte.empty())
        s << " nessuno";
    // The separator starts as one space and becomes ", " after the first entry, so the line reads
    // " a 1, b 2" with no leading comma.
    for (const char* separatore = " "; const auto& [fonte, n] : r.IntervalliConParte) {
        s << separatore << fonte << " " << n;
        separatore = ", ";
    }
    s << "\n"
      << "Soppressioni ISTAT applicate (fine del periodo ANPR rispetto all'evento, o per nome "
         "a un luogo storico):";
    // Unlike the loop above, no "nessuno" is written for an empty Soppressioni, so the line then
    // ends at the colon.
    const char* separatore = " ";
    for (const auto& [come, n] : r.Soppressioni) {
        s << separatore << come << " " << n;
        separatore = ", ";
    }
    s << "\n"
      << "Codici di comuni soppressi senza un comune certo nell'elenco ISTAT:";
    if (r.CodiciSenzaComune.empty())
        s << " nessuno";
    for (const std::string& codice : r.CodiciSenzaComune) s << " " << codice;
    s << "\n"
      << "Comuni cessati senza nota: " << r.CessatiSenzaNota << "\n"
      << "Province: " << r.Province << "\n"
      << "Codici: " << r.Codici << " record, " << r.ChiaviCodici << " chiavi d'indice\n"
      << "Righe con un nome troncato a 35 caratteri: " << r.NomiTroncati
      << " (di stati, sostituiti dal nome ISTAT: " << r.NomiTroncatiSostituiti << ")"
      << ", con un nome traslitterato: " << r.NomiTraslitterati << "\n"
      << "Righe scartate:";
    // When Scartate is empty, "nessuna" stays on the heading line. Otherwise one indented line
    // follows for each key, which Vaglio::Scarta builds as "table: reason".
    if (r.Scartate.empty())
        s << " nessuna";
    s << "\n";
    for (const auto& [motivo, n] : r.Scartate) s << "  " << motivo << ": " << n << "\n";
    return s.str();
}

}  // namespace brevando::costruzione
