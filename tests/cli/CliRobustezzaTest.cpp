// brevando-cli over corrupted data files, closed or failing standard streams,
// ill-formed UTF-8 and out-of-range options.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Esecuzione.h"
#include "places/ScritturaDati.h"

using namespace brevando::luoghi;

namespace fs = std::filesystem;

namespace {

const char* const kCodice = "RSSMRA70A01H501S";  // ROSSI MARIO M 01/01/1970 ROMA

// A folder with a copy of the program and a small set of data files beside it.
class Cartella {
public:
    // The folder name carries the process id, so concurrent test processes get separate folders.
    // remove_all first clears any folder left under the same name.
    explicit Cartella(const std::string& nome)
        : percorso_(fs::temp_directory_path() /
                    ("brevando-cli-" + nome + "-" + std::to_string(::getpid()))) {
        fs::remove_all(percorso_);
        fs::create_directories(percorso_);
        fs::copy_file(BREVANDO_CLI, Programma());
        // owner_all lets the test execute the copied binary.
        fs::permissions(Programma(), fs::perms::owner_all);
        // The places are written in this order, so ROMA is the third record and ROMANA the fourth;
        // the corruption cases below depend on these positions.
        ScriviArchivio(percorso_,
                       {{"ABANO TERME", "PD", "A001", "", 0},
                        {"MILANO", "MI", "F205", "", 0},
                        {"ROMA", "RM", "H501", "", 0},
                        {"ROMANA", "SS", "H507", "", 0}},
                       {}, {{"MI", "MILANO"}, {"RM", "ROMA"}});
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~Cartella() {
        std::error_code e;
        fs::remove_all(percorso_, e);
    }
    fs::path Programma() const { return percorso_ / "brevando-cli"; }
    // Lets the corruption lambdas name a data file inside the folder, as in c / "nurvex.cod".
    fs::path operator/(const std::string& nome) const { return percorso_ / nome; }
    Uscita Cmd(const std::vector<std::string>& argomenti) const {
        return Esegui(Programma(), argomenti);
    }

private:
    fs::path percorso_;
};

// Each case damages one data file, then runs a command that must read it. The program must exit
// with 2 and name the damaged file on stderr. It must not report the code or place as nonexistent,
// and it must never print ABANO, the first place, which a bad position could lead to.
TEST(CliFileCorrotti, ErroreDeiFileNonCodiceInesistente) {
    const struct {
        const char* caso;
        std::function<void(const Cartella&)> guasta;
        std::vector<std::string> comando;
        const char* file;
    } casi[] = {
        {"codici vuoto",
         [](const Cartella& c) { fs::resize_file(c / "nurvex.cod", 0); },
         {"controlla", kCodice},
         "nurvex.cod"},
        {"codici troncato",
         [](const Cartella& c) {
             // Cutting 3 bytes leaves the last record incomplete.
             fs::resize_file(c / "nurvex.cod", fs::file_size(c / "nurvex.cod") - 3);
         },
         {"controlla", kCodice},
         "nurvex.cod"},
        {"codici a caso",
         [](const Cartella& c) {
             std::string caso(32, '\0');
             // A fixed 32-byte pattern replaces the whole file, so every run sees the same bytes.
             for (std::size_t i = 0; i < caso.size(); ++i) caso[i] = static_cast<char>(i * 37 + 11);
             std::ofstream(c / "nurvex.cod", std::ios::binary | std::ios::trunc) << caso;
         },
         {"controlla", kCodice},
         "nurvex.cod"},
        {"codice che punta fuori dai luoghi",
         [](const Cartella& c) {
             // A001, F205 and H507 keep positions 1, 2 and 4, matching the places written by the
             // constructor, while H501 points to 9, past the fourth and last record.
             ScriviCodici(c / "nurvex.cod", {{"A001", 1}, {"F205", 2}, {"H501", 9}, {"H507", 4}});
         },
         {"controlla", kCodice},
         "nurvex.cod"},
        {"indice dei luoghi oltre il file",
         [](const Cartella& c) {
             ScriviIndiceLocalita(c / "nurvex.lox", {{"ABANO", 1}, {"MILAN", 2}, {"ROMA", 9}});
         },
         {"luoghi", "ROMA"},
         "nurvex.lox"},
        {"indice dei luoghi a posizione zero",
         [](const Cartella& c) {
             // Zero lies below the positions the other entries use, which start at 1.
             ScriviIndiceLocalita(c / "nurvex.lox", {{"ABANO", 1}, {"ROMA", 0}});
         },
         {"luoghi", "ROMA"},
         "nurvex.lox"},
        {"indice che manda ROMA su ABANO",
         [](const Cartella& c) {
             // Position 1 holds ABANO TERME, so following this entry would print ABANO, which the
             // check on stdout catches.
             ScriviIndiceLocalita(c / "nurvex.lox", {{"ROMA", 1}});
         },
         {"luoghi", "ROMA"},
         "nurvex.lox"},
        {"nome con caratteri di controllo",
         [](const Cartella& c) {
             std::fstream f(c / "nurvex.loc", std::ios::in | std::ios::out | std::ios::binary);
             // Dimensione is one record's size, so offset 3 * Dimensione is the start of the
             // fourth record, ROMANA.
             f.seekp(static_cast<std::streamoff>(3 * TLocalita::Dimensione));
             f.put('\xFF');  // ROMANA's name read over its zero padding
         },
         {"luoghi", "ROMA"},
         "nurvex.loc"},
    };
    // Each case gets a fresh Cartella with intact files. The previous one is destroyed at the end
    // of each iteration, before the next is built under the same name.
    for (const auto& c : casi) {
        const Cartella cartella("corrotti");
        c.guasta(cartella);
        const Uscita u = cartella.Cmd(c.comando);
        EXPECT_EQ(u.stato, 2) << c.caso << "\n" << u.out << u.err;
        EXPECT_NE(u.err.find(c.file), std::string::npos) << c.caso << ": " << u.err;
        EXPECT_EQ(u.err.find("non esiste"), std::string::npos) << c.caso << ": " << u.err;
        EXPECT_EQ(u.out.find("ABANO"), std::string::npos) << c.caso << ": " << u.out;
    }
}

// Each command first runs with normal streams and must exit 0, so the later exit 2 can only come
// from the failing standard output. --version is included as well.
TEST(CliFlussi, UscitaPersaEsito2PerOgniComando) {
    const Cartella cartella("uscita");
    const std::vector<std::vector<std::string>> comandi = {
        {"controlla", kCodice}, {"calcola", "ROSSI", "MARIO", "M", "01/01/1970", "ROMA"},
        {"luoghi", "ROMA"},     {"varianti", kCodice},
        {"--version"},
    };
    for (const auto& comando : comandi) {
        EXPECT_EQ(
            EseguiConFlussi(cartella.Programma(), comando, Flusso::Normale, Flusso::Normale).stato,
            0)
            << comando[0];
        // A full output, a closed descriptor and a broken pipe must each give exit 2 with the same
        // message on stderr.
        for (const Flusso f : {Flusso::Pieno, Flusso::Chiuso, Flusso::TuboRotto}) {
            const Uscita u = EseguiConFlussi(cartella.Programma(), comando, Flusso::Normale, f);
            EXPECT_EQ(u.stato, 2) << comando[0] << " " << static_cast<int>(f);
            EXPECT_NE(u.err.find("impossibile scrivere sullo standard output"), std::string::npos)
                << comando[0] << " " << static_cast<int>(f) << ": " << u.err;
        }
    }
}

TEST(CliFlussi, IngressoChiusoNonLeggeUnFileDeiDati) {
    const Cartella cartella("ingresso");
    // Standard input is closed and the batch is read from "-". If a data file opened later took
    // over the freed descriptor 0, its bytes would be read as the batch.
    const Uscita u = EseguiConFlussi(cartella.Programma(), {"controlla", "--csv", "-"},
                                     Flusso::Chiuso, Flusso::Normale);
    EXPECT_EQ(u.stato, 2);
    // An empty input, not the bytes of nurvex.loc.
    EXPECT_NE(u.err.find("manca la riga di intestazione"), std::string::npos) << u.err;
}

TEST(CliTesto, Utf8MalformatoNonDiventaUnaLettera) {
    const Cartella cartella("utf8");
    // 0xC1 0x93 would be an overlong S: the code would read as correct.
    const Uscita u = cartella.Cmd({"controlla", "RSSMRA70A01H501\xC1\x93"});
    // The malformed sequence must not count as S, so the code is reported as wrong with exit 1.
    EXPECT_EQ(u.stato, 1);
    EXPECT_NE(u.out.find(": errato"), std::string::npos) << u.out;
    EXPECT_EQ(cartella.Cmd({"luoghi", "ROM\xED\xA0\x80"}).out.find("ROMA\t"), 0u)
        << "a surrogate is no letter: the text is cut back to ROM";
}

TEST(CliOpzioni, NumeroDiRigheNeiLimitiConMessaggioItaliano) {
    const Cartella cartella("righe");
    // Zero, negatives, values above 32767, text, trailing junk and the empty string must each give
    // exit 2, the message and nothing on stdout.
    for (const char* righe : {"0", "-1", "2147483647", "32768", "abc", "3x", ""}) {
        const Uscita u = cartella.Cmd({"luoghi", "ROMA", "-n", righe});
        EXPECT_EQ(u.stato, 2) << righe;
        EXPECT_NE(u.err.find("numero di righe da 1 a 32767"), std::string::npos)
            << righe << ": " << u.err;
        EXPECT_EQ(u.out, "") << righe;
    }
    // The largest accepted value prints only the two places matching ROMA, because the list ends
    // with the last place of the file.
    const Uscita massimo = cartella.Cmd({"luoghi", "ROMA", "-n", "32767"});
    EXPECT_EQ(massimo.stato, 0) << massimo.err;
    EXPECT_EQ(massimo.out, "ROMA\tRM\tH501\t-\nROMANA\tSS\tH507\t-\n");
    // An unknown option must give exit 2 and be named in the error.
    const Uscita estraneo = cartella.Cmd({"luoghi", "ROMA", "--boh"});
    EXPECT_EQ(estraneo.stato, 2);
    EXPECT_NE(estraneo.err.find("argomenti non previsti: --boh"), std::string::npos)
        << estraneo.err;
}

}  // namespace
