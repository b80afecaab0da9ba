// Speed of the place database on the real data files: the prefix search at every
// keystroke, opening the place files at start, and the code lookup of a check.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "places/ArchivioCodici.h"
#include "places/ArchivioLuoghi.h"

using namespace brevando::luoghi;

namespace {

const char* const kCartella = BREVANDO_BIN_DIR;

// Every text a user types on the way to 1,000 real names spread over the file:
// each name's prefixes of one character, two, and so on.
struct Digitazioni {
    std::vector<std::string> Prefissi;
    std::vector<std::string> Codici;
};

const Digitazioni& Testi() {
    static const Digitazioni d = [] {
        Digitazioni r;
        ArchivioLuoghi a(kCartella);
        a.ApriLocalita();
        const int passo = std::max(1, a.NumLocalita() / 1000);
        for (int n = 1, nomi = 0; n <= a.NumLocalita() && nomi < 1000; n += passo, ++nomi) {
            const TLocalita l = a.LeggiLocalita(n);
            for (std::size_t k = 1; k <= l.Nome.size(); ++k)
                r.Prefissi.push_back(l.Nome.substr(0, k));
            r.Codici.push_back(l.Codice);
        }
        return r;
    }();
    return d;
}

void BM_CercaLocalita(benchmark::State& stato) {
    const auto& prefissi = Testi().Prefissi;
    ArchivioLuoghi a(kCartella);
    a.ApriLocalita();
    std::size_t i = 0;
    for (auto _ : stato) {
        benchmark::DoNotOptimize(a.CercaLocalita(prefissi[i]));
        if (++i == prefissi.size())
            i = 0;
    }
    stato.counters["prefissi"] = static_cast<double>(prefissi.size());
}
BENCHMARK(BM_CercaLocalita);

// Each call timed on its own: the median and the slow tail per keystroke.
void BM_CercaLocalitaMediana(benchmark::State& stato) {
    const auto& prefissi = Testi().Prefissi;
    ArchivioLuoghi a(kCartella);
    a.ApriLocalita();
    std::vector<double> durate;
    durate.reserve(prefissi.size());
    for (auto _ : stato) {
        durate.clear();
        for (const std::string& p : prefissi) {
            const auto inizio = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(a.CercaLocalita(p));
            const auto fine = std::chrono::steady_clock::now();
            durate.push_back(std::chrono::duration<double, std::micro>(fine - inizio).count());
        }
    }
    std::sort(durate.begin(), durate.end());
    stato.counters["mediana_us"] = durate[durate.size() / 2];
    stato.counters["p99_us"] = durate[durate.size() * 99 / 100];
    stato.counters["max_us"] = durate.back();
}
BENCHMARK(BM_CercaLocalitaMediana)->Unit(benchmark::kMillisecond);

// Texts no name begins with exactly, so that the search goes on to the plain forms:
// each prefix above with its apostrophes left out, any accented letter typed as A and
// a stray letter after it, the way a clerk mistypes.
void BM_CercaLocalitaSenzaEsatta(benchmark::State& stato) {
    static const std::vector<std::string> testi = [] {
        std::vector<std::string> r;
        for (const std::string& p : Testi().Prefissi) {
            std::string t;
            for (const char c : p) {
                if (c != '\'')
                    t += static_cast<unsigned char>(c) >= 0xC0 ? 'A' : c;
            }
            r.push_back(t + "Q");
        }
        return r;
    }();
    ArchivioLuoghi a(kCartella);
    a.ApriLocalita();
    std::size_t i = 0;
    for (auto _ : stato) {
        benchmark::DoNotOptimize(a.CercaLocalita(testi[i]));
        if (++i == testi.size())
            i = 0;
    }
}
BENCHMARK(BM_CercaLocalitaSenzaEsatta);

void BM_ApriLocalita(benchmark::State& stato) {
    for (auto _ : stato) {
        ArchivioLuoghi a(kCartella);
        a.ApriLocalita();
        benchmark::DoNotOptimize(a.NumLocalita());
    }
}
BENCHMARK(BM_ApriLocalita)->Unit(benchmark::kMicrosecond);

// One check: open the code files, look up one code, close them.
void BM_ApriCercaChiudiCodici(benchmark::State& stato) {
    const auto& codici = Testi().Codici;
    std::size_t i = 0;
    for (auto _ : stato) {
        auto esito = ArchivioCodici::ApriCodici(kCartella);
        auto& archivio = *std::get<0>(esito);
        benchmark::DoNotOptimize(archivio.CercaCodice(codici[i]));
        archivio.ChiudiCodici();
        if (++i == codici.size())
            i = 0;
    }
}
BENCHMARK(BM_ApriCercaChiudiCodici)->Unit(benchmark::kMicrosecond);

void BM_CercaCodice(benchmark::State& stato) {
    const auto& codici = Testi().Codici;
    auto esito = ArchivioCodici::ApriCodici(kCartella);
    auto& archivio = *std::get<0>(esito);
    std::size_t i = 0;
    for (auto _ : stato) {
        benchmark::DoNotOptimize(archivio.CercaCodice(codici[i]));
        if (++i == codici.size())
            i = 0;
    }
}
BENCHMARK(BM_CercaCodice);

}  // namespace

BENCHMARK_MAIN();
