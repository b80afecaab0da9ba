// Installing a data set: into an update folder, where one rename of a link switches
// the set, and beside the program, where the seal goes first; refusals that change
// nothing, runs stopped at every rename, two runs at once.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../places/CartellaProva.h"
#include "places/Archivio.h"
#include "places/ErroreFile.h"
#include "places/FileDati.h"
#include "places/ScritturaDati.h"
#include "tools/ScritturaAlPosto.h"

using namespace brevando::luoghi;
using namespace brevando::costruzione;

namespace fs = std::filesystem;

namespace {

// Every entry of a folder, hidden ones and those of its folders too, with its content.
std::map<std::string, std::string> Contenuto(const fs::path& cartella) {
    std::map<std::string, std::string> voci;
    for (const fs::directory_entry& voce : fs::recursive_directory_iterator(cartella)) {
        std::ostringstream testo;
        if (voce.is_symlink())
            testo << "-> " << fs::read_symlink(voce.path()).string();
        else if (voce.is_regular_file())
            testo << std::ifstream(voce.path(), std::ios::binary).rdbuf();
        voci[fs::relative(voce.path(), cartella).string()] = testo.str();
    }
    return voci;
}

std::vector<std::string> Voci(const fs::path& cartella) {
    std::vector<std::string> voci;
    for (const fs::directory_entry& voce : fs::directory_iterator(cartella))
        voci.push_back(voce.path().filename().string());
    std::sort(voci.begin(), voci.end());
    return voci;
}

// A set of ROMA and the places given.
std::function<void(const fs::path&)> Insieme(std::vector<TLocalita> altri) {
    return [altri](const fs::path& cartella) {
        std::vector<TLocalita> luoghi = altri;
        luoghi.push_back({"ROMA", "RM", "H501"});
        std::sort(luoghi.begin(), luoghi.end(),
                  [](const TLocalita& a, const TLocalita& b) { return a.Nome < b.Nome; });
        ScriviArchivio(cartella, luoghi, {}, {{"RM", "ROMA"}});
    };
}
const auto kVecchio = Insieme({{"MILANO", "MI", "F205"}});

// The names of the places that the programs of a program folder see.
std::vector<std::string> Nomi(const fs::path& programma) {
    const Archivio archivio(programma, true);
    std::vector<std::string> nomi;
    for (int n = 1; n <= archivio.NumLocalita(); ++n) nomi.emplace_back(archivio.Localita(n).Nome);
    return nomi;
}
const auto kNuovo = Insieme({{"MILANO", "MI", "F205"}, {"NUOVOLUOGO", "RM", "M999"}});

// An installation in a prefix: the set beside the program (sources of 2024), and the
// update folder of its administrator.
class Installa : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(Programma());
        kVecchio(Programma());
        SigillaCartella(Programma(), 20240531);
    }
    fs::path Programma() const { return radice_ / "prefisso" / "lib" / "brevando"; }
    fs::path Aggiornamenti() const { return radice_ / "prefisso" / "var" / "lib" / "brevando"; }
    Installazione Aggiornamento(std::function<void(const fs::path&)> scrivi) const {
        Installazione i;
        i.Destinazione = Aggiornamenti();
        i.CreaDestinazione = true;
        i.DataFonti = 20250101;
        i.Scrivi = std::move(scrivi);
        return i;
    }
    // The places the programs of the installation see.
    int LuoghiInUso() const { return Archivio(Programma(), true).NumLocalita(); }
    CartellaProva radice_;
};

TEST_F(Installa, AggiornamentoInUsoLeggibileDaTutti) {
    const mode_t prima = ::umask(077);
    const EsitoInstallazione esito = brevando::costruzione::Installa(Aggiornamento(kNuovo));
    ::umask(prima);
    EXPECT_FALSE(esito.Invariato);
    EXPECT_EQ(esito.Cartella, Aggiornamenti() / ("dati-" + esito.Sigillato.Id));
    EXPECT_EQ(fs::read_symlink(Aggiornamenti() / "attuale"), esito.Cartella.filename());
    EXPECT_EQ(LuoghiInUso(), 3);
    const auto permessi = [](const fs::path& p) { return fs::status(p).permissions(); };
    const fs::perms cartella = fs::perms::owner_all | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read |
                               fs::perms::others_exec;
    EXPECT_EQ(permessi(Aggiornamenti()), cartella);
    EXPECT_EQ(permessi(esito.Cartella), cartella);
    for (const std::string& nome : Voci(esito.Cartella)) {
        EXPECT_EQ(permessi(esito.Cartella / nome), fs::perms::owner_read | fs::perms::owner_write |
                                                       fs::perms::group_read |
                                                       fs::perms::others_read)
            << nome;
    }

    // The same set again changes nothing; another replaces it, and the old folder goes.
    const auto stessa = brevando::costruzione::Installa(Aggiornamento(kNuovo));
    EXPECT_TRUE(stessa.Invariato);
    EXPECT_EQ(stessa.Cartella, esito.Cartella);
    const auto altra =
        brevando::costruzione::Installa(Aggiornamento(Insieme({{"NUOVOLUOGO", "RM", "M999"}})));
    EXPECT_EQ(LuoghiInUso(), 2);
    EXPECT_EQ(Voci(Aggiornamenti()), (std::vector<std::string>{".brevando-dati.blocco", "attuale",
                                                               altra.Cartella.filename()}));
}

TEST_F(Installa, DestinazioniRifiutate) {
    const struct {
        const char* caso;
        std::function<fs::path(const fs::path&)> prepara;
        bool crea;
        const char* messaggio;
    } casi[] = {
        {"scritta male", [](const fs::path& r) { return r / "brevand"; }, false, "non esiste"},
        {"con un altro file",
         [](const fs::path& r) {
             fs::create_directory(r / "altro");
             std::ofstream(r / "altro" / "lettera.txt") << "cara";
             return r / "altro";
         },
         true, "non è vuota"},
        {"la cartella del programma", [this](const fs::path&) { return Programma(); }, true,
         "accanto a un programma"},
        {"un file",
         [](const fs::path& r) {
             std::ofstream(r / "file") << "x";
             return r / "file";
         },
         true, "non è una cartella"},
    };
    for (const auto& c : casi) {
        const fs::path destinazione = c.prepara(radice_.Percorso());
        const auto prima = Contenuto(radice_.Percorso());
        Installazione i = Aggiornamento([](const fs::path&) { ADD_FAILURE() << "written"; });
        i.Destinazione = destinazione;
        i.CreaDestinazione = c.crea;
        try {
            brevando::costruzione::Installa(i);
            ADD_FAILURE() << c.caso << ": installed";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.messaggio), std::string::npos)
                << c.caso << ": " << e.what();
        }
        EXPECT_EQ(Contenuto(radice_.Percorso()), prima) << c.caso;
    }
}

// A set that the check refuses, or whose writing fails, leaves the destination as it
// was, and nothing of its own behind.
TEST_F(Installa, RifiutoENienteCambia) {
    brevando::costruzione::Installa(Aggiornamento(kVecchio));
    const auto prima = Contenuto(radice_.Percorso());
    Installazione rifiutato = Aggiornamento(kNuovo);
    fs::path vista;
    rifiutato.Verifica = [&](const fs::path& nuovo, const fs::path& attuale) {
        EXPECT_TRUE(LeggiSigillo(nuovo)) << "checked once sealed";
        EXPECT_EQ(attuale, fs::canonical(Aggiornamenti() / "attuale"));
        vista = nuovo;
        throw std::runtime_error("dati rifiutati");
    };
    EXPECT_THROW(brevando::costruzione::Installa(rifiutato), std::runtime_error);
    EXPECT_FALSE(fs::exists(vista));
    EXPECT_EQ(Contenuto(radice_.Percorso()), prima);

    Installazione fallito = Aggiornamento([](const fs::path& cartella) {
        std::ofstream(cartella / "nurvex.loc") << "a mezzo";
        throw std::runtime_error("tabella malformata");
    });
    EXPECT_THROW(brevando::costruzione::Installa(fallito), std::runtime_error);
    EXPECT_EQ(Contenuto(radice_.Percorso()), prima);
}

// A run stopped before any of its renames (the process gone, nothing cleaned up)
// leaves the programs the old set or the new one whole; in the program's folder,
// files the seal refuses by name. The next run puts the new set in place and
// removes what the stopped one left.
TEST_F(Installa, InterrottoAOgniRinomina) {
    for (const Disposizione modo : {Disposizione::Aggiornamento, Disposizione::CartellaProgramma}) {
        const bool accanto = modo == Disposizione::CartellaProgramma;
        const std::vector<std::string> vecchi =
            accanto ? std::vector<std::string>{"MILANO", "ROMA"}
                    : std::vector<std::string>{"MILANO", "NUOVOLUOGO", "ROMA"};
        const std::vector<std::string> nuovi = {"NUOVOLUOGO", "ROMA"};
        int interruzioni = 0;
        for (int fermata = 1;; ++fermata) {
            CartellaProva prova;
            const fs::path programma = prova / "lib" / "brevando";
            fs::create_directories(programma);
            kVecchio(programma);
            SigillaCartella(programma, 20240531);
            Installazione i;
            i.Destinazione = accanto ? programma : prova / "var" / "lib" / "brevando";
            i.Modo = modo;
            i.CreaDestinazione = true;
            i.DataFonti = 20250101;
            i.Scrivi = kNuovo;
            if (!accanto)
                brevando::costruzione::Installa(
                    i);  // an update in use already, replaced by the next
            i.Scrivi = Insieme({{"NUOVOLUOGO", "RM", "M999"}});
            const pid_t figlio = ::fork();
            ASSERT_GE(figlio, 0);
            if (figlio == 0) {
                int rinomine = 0;
                i.PrimaDiRinominare = [&](const fs::path&, const fs::path&) {
                    if (++rinomine == fermata)
                        ::_exit(0);
                };
                try {
                    brevando::costruzione::Installa(i);
                } catch (...) {
                    ::_exit(2);
                }
                ::_exit(3);
            }
            int stato = 0;
            ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
            ASSERT_TRUE(WIFEXITED(stato));
            ASSERT_NE(WEXITSTATUS(stato), 2) << "the run failed";
            if (WEXITSTATUS(stato) == 3)
                break;
            ++interruzioni;
            const std::string caso = std::string(accanto ? "beside the program" : "update") +
                                     ", stopped at rename " + std::to_string(fermata);
            try {
                const std::vector<std::string> nomi = Nomi(programma);
                EXPECT_TRUE(nomi == vecchi || nomi == nuovi) << caso;
            } catch (const ErroreFile& e) {
                EXPECT_TRUE(accanto) << caso << ": " << e.what();
                EXPECT_NE(std::string(e.what()).find("sigillo"), std::string::npos) << e.what();
            }
            i.PrimaDiRinominare = {};
            brevando::costruzione::Installa(i);
            EXPECT_EQ(Nomi(programma), nuovi) << caso;
            const fs::path cartella = i.Destinazione;
            for (const std::string& nome : Voci(cartella)) {
                EXPECT_FALSE(nome.starts_with(".nuovo-") || nome.starts_with(".attuale-"))
                    << caso << ": " << nome;
            }
            if (!accanto) {
                EXPECT_EQ(Voci(cartella).size(), 3u) << caso;
            }
        }
        // Beside the program: the seal, then the six files of these sets.
        EXPECT_EQ(interruzioni, accanto ? 7 : 2);
    }
}

// A second run waits for the first: it starts writing only once the lock is free.
TEST_F(Installa, DueEsecuzioniNonSiMescolano) {
    brevando::costruzione::Installa(Aggiornamento(kVecchio));
    const int blocco = ::open((Aggiornamenti() / file_dati::Blocco).c_str(), O_RDWR);
    ASSERT_GE(blocco, 0);
    ASSERT_EQ(::flock(blocco, LOCK_EX), 0);
    std::atomic<bool> attende = false;
    std::atomic<bool> scritto = false;
    Installazione seconda = Aggiornamento([&](const fs::path& cartella) {
        scritto = true;
        kNuovo(cartella);
    });
    seconda.Attesa = [&] { attende = true; };
    std::thread esecuzione([&] { brevando::costruzione::Installa(seconda); });
    for (int n = 0; n < 500 && !attende; ++n)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(attende);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(scritto) << "written while the other run held the lock";
    EXPECT_EQ(LuoghiInUso(), 2);
    ::close(blocco);
    esecuzione.join();
    EXPECT_TRUE(scritto);
    EXPECT_EQ(LuoghiInUso(), 3);
}

}  // namespace
