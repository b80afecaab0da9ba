// The command line's input side with random bytes: the CSV reader (and its writer
// read back), the UTF-8 decoding of arguments, and the lookup of a place by name
// over the real data files.
//
// Beyond crashes and sanitizer reports, each part must keep its promises:
// - a record the reader returns, written by the writer and read again, comes back
//   the same, and the same records come after the reader has looked ahead for the
//   form of the text;
// - a text the strict decoder accepts turns back into the very same bytes, and any
//   Windows-1252 text survives the way there and back;
// - a place found by name has that name; the prefix search accepts a beginning of
//   the text that some place name has, exactly or but for accents and apostrophes,
//   and shows a place that begins with it.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Calcolatore.h"
#include "CartellaDati.h"
#include "Csv.h"
#include "Testo.h"
#include "places/Archivio.h"
#include "places/Maiuscole.h"
#include "places/NomiSimili.h"
#include "places/Windows1252.h"

using namespace brevando::luoghi;
using namespace brevando::cli;

namespace {

Archivio* gDati = nullptr;

void Verifica(bool condizione) {
    if (!condizione)
        std::abort();
}

// All the records of a CSV text, up to the first malformed one; with forma, after the
// reader has looked ahead for the form of the text (the separator left a comma).
std::vector<std::vector<std::string>> LeggiCsv(const std::string& testo, bool& malformato,
                                               bool forma = false) {
    std::vector<std::vector<std::string>> record;
    malformato = false;
    std::FILE* f = ::fmemopen(const_cast<char*>(testo.data()), testo.size(), "rb");
    if (f == nullptr)
        return record;  // fmemopen refuses an empty buffer on some systems
    try {
        LettoreCsv lettore(f);
        if (forma) {
            const FormaCsv letta = lettore.Forma();
            Verifica(letta.codifica == CodificaCsv::Utf8 || !letta.bom);
        }
        std::vector<std::string> campi;
        while (lettore.Leggi(campi)) {
            Verifica(!campi.empty());
            record.push_back(campi);
        }
    } catch (const ErroreCsv&) {
        malformato = true;
    }
    std::fclose(f);
    return record;
}

void ProvaCsv(const std::string& ingresso) {
    bool malformato = false;
    const auto record = LeggiCsv(ingresso, malformato);
    bool malformatoDopo = false;
    Verifica(LeggiCsv(ingresso, malformatoDopo, true) == record && malformatoDopo == malformato);
    char* scritto = nullptr;
    std::size_t lunghezza = 0;
    std::FILE* f = ::open_memstream(&scritto, &lunghezza);
    Verifica(f != nullptr);
    std::vector<std::vector<std::string>> attesi;
    {
        ScrittoreCsv scrittore(f);
        // A first record of its own, so that no byte-order mark starts the text.
        scrittore.Campo("intestazione");
        scrittore.FineRiga();
        for (const auto& r : record) {
            // One empty field is written as a blank line, which reading skips.
            if (r.size() == 1 && r[0].empty())
                continue;
            for (const auto& campo : r) scrittore.Campo(campo);
            scrittore.FineRiga();
            attesi.push_back(r);
        }
        scrittore.Svuota();
    }
    std::fclose(f);
    const std::string testo(scritto, lunghezza);
    std::free(scritto);
    auto riletti = LeggiCsv(testo, malformato);
    Verifica(!malformato);
    Verifica(!riletti.empty() && riletti.front() == std::vector<std::string>{"intestazione"});
    riletti.erase(riletti.begin());
    Verifica(riletti == attesi);
}

void ProvaUtf8(const std::string& byte) {
    const auto stretto = Windows1252DaUtf8(byte);
    if (stretto)
        Verifica(Utf8DaWindows1252(*stretto) == byte);
    const auto sostituito = Windows1252DaUtf8(byte, true);
    Verifica(sostituito.has_value() && sostituito->size() <= byte.size());
    if (stretto)
        Verifica(*sostituito == *stretto);
    // The same bytes read as Windows-1252 go there and back unchanged.
    Verifica(Windows1252DaUtf8(Utf8DaWindows1252(byte)) == byte);
    std::string w;
    InWindows1252(byte, w);
    Verifica(w == *sostituito);
}

void ProvaLuogo(const std::string& utf8, const std::string& provincia, const std::string& data) {
    std::string nome;
    InWindows1252(utf8, nome);
    MaiuscoleWindows1252(nome);
    for (const int n : gDati->ConNome(nome)) Verifica(gDati->Localita(n).Nome == nome);
    if (!nome.empty()) {
        const RisultatoRicerca r = gDati->CercaLocalita(nome);
        if (!r.Accettato.empty()) {
            Verifica(nome.compare(0, r.Accettato.size(), r.Accettato) == 0);
            Verifica(r.Inizio >= 1 && r.Inizio <= gDati->NumLocalita());
            // The place shown begins with the accepted text, or agrees with it but for
            // accents, apostrophes and blanks (CANTU' for CANT\xD9).
            const std::string_view trovato = gDati->Localita(r.Inizio).Nome;
            Verifica(trovato.compare(0, r.Accettato.size(), r.Accettato) == 0 ||
                     CominciaSimile(trovato, FormaPiana(r.Accettato), Confronto::SenzaAccenti));
        }
    }
    Calcolatore calcolatore(*gDati, DataOggi{2026, 6, 15});
    EsitoCalcolo esito;
    calcolatore.Calcola({"ROSSI", "MARIO", "M", data, utf8, provincia}, esito);
    Verifica(esito.Codice.empty() != esito.Errore.empty());
    Verifica(esito.Codice.empty() || esito.Codice.size() == 16);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gDati = new Archivio(CartellaDati(), false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    FuzzedDataProvider in(dati, dimensione);
    switch (in.ConsumeIntegralInRange(0, 2)) {
        case 0:
            ProvaCsv(in.ConsumeRemainingBytesAsString());
            break;
        case 1:
            ProvaUtf8(in.ConsumeRemainingBytesAsString());
            break;
        default: {
            const std::string provincia = in.ConsumeRandomLengthString(4);
            const std::string data = in.ConsumeRandomLengthString(12);
            ProvaLuogo(in.ConsumeRemainingBytesAsString(), provincia, data);
            break;
        }
    }
    return 0;
}
