// Speed of the whole check of a valid code over the real data files, with a view
// that shows nothing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "BancaDati.h"
#include "engine/Calcolo.h"
#include "engine/Controllo.h"
#include "places/ArchivioCodici.h"
#include "places/ArchivioLuoghi.h"
#include "places/FontiLuoghi.h"

namespace {

// The built data beside the program, or the folder named by BREVANDO_DATI.
const char* CartellaDati() {
    const char* cartella = std::getenv("BREVANDO_DATI");
    return cartella != nullptr && *cartella != '\0' ? cartella : BREVANDO_DATI;
}

class VistaMuta : public VistaControllo {
public:
    int avvisi = 0;
    void MostraMessaggio(std::string_view, TipoMessaggio tipo) override {
        avvisi += tipo == TipoMessaggio::Avviso;
    }
    void MostraLuogo(std::string_view, std::string_view) override {}
    void MostraProvincia(std::string_view) override {}
    void CancellaLuogo() override {}
    void MostraDati(std::string_view, std::string_view, std::string_view,
                    std::string_view) override {}
};

std::unique_ptr<ArchivioCodici> ApriCodici() {
    auto aperto = ArchivioCodici::ApriCodici(CartellaDati());
    if (auto* codici = std::get_if<std::unique_ptr<ArchivioCodici>>(&aperto)) {
        return std::move(*codici);
    }
    std::fprintf(stderr, "No code files in %s\n", CartellaDati());
    std::exit(1);
}

struct Dati {
    ArchivioLuoghi luoghi{CartellaDati()};
    std::unique_ptr<ArchivioCodici> codici;
    std::unique_ptr<FontiLuoghi> fonti;
    // The same database held in memory, as the command line keeps it.
    std::unique_ptr<BancaDati> memoria;
    std::vector<std::string> validi;  // correct codes spread over the whole place file
    // Those whose place was in force on the day of birth (or has no known dates), as
    // nearly every real code; and those whose check ends with a warning that it was not.
    std::vector<std::string> senzaAvviso;
    std::vector<std::string> conAvviso;
};

Dati& CaricaDati() {
    static Dati* dati = [] {
        auto* d = new Dati();
        d->luoghi.ApriLocalita();
        d->codici = ApriCodici();
        d->fonti = std::make_unique<FontiLuoghi>(d->luoghi, *d->codici);
        const char* cognomi[] = {"ROSSI", "DE LUCA", "D'ANGELO", "BIANCHI"};
        const char* nomi[] = {"MARIO", "MARIA", "FRANCESCO", "GIULIA"};
        VistaMuta vista;
        for (int n = 1; n <= d->luoghi.NumLocalita(); ++n) {
            const std::string luogo = d->luoghi.LeggiLocalita(n).Codice;
            if (luogo.size() != 4)
                continue;
            const std::string codice =
                CalcolaCodice(cognomi[n % 4], nomi[n % 3], luogo, std::to_string(10 + n % 90),
                              std::to_string(1 + n % 12), std::to_string(1 + n % 28), n % 2 * 40);
            vista.avvisi = 0;
            if (ControllaCodice(codice, vista, *d->fonti)) {
                d->validi.push_back(codice);
                (vista.avvisi == 0 ? d->senzaAvviso : d->conAvviso).push_back(codice);
            }
        }
        if (d->senzaAvviso.empty() || d->conAvviso.empty()) {
            std::fprintf(stderr, "No valid codes with and without a warning could be made from %s\n", CartellaDati());
            std::exit(1);
        }
        d->memoria = std::make_unique<BancaDati>(CartellaDati(), true);
        return d;
    }();
    return *dati;
}

// Today's date is read once, as the window and the command line read it once per check
// or per run, so the measurement is the check's own.
void Controlla(benchmark::State& state, FontiControllo& fonti,
               const std::vector<std::string>& codici) {
    VistaMuta vista;
    const DataOggi oggi = DataOggi::Corrente();
    size_t i = 0;
    for (auto _ : state) {
        const bool corretto = ControllaCodice(codici[i++ % codici.size()], vista, fonti, oggi);
        benchmark::DoNotOptimize(corretto);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["codici"] = static_cast<double>(codici.size());
}

// The check as the window runs it, the code files already open.
void BM_ControllaCodice_File(benchmark::State& state) {
    Dati& d = CaricaDati();
    Controlla(state, *d.fonti, d.validi);
}
BENCHMARK(BM_ControllaCodice_File);

// The same check over the database held in memory, as the command line runs it.
void BM_ControllaCodice_Memoria(benchmark::State& state) {
    Dati& d = CaricaDati();
    Controlla(state, *d.memoria, d.validi);
}
BENCHMARK(BM_ControllaCodice_Memoria);

// Codes of persons born while their place was in force: no validity warning.
void BM_ControllaCodice_Memoria_InVigore(benchmark::State& state) {
    Dati& d = CaricaDati();
    Controlla(state, *d.memoria, d.senzaAvviso);
}
BENCHMARK(BM_ControllaCodice_Memoria_InVigore);

// Codes whose place was not in force on the day of birth: the check composes a warning.
void BM_ControllaCodice_Memoria_Avviso(benchmark::State& state) {
    Dati& d = CaricaDati();
    Controlla(state, *d.memoria, d.conAvviso);
}
BENCHMARK(BM_ControllaCodice_Memoria_Avviso);

// A whole check of the window: open the code files, check, release them.
void BM_ControllaCodice_ConApertura(benchmark::State& state) {
    Dati& d = CaricaDati();
    VistaMuta vista;
    size_t i = 0;
    for (auto _ : state) {
        auto codici = ApriCodici();
        FontiLuoghi fonti(d.luoghi, *codici);
        const bool corretto = ControllaCodice(d.validi[i++ % d.validi.size()], vista, fonti);
        benchmark::DoNotOptimize(corretto);
        codici->ChiudiCodici();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ControllaCodice_ConApertura);

}  // namespace
