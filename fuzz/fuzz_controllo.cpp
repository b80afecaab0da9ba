// Random codes through the whole check, over the real data files.
//
// Beyond crashes and sanitizer reports, every run must keep the check's promises:
// a correct code shows no error and ends with the decoded data; a refused code
// shows exactly one error or warning and no data.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "CartellaDati.h"
#include "engine/Calcolo.h"
#include "engine/Controllo.h"
#include "places/ArchivioCodici.h"
#include "places/ArchivioLuoghi.h"
#include "places/FontiLuoghi.h"

namespace {

// Counts what the check shows; a message names at most one sixteenth character.
class VistaContata : public VistaControllo {
public:
    void MostraMessaggio(std::string_view, TipoMessaggio tipo) override {
        if (tipo == TipoMessaggio::Informazione) {
            ++note;
        } else {
            ++rifiuti;
        }
        if (dati > 0)
            std::abort();  // nothing is shown after the data
    }
    void MostraLuogo(std::string_view, std::string_view) override { ++luoghi; }
    void MostraProvincia(std::string_view) override {
        if (luoghi == 0)
            std::abort();  // a province name belongs to a shown place
    }
    void CancellaLuogo() override { ++cancellati; }
    void MostraDati(std::string_view cognome, std::string_view nome, std::string_view data,
                    std::string_view sesso) override {
        ++dati;
        if (cognome.size() != 3 || nome.size() != 3 || data.size() != 8)
            std::abort();
        if (sesso != "M" && sesso != "F")
            std::abort();
    }

    int note = 0;
    int rifiuti = 0;  // errors and warnings
    int luoghi = 0;
    int cancellati = 0;
    int dati = 0;
};

struct Archivio {
    ArchivioLuoghi luoghi{CartellaDati()};
    std::unique_ptr<ArchivioCodici> codici;
    std::unique_ptr<FontiLuoghi> fonti;
};

Archivio* gArchivio = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gArchivio = new Archivio();
    gArchivio->luoghi.ApriLocalita();
    auto aperto = ArchivioCodici::ApriCodici(CartellaDati());
    if (!std::holds_alternative<std::unique_ptr<ArchivioCodici>>(aperto)) {
        std::fprintf(stderr, "The code files are missing in %s\n", CartellaDati());
        std::abort();
    }
    gArchivio->codici = std::move(std::get<std::unique_ptr<ArchivioCodici>>(aperto));
    gArchivio->fonti = std::make_unique<FontiLuoghi>(gArchivio->luoghi, *gArchivio->codici);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    // Any length: fewer than 16 characters must fail cleanly, more are ignored.
    const std::string_view codice(reinterpret_cast<const char*>(dati), dimensione);
    VistaContata vista;
    const DataOggi oggi{2026, 6, 15};
    const bool corretto = ControllaCodice(codice, vista, *gArchivio->fonti, oggi);

    if (vista.luoghi > 1 || vista.cancellati > 1)
        std::abort();
    if (corretto) {
        if (vista.dati != 1 || vista.cancellati != 0 || vista.rifiuti > 1)
            std::abort();
        // Only a code whose check character is right passes.
        if (codice.size() < 16 || CarattereControllo(codice) != codice[15])
            std::abort();
    } else {
        if (vista.dati != 0 || vista.rifiuti != 1)
            std::abort();
        // A place shown and then refused is cleared first.
        if (vista.luoghi != vista.cancellati)
            std::abort();
    }
    return 0;
}
