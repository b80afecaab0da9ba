// Start of the program against a bare Qt window, measured in the same run: each
// round starts both programs one after the other (in turns, so that a busy moment
// of the machine weighs on both), and takes from each the time from launching the
// process to its window painted once, and its peak memory.
//
//   avvio_benchmarks [ROUNDS]      (QT_QPA_PLATFORM defaults to offscreen)

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Misura {
    double millisecondi = 0;
    double processore = 0;  // milliseconds of processor time up to the same moment
    double mebibyte = 0;
};

long long Adesso() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// One start of the program: launch, read the moment it reports, wait for its end.
bool Avvia(const char* programma, const char* argomento, Misura& misura) {
    int tubo[2];
    if (pipe(tubo) != 0)
        return false;
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_adddup2(&azioni, tubo[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&azioni, tubo[0]);
    // Qt's notes on a missing runtime folder and the like are not the measurement's.
    posix_spawn_file_actions_addopen(&azioni, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(programma), const_cast<char*>(argomento), nullptr};
    pid_t pid = 0;
    const long long inizio = Adesso();
    const int errore = posix_spawn(&pid, programma, &azioni, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&azioni);
    close(tubo[1]);
    if (errore != 0) {
        close(tubo[0]);
        return false;
    }
    std::string uscita;
    char blocco[256];
    for (ssize_t n; (n = read(tubo[0], blocco, sizeof blocco)) > 0;) uscita.append(blocco, n);
    close(tubo[0]);
    int stato = 0;
    rusage uso{};
    if (wait4(pid, &stato, 0, &uso) != pid || !WIFEXITED(stato) || WEXITSTATUS(stato) != 0)
        return false;
    long long dipinta = 0, processore = 0;
    if (std::sscanf(uscita.c_str(), "%lld %lld", &dipinta, &processore) != 2 || dipinta <= inizio)
        return false;
    misura.millisecondi = static_cast<double>(dipinta - inizio) / 1e6;
    misura.processore = static_cast<double>(processore) / 1e6;
    misura.mebibyte = static_cast<double>(uso.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    return true;
}

double Mediana(std::vector<double> valori) {
    std::sort(valori.begin(), valori.end());
    const std::size_t n = valori.size();
    return n % 2 == 1 ? valori[n / 2] : (valori[n / 2 - 1] + valori[n / 2]) / 2;
}

struct Serie {
    const char* nome;
    const char* programma;
    const char* argomento;  // nullptr for none
    std::vector<double> tempi, processore, memorie;
};

void Stampa(const Serie& s) {
    std::printf(
        "%-10s start to shown: median %7.2f ms (min %7.2f), processor %7.2f ms; peak memory "
        "%6.2f MiB\n",
        s.nome, Mediana(s.tempi), *std::min_element(s.tempi.begin(), s.tempi.end()),
        Mediana(s.processore), Mediana(s.memorie));
}

}  // namespace

int main(int argc, char** argv) {
    const int giri = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The bare window is the target's reference; the window with one label and one
    // field shows what any window with text pays over it.
    Serie serie[3] = {{"bare Qt", AVVIO_QT, nullptr, {}, {}, {}},
                      {"Qt + text", AVVIO_QT, "--testo", {}, {}, {}},
                      {"Brevando", AVVIO_BREVANDO, nullptr, {}, {}, {}}};
    constexpr int kSerie = 3;
    // One start of each first, not counted: it brings the libraries into the page cache.
    for (Serie& s : serie) {
        Misura m;
        if (!Avvia(s.programma, s.argomento, m)) {
            std::fprintf(stderr, "%s did not start and paint its window\n", s.programma);
            return 1;
        }
    }
    for (int g = 0; g < giri; ++g) {
        for (int k = 0; k < kSerie; ++k) {
            Serie& s = serie[(g + k) % kSerie];
            Misura m;
            if (!Avvia(s.programma, s.argomento, m)) {
                std::fprintf(stderr, "%s did not start and paint its window\n", s.programma);
                return 1;
            }
            s.tempi.push_back(m.millisecondi);
            s.processore.push_back(m.processore);
            s.memorie.push_back(m.mebibyte);
        }
    }
    std::printf("%d rounds, QT_QPA_PLATFORM=%s\n", giri, std::getenv("QT_QPA_PLATFORM"));
    for (const Serie& s : serie) Stampa(s);
    const auto confronta = [&](const Serie& a, const Serie& b) {
        std::printf("%s / %s: time x%.3f, processor x%.3f; memory %+.2f MiB\n", a.nome, b.nome,
                    Mediana(a.tempi) / Mediana(b.tempi),
                    Mediana(a.processore) / Mediana(b.processore),
                    Mediana(a.memorie) - Mediana(b.memorie));
    };
    std::printf("Targets against the bare window: time x1.15 or less, memory +5 MiB or less\n");
    confronta(serie[2], serie[0]);
    confronta(serie[1], serie[0]);
    confronta(serie[2], serie[1]);
    return 0;
}
