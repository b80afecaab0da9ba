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

#include "engine/Calcolo.h"
#include "engine/Controllo.h"
#include "places/Archivio.h"

using namespace brevando::motore;
using namespace brevando::luoghi;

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

struct Dati {
    // The place archive, as every front end holds it.
    std::unique_ptr<Archivio> memoria;
    std::vector<std::string> validi;  // correct codes spread over the whole place file
    // Those whose place was in force on the day of birth (or has no known dates), as
    // nearly every real code; and those whose check ends with a warning that it was not.
    std::vector<std::string> senzaAvviso;
    std::vector<std::string> conAvviso;
};

Dati& CaricaDati() {
    static Dati* dati = [] {
        auto* d = new Dati();
        d->memoria = std::make_unique<Archivio>(CartellaDati(), true);
        const char* cognomi[] = {"ROSSI", "DE LUCA", "D'ANGELO", "BIANCHI"};
        const char* nomi[] = {"MARIO", "MARIA", "FRANCESCO", "GIULIA"};
        VistaMuta vista;
        for (int n = 1; n <= d->memoria->NumLocalita(); ++n) {
            const std::string luogo(d->memoria->Localita(n).Codice);
            if (luogo.size() != 4)
                continue;
            const std::string codice =
                CalcolaCodice(cognomi[n % 4], nomi[n % 3], luogo, std::to_string(10 + n % 90),
                              std::to_string(1 + n % 12), std::to_string(1 + n % 28), n % 2 * 40);
            vista.avvisi = 0;
            if (ControllaCodice(codice, vista, *d->memoria)) {
                d->validi.push_back(codice);
                (vista.avvisi == 0 ? d->senzaAvviso : d->conAvviso).push_back(codice);
            }
        }
        if (d->senzaAvviso.empty() || d->conAvviso.empty()) {
            std::fprintf(stderr,
                         "No valid codes with and without a warning could be made from %s\n",
                         CartellaDati());
            std::exit(1);
        }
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

}  // namespace
