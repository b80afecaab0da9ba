#pragma once
// Runs brevando-cli as a separate process, the way a shell script would.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct Uscita {
    int stato = -1;
    std::string out;
    std::string err;
};

inline std::string LeggiTutto(const std::filesystem::path& percorso) {
    std::ifstream in(percorso, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void ScriviTutto(const std::filesystem::path& percorso, const std::string& testo) {
    std::ofstream out(percorso, std::ios::binary | std::ios::trunc);
    out << testo;
}

inline std::string TraApici(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

// Runs programma with the arguments; ingresso becomes its standard input.
inline Uscita Esegui(const std::filesystem::path& programma,
                     const std::vector<std::string>& argomenti, const std::string& ingresso = {}) {
    // Scratch files of this test process, away from the program's folder.
    const auto lavoro =
        std::filesystem::temp_directory_path() / ("brevando-cli-io-" + std::to_string(::getpid()));
    std::filesystem::create_directories(lavoro);
    const auto in = lavoro / "ingresso.tmp";
    const auto out = lavoro / "uscita.tmp";
    const auto err = lavoro / "errori.tmp";
    ScriviTutto(in, ingresso);
    // Appended piece by piece: " " + TraApici(a) trips GCC 12's -Wrestrict at -O3.
    std::string comando = TraApici(programma.string());
    for (const auto& a : argomenti) {
        comando += ' ';
        comando += TraApici(a);
    }
    comando += " <";
    comando += TraApici(in.string());
    comando += " >";
    comando += TraApici(out.string());
    comando += " 2>";
    comando += TraApici(err.string());
    const int grezzo = std::system(comando.c_str());
    Uscita u;
    u.stato = WIFEXITED(grezzo) ? WEXITSTATUS(grezzo) : -1;
    u.out = LeggiTutto(out);
    u.err = LeggiTutto(err);
    std::filesystem::remove_all(lavoro);
    return u;
}

inline std::vector<std::string> Righe(const std::string& testo) {
    std::vector<std::string> righe;
    std::istringstream s(testo);
    for (std::string r; std::getline(s, r);) righe.push_back(r);
    return righe;
}

// What the child's standard input or output is when the program starts.
enum class Flusso {
    Normale,    // input: /dev/null; output: a file read back into Uscita::out
    Chiuso,     // the descriptor is closed
    Pieno,      // output: /dev/full, every write fails with "no space"
    TuboRotto,  // output: a pipe with no reader, SIGPIPE ignored
};

#include <fcntl.h>

#include <csignal>

// Runs programma with the given standard input and output; standard error goes
// into Uscita::err.
inline Uscita EseguiConFlussi(const std::filesystem::path& programma,
                              const std::vector<std::string>& argomenti, Flusso ingresso,
                              Flusso uscita) {
    const auto lavoro =
        std::filesystem::temp_directory_path() / ("brevando-cli-fd-" + std::to_string(::getpid()));
    std::filesystem::create_directories(lavoro);
    const std::string out = (lavoro / "uscita.tmp").string();
    const std::string err = (lavoro / "errori.tmp").string();
    std::vector<std::string> parole = {programma.string()};
    parole.insert(parole.end(), argomenti.begin(), argomenti.end());
    std::vector<char*> argv;
    for (auto& p : parole) argv.push_back(p.data());
    argv.push_back(nullptr);
    int tubo[2] = {-1, -1};
    if (uscita == Flusso::TuboRotto && ::pipe(tubo) == 0)
        ::close(tubo[0]);  // no reader, ever

    const pid_t figlio = ::fork();
    if (figlio == 0) {
        const auto su = [](int fd, int bersaglio) {
            ::dup2(fd, bersaglio);
            ::close(fd);
        };
        su(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        if (ingresso == Flusso::Chiuso) {
            ::close(0);
        } else {
            su(::open("/dev/null", O_RDONLY), 0);
        }
        switch (uscita) {
            case Flusso::Chiuso:
                ::close(1);
                break;
            case Flusso::Pieno:
                su(::open("/dev/full", O_WRONLY), 1);
                break;
            case Flusso::TuboRotto:
                std::signal(SIGPIPE, SIG_IGN);  // kept across exec
                su(tubo[1], 1);
                break;
            case Flusso::Normale:
                su(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
                break;
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (tubo[1] >= 0)
        ::close(tubo[1]);
    int grezzo = 0;
    ::waitpid(figlio, &grezzo, 0);
    Uscita u;
    u.stato = WIFEXITED(grezzo) ? WEXITSTATUS(grezzo) : -1;
    u.out = LeggiTutto(out);
    u.err = LeggiTutto(err);
    std::filesystem::remove_all(lavoro);
    return u;
}
