#pragma once
// The places as the builder gathers them from the source tables, before they are
// sorted and written: each table's unit adds its places, or notes to places already
// there, and counts what it did in the report.

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Nomi.h"
#include "places/Record.h"
#include "tools/CostruzioneDati.h"

namespace brevando::costruzione {

using namespace brevando::luoghi;

// Inside a namespace of its own: places/ has a Luogo too.

using Terna = std::tuple<std::string, std::string, std::string>;  // name, province, code
using Destinazione = std::pair<std::string, std::string>;         // name, province

// The province of every foreign state in the data files.
inline const std::string kSiglaEstero = "EE";

// Where a note comes from, for the report.
inline constexpr const char* kFonteAnpr = "periodi ANPR";
inline constexpr const char* kFonteRegola = "nuovo comune del giorno dopo";
inline constexpr const char* kFonteSoppressi = "comuni-soppressi-istat.csv";
inline constexpr const char* kFonteAnprESoppressi = "periodi ANPR e comuni-soppressi-istat.csv";
inline constexpr const char* kFonteSecondaLingua = "seconda lingua";
inline constexpr const char* kFonteAltroNome = "altro nome di uno stato cessato";
inline constexpr const char* kFonteNomeIstat = "nome ISTAT di uno stato";
inline constexpr const char* kFonteNomeAnpr = "nome ANPR di uno stato rinominato dall'ISTAT";
inline constexpr const char* kFonteStessoIstat = "stesso codice ISTAT sotto un nuovo codice";
inline constexpr const char* kFonteNomeUsuale = "nome usuale di uno stato";

// A period of a place, and what the place was part of from its end to the place's
// next period, when that is known.
struct PeriodoLuogo {
    TPeriodo Giorni;
    std::optional<TVariazione> Parte;
    const char* FonteParte = nullptr;  // kFonteAnpr, kFonteSoppressi, or both agreeing
    int16_t NumParte = 0;              // its change record, once the records are numbered
};

struct Luogo {
    TLocalita Record;
    bool InVigore = false;
    std::string Fine;          // last day of validity (YYYY-MM-DD), empty when not known
    bool AltraLingua = false;  // leads to another place and stays out of the code file
    bool DaComuni = false;
    bool Storico = false;
    bool NomeTroncato = false;  // the table's name was cut to the 35 characters a name holds
    TPeriodo Validita;          // from the first day of its first period to the last of its last
    // A place that was suppressed and made again: its periods apart from each other
    // (periods that touch are one); empty when it has one, Validita.
    std::vector<PeriodoLuogo> Periodi;
    std::optional<TVariazione> Nota;
    std::string FonteNota;
};

// A place of that name, province and code, with nothing else known yet.
Luogo NuovoLuogo(const Terna& terna);

// Gives l a note of kind tipo naming the first four of dove.
void Annota(Luogo& l, const std::string& tipo, const std::vector<Destinazione>& dove,
            const char* fonte);

// One row of the municipalities table, converted.
struct Periodo {
    std::string Inizio, Fine, Codice, Nome, Sigla, AltroNome, Istat, IstatDenominazione;
};

// The periods of the municipalities table, with what the notes look them up by.
struct PeriodiAnpr {
    std::vector<Periodo> Periodi;
    std::map<std::string, std::vector<std::size_t>> PerCodice;
    std::map<std::string, std::vector<std::size_t>> PerIstat;         // ISTAT code -> periods
    std::map<std::string, std::vector<std::string>> CodiciDalGiorno;  // first day -> codes
    std::vector<std::size_t> LuogoDelPeriodo;  // period -> place, before the sort
};

struct Cantiere {
    std::vector<Luogo> Luoghi;
    PeriodiAnpr Anpr;
    Resoconto Conteggi;

    // Counts a name that was cut or transliterated.
    void Conta(const NomeConvertito& n);
    std::set<std::string> CodiciPresenti() const;
};

}  // namespace brevando::costruzione
