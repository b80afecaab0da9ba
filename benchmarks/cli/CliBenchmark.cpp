// Rows per second of brevando-cli in batch, from a file to /dev/null, on one core
// (the program is single-threaded). items_per_second is the figure to read.
//
// The data files are those built into the bin folder when they exist; otherwise a
// generated database of 10,000 places stands in for them.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Calcolo.h"
#include "places/ArchivioLuoghi.h"
#include "places/ScritturaDati.h"
#include "places/Windows1252.h"

using namespace brevando::motore;
using namespace brevando::luoghi;

namespace fs = std::filesystem;

namespace {

constexpr int kRighe = 1'000'000;

// nurvex.per too: installed batches choose places and warn by the dates of validity.
const char* const kFileDati[] = {"nurvex.loc", "nurvex.lox", "nurvex.vec", "nurvex.pv",
                                 "nurvex.cod", "nurvex.cox", "nurvex.per", "nurvex.sig"};

// Names in order: COMUNE AAA, COMUNE AAB, ...; codes A000 .. J999.
void GeneraDati(const fs::path& cartella) {
    std::vector<TLocalita> luoghi;
    for (int i = 0; i < 10'000; ++i) {
        std::string nome = "COMUNE ";
        nome += static_cast<char>('A' + i / 676 % 26);
        nome += static_cast<char>('A' + i / 26 % 26);
        nome += static_cast<char>('A' + i % 26);
        std::string codice(1, static_cast<char>('A' + i / 1000));
        codice += std::to_string(1000 + i % 1000).substr(1);
        luoghi.push_back({nome, "RM", codice, "", 0});
    }
    ScriviArchivio(cartella, luoghi, {}, {{"RM", "ROMA"}});
}

struct Banco {
    fs::path cartella;
    fs::path calcola;
    fs::path calcolaPochi;
    fs::path controlla;
    Banco();
    ~Banco() {
        std::error_code errore;
        if (!cartella.empty())
            fs::remove_all(cartella, errore);
    }
};

Banco::Banco() {
    Banco& b = *this;
    b.cartella = fs::temp_directory_path() / ("brevando-cli-bench-" + std::to_string(getpid()));
    fs::create_directories(b.cartella);
    fs::copy_file(BREVANDO_CLI, b.cartella / "brevando-cli");
    if (fs::exists(fs::path(BREVANDO_DATI) / "nurvex.loc")) {
        for (const char* f : kFileDati) {
            if (fs::exists(fs::path(BREVANDO_DATI) / f))
                fs::copy_file(fs::path(BREVANDO_DATI) / f, b.cartella / f);
        }
    } else {
        GeneraDati(b.cartella);
    }

    ArchivioLuoghi archivio(b.cartella);
    archivio.ApriLocalita();
    std::vector<TLocalita> luoghi;
    for (int n = 1; n <= archivio.NumLocalita(); ++n) {
        TLocalita l = archivio.LeggiLocalita(n);
        if (l.Codice.size() == 4)
            luoghi.push_back(std::move(l));
    }

    const char* const cognomi[] = {"ROSSI", "BIANCHI", "DE LUCA", "D'ANGELO", "ESPOSITO",
                                   "RUSSO", "FERRARI", "ROMANO",  "COLOMBO",  "RICCI"};
    const char* const nomi[] = {"MARIO", "GIUSEPPE", "ANNA",  "MARIA",  "FRANCESCO",
                                "LUCA",  "GIULIA",   "PAOLO", "CHIARA", "ANDREA"};
    b.calcola = b.cartella / "calcola.csv";
    b.calcolaPochi = b.cartella / "calcola-pochi.csv";
    b.controlla = b.cartella / "controlla.csv";
    std::ofstream fileCalcola(b.calcola, std::ios::binary);
    std::ofstream filePochi(b.calcolaPochi, std::ios::binary);
    std::ofstream fileControlla(b.controlla, std::ios::binary);
    fileCalcola << "cognome,nome,sesso,data,luogo,provincia\n";
    filePochi << "cognome,nome,sesso,data,luogo,provincia\n";
    fileControlla << "codice\n";
    // The places of the main files are spread over the whole database, the historical
    // ones included, so that a row's place is rarely in the cache; the second file of
    // persons draws them from 1,000 places, as a batch from one area would.
    const std::size_t pochi = std::min<std::size_t>(luoghi.size(), 1000);
    for (int i = 0; i < kRighe; ++i) {
        const TLocalita& l = luoghi[static_cast<std::size_t>(i) * 7919 % luoghi.size()];
        const TLocalita& vicino = luoghi[static_cast<std::size_t>(i) * 7919 % pochi];
        const std::string cognome = cognomi[i % 10];
        const std::string nome = nomi[i / 10 % 10];
        const int giorno = 1 + i % 28;
        const int mese = 1 + i / 28 % 12;
        const int anno = 1930 + i % 90;
        const bool donna = i % 2 == 1;
        char data[16];
        std::snprintf(data, sizeof data, "%02d/%02d/%d", giorno, mese, anno);
        // The province narrows names that several places share.
        fileCalcola << cognome << ',' << nome << ',' << (donna ? 'F' : 'M') << ',' << data << ','
                    << Utf8DaWindows1252(l.Nome) << ',' << l.Provincia << '\n';
        filePochi << cognome << ',' << nome << ',' << (donna ? 'F' : 'M') << ',' << data << ','
                  << Utf8DaWindows1252(vicino.Nome) << ',' << vicino.Provincia << '\n';
        fileControlla << CalcolaCodice(cognome, nome, l.Codice, std::string(data + 8, 2),
                                       std::string(data + 3, 2), std::string(data, 2),
                                       donna ? 40 : 0)
                      << '\n';
    }
}

const Banco& Prepara() {
    static const Banco banco;
    return banco;
}

// CPU time (user and system) of the children run so far.
double TempoFigli() {
    rusage uso{};
    getrusage(RUSAGE_CHILDREN, &uso);
    const auto secondi = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return secondi(uso.ru_utime) + secondi(uso.ru_stime);
}

// Each iteration is one run of the program over the whole file; the time counted
// is the program's own CPU time, so other work on the machine does not weigh in.
void Esegui(benchmark::State& state, const char* comando, const fs::path& file) {
    const Banco& b = Prepara();
    std::string riga = "'";
    riga.append((b.cartella / "brevando-cli").string()).append("' ").append(comando);
    riga.append(" --csv '").append(file.string()).append("' >/dev/null");
    for (auto _ : state) {
        const double prima = TempoFigli();
        const int stato = std::system(riga.c_str());
        state.SetIterationTime(TempoFigli() - prima);
        if (!WIFEXITED(stato) || WEXITSTATUS(stato) > 1) {
            state.SkipWithError("brevando-cli failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRighe);
}

void BM_ControllaCsv(benchmark::State& state) {
    Esegui(state, "controlla", Prepara().controlla);
}
void BM_CalcolaCsvPerNome(benchmark::State& state) {
    Esegui(state, "calcola", Prepara().calcola);
}

void BM_CalcolaCsvPerNome_MilleLuoghi(benchmark::State& state) {
    Esegui(state, "calcola", Prepara().calcolaPochi);
}

BENCHMARK(BM_ControllaCsv)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_CalcolaCsvPerNome)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_CalcolaCsvPerNome_MilleLuoghi)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0);

}  // namespace
