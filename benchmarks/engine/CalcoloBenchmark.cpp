// Speed of the code computation and of the check character.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>

#include "engine/Calcolo.h"

using namespace brevando::motore;

namespace {

// Texts with their lengths, as the callers hold them (no strlen in the measurement).
struct Persona {
    std::string_view cognome;
    std::string_view nome;
    std::string_view luogo;
    std::string_view anno;
    std::string_view mese;
    std::string_view giorno;
    int scarto;
};

// A spread of name shapes: short names, blanks, apostrophes, accents, many consonants.
const std::array<Persona, 8> kPersone = {{
    {"ROSSI", "MARIO", "H501", "70", "01", "01", 0},
    {"DE LUCA", "MARIA", "H501", "85", "12", "05", 40},
    {"D'ANGELO", "FRANCESCO", "F205", "99", "07", "31", 0},
    {"F\xD2", "\xC8VA", "L219", "00", "02", "29", 40},
    {"DELL'ACQUA BIANCHI", "GIAN MARIA", "A944", "64", "10", "17", 0},
    {"\xC7"
     "ELIK",
     "ALESSANDRO", "Z243", "02", "03", " 9", 0},
    {"LI", "BO", "E506", "51", "06", "30", 40},
    {"SCHWARZENBERGER", "KRISTIN", "A952", "77", "11", "11", 40},
}};

// The code into a fixed buffer, as the batches compute it.
void BM_CalcolaCodice(benchmark::State& state) {
    size_t i = 0;
    CodiceFiscale codice;
    for (auto _ : state) {
        const Persona& p = kPersone[i++ % kPersone.size()];
        const bool fatto =
            CalcolaCodice(p.cognome, p.nome, p.luogo, p.anno, p.mese, p.giorno, p.scarto, codice);
        benchmark::DoNotOptimize(fatto);
        benchmark::DoNotOptimize(codice);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalcolaCodice);

// The same code as a std::string, as the window takes it.
void BM_CalcolaCodice_Testo(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        const Persona& p = kPersone[i++ % kPersone.size()];
        std::string codice =
            CalcolaCodice(p.cognome, p.nome, p.luogo, p.anno, p.mese, p.giorno, p.scarto);
        benchmark::DoNotOptimize(codice);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalcolaCodice_Testo);

void BM_CarattereControllo(benchmark::State& state) {
    const std::array<std::string, 4> codici = {"RSSMRA70A01H501S", "DLCMRA85T45H501O",
                                               "DNGFNC99L31F205S", "RSSMRA70A01H5L1D"};
    size_t i = 0;
    for (auto _ : state) {
        std::string_view codice = codici[i++ % codici.size()];
        benchmark::DoNotOptimize(codice);
        char c = CarattereControllo(codice);
        benchmark::DoNotOptimize(c);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CarattereControllo);

}  // namespace
