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
