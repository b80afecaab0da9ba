// The seal of a data set, the choice between the set beside the program and the
// administrator's update, and an archive that notices the set it opened was replaced.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "CartellaProva.h"
#include "places/Archivio.h"
#include "places/ErroreFile.h"
#include "places/FileDati.h"
#include "places/ScritturaDati.h"
#include "places/Sigillo.h"

using namespace brevando::luoghi;

namespace fs = std::filesystem;

namespace {

constexpr int32_t kSempre = TPeriodo::kInVigore;

std::span<const std::byte> Byte(std::string_view testo) {
    return std::as_bytes(std::span(testo.data(), testo.size()));
}

// A sealed set: MILANO, ROMA and the places given, all in force.
void ScriviInsieme(const fs::path& cartella, int32_t dataFonti, std::vector<TLocalita> altri = {}) {
    std::vector<TLocalita> luoghi = {{"MILANO", "MI", "F205"}, {"ROMA", "RM", "H501"}};
    luoghi.insert(luoghi.end(), altri.begin(), altri.end());
    std::sort(luoghi.begin(), luoghi.end(),
              [](const TLocalita& a, const TLocalita& b) { return a.Nome < b.Nome; });
    fs::create_directories(cartella);
    ScriviArchivio(cartella, luoghi, {}, {{"MI", "MILANO"}, {"RM", "ROMA"}});
    ScriviPeriodi(cartella / file_dati::Periodi,
                  std::vector<TPeriodo>(luoghi.size(), TPeriodo{19000101, kSempre}));
    SigillaCartella(cartella, dataFonti);
}

std::string Leggi(const fs::path& file) {
    std::ifstream f(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

void Scrivi(const fs::path& file, const std::string& byte) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << byte;
}

// XXH64 as its authors' library computes it (vectors taken from libxxhash 0.8.1),
// whole or in pieces of any size, across the 32-byte stripes and the tail.
TEST(Sigillo, ImprontaComeXxh64) {
    std::string dati;
    for (int n = 0; n < 200; ++n) dati.push_back(static_cast<char>((n * 131 + 7) & 0xFF));
    const struct {
        std::size_t lunghezza;
        uint64_t impronta;
    } casi[] = {{4, 0xfa212ae44b3bb23dULL},   {31, 0x6711d55e306b5d8fULL},
                {32, 0x07f7b8e3bc5d6e25ULL},  {33, 0x09f85eeb4e1cbe9fULL},
                {100, 0x9ddada11d3dc2d8fULL}, {200, 0x3b8cc7eaa63f107eULL}};
    EXPECT_EQ(Impronta64({}), 0xef46db3751d8e999ULL);
    EXPECT_EQ(Impronta64(Byte("abc")), 0x44bc2cf5ad770999ULL);
    std::mt19937 caso(7);
    for (const auto& c : casi) {
        const auto tutti = Byte(std::string_view(dati).substr(0, c.lunghezza));
        EXPECT_EQ(Impronta64(tutti), c.impronta) << c.lunghezza;
        Impronta64Continua aPezzi;
        for (std::size_t i = 0; i < tutti.size();) {
            const std::size_t pezzo = std::min<std::size_t>(caso() % 40, tutti.size() - i);
            aPezzi.Aggiungi(tutti.subspan(i, pezzo));
            i += pezzo;
        }
        EXPECT_EQ(aPezzi.Valore(), c.impronta) << c.lunghezza;
    }
}

TEST(Sigillo, TestoRiletto) {
    CartellaProva cartella;
    ScriviInsieme(cartella.Percorso(), 20240531);
    const auto sigillo = LeggiSigillo(cartella.Percorso());
    ASSERT_TRUE(sigillo);
    EXPECT_EQ(sigillo->DataFonti, 20240531);
    EXPECT_EQ(sigillo->Id.size(), 16u);
    std::vector<std::string> nomi;
    for (const FileSigillato& f : sigillo->File) nomi.push_back(f.Nome);
    EXPECT_EQ(nomi, (std::vector<std::string>{"nurvex.loc", "nurvex.lox", "nurvex.vec", "nurvex.pv",
                                              "nurvex.cod", "nurvex.cox", "nurvex.per"}));
    EXPECT_EQ(sigillo->Di("nurvex.loc")->Dimensione, fs::file_size(cartella / "nurvex.loc"));
    EXPECT_EQ(LeggiTestoSigillo(TestoSigillo(*sigillo)), *sigillo);
    // The id is the content's: the same set sealed again has the same id, another date not.
    EXPECT_EQ(SigillaCartella(cartella.Percorso(), 20240531).Id, sigillo->Id);
    EXPECT_NE(SigillaCartella(cartella.Percorso(), 20240601).Id, sigillo->Id);
    EXPECT_EQ(LeggiSigillo(cartella / "nessuna"), std::nullopt);
}

TEST(Sigillo, TestiCheNonSonoUnSigillo) {
    CartellaProva cartella;
    ScriviInsieme(cartella.Percorso(), 20240531);
    const std::string buono = Leggi(cartella / file_dati::Sigillo);
    const auto riga = [&](int n, const std::string& nuova) {
        std::string testo = buono;
        std::size_t inizio = 0;
        for (int i = 0; i < n; ++i) inizio = testo.find('\n', inizio) + 1;
        return testo.replace(inizio, testo.find('\n', inizio) - inizio, nuova);
    };
    const struct {
        const char* caso;
        std::string testo;
        const char* messaggio;
    } casi[] = {
        {"vuoto", "", "riga intera"},
        {"senza l'ultimo a capo", buono.substr(0, buono.size() - 1), "riga intera"},
        {"altra intestazione", riga(0, "sigillo 1"), "prima riga"},
        {"versione futura", riga(0, "brevando-sigillo 2"), "versione 2"},
        {"data cambiata", riga(2, "fonti 20250101"), "id non corrisponde"},
        {"dimensione cambiata", riga(3, "file nurvex.loc 1 0000000000000000"),
         "id non corrisponde"},
        {"file con un percorso", riga(3, "file ../passwd 1 0000000000000000"), "riga 4"},
        {"file due volte", buono + buono.substr(buono.find("file ")), "due volte"},
    };
    for (const auto& c : casi) {
        try {
            LeggiTestoSigillo(c.testo);
            ADD_FAILURE() << c.caso << ": read";
        } catch (const ErroreFile& e) {
            EXPECT_EQ(e.NomeFile(), "nurvex.sig") << c.caso;
            EXPECT_NE(std::string(e.what()).find(c.messaggio), std::string::npos)
                << c.caso << ": " << e.what();
        }
    }
}

// Every way a set stops being the one sealed is one file error naming the file, at
// the opening, and the archive then holds no place.
TEST(Sigillo, InsiemiDanneggiati) {
    CartellaProva altra;
    ScriviInsieme(altra.Percorso(), 20240531, {{"ALTROVE", "AO", "A999"}});
    const struct {
        const char* caso;
        std::function<void(const fs::path&)> guasta;
        const char* file;
        const char* messaggio;
    } casi[] = {
        {"indice tagliato a un record",
         [](const fs::path& c) {
             fs::resize_file(c / "nurvex.lox", fs::file_size(c / "nurvex.lox") - 8);
         },
         "nurvex.lox", "troncato"},
        {"luoghi con un record in più",
         [](const fs::path& c) {
             Scrivi(c / "nurvex.loc", Leggi(c / "nurvex.loc") + std::string(48, '\0'));
         },
         "nurvex.loc", "allungato"},
        {"un byte dei luoghi cambiato",
         [](const fs::path& c) {
             std::string l = Leggi(c / "nurvex.loc");
             l[1] = 'N';  // MILANO becomes NILANO
             Scrivi(c / "nurvex.loc", l);
         },
         "nurvex.loc", "danneggiato"},
        {"indice dei codici danneggiato",
         [](const fs::path& c) {
             std::string x = Leggi(c / "nurvex.cox");
             x[1] = 'Z';
             Scrivi(c / "nurvex.cox", x);
         },
         "nurvex.cox", "danneggiato"},
        {"codici vuoto", [](const fs::path& c) { Scrivi(c / "nurvex.cod", ""); }, "nurvex.cod",
         "troncato"},
        {"periodi di un'altra costruzione, stesso numero di record",
         [&](const fs::path& c) {
             std::vector<TPeriodo> p(2, {19000101, 20001231});
             CartellaProva d;
             ScriviInsieme(d.Percorso(), 0);
             ScriviPeriodi(d / "nurvex.per", p);
             fs::copy_file(d / "nurvex.per", c / "nurvex.per",
                           fs::copy_options::overwrite_existing);
         },
         "nurvex.per", "danneggiato"},
        {"periodi mancanti", [](const fs::path& c) { fs::remove(c / "nurvex.per"); }, "nurvex.per",
         "mancante"},
        {"periodi che il sigillo non elenca",
         [](const fs::path& c) {
             const std::string per = Leggi(c / "nurvex.per");
             fs::remove(c / "nurvex.per");
             SigillaCartella(c, 20240531);
             Scrivi(c / "nurvex.per", per);
         },
         "nurvex.per", "non appartiene"},
        {"sigillo di un'altra costruzione",
         [&](const fs::path& c) {
             fs::copy_file(altra / "nurvex.sig", c / "nurvex.sig",
                           fs::copy_options::overwrite_existing);
         },
         "nurvex.lox", "troncato"},
        {"sigillo danneggiato",
         [](const fs::path& c) {
             std::string s = Leggi(c / "nurvex.sig");
             s[s.find("file ") + 20] ^= 1;
             Scrivi(c / "nurvex.sig", s);
         },
         "nurvex.sig", "sigillo"},
    };
    for (const auto& c : casi) {
        CartellaProva cartella;
        ScriviInsieme(cartella.Percorso(), 20240531);
        c.guasta(cartella.Percorso());
        Archivio archivio(cartella.Percorso(), Archivio::Righe::UnaRiga);
        try {
            archivio.Apri(true);
            ADD_FAILURE() << c.caso << ": opened";
        } catch (const ErroreFile& e) {
            EXPECT_EQ(e.NomeFile(), c.file) << c.caso << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.messaggio), std::string::npos)
                << c.caso << ": " << e.what();
        }
        EXPECT_EQ(archivio.NumLocalita(), 0) << c.caso;
    }
}

// The code files are opened at the first check: a damaged one is the same file error
// then, at every attempt, while the places stay in use.
TEST(Sigillo, CodiciVerificatiQuandoSiAprono) {
    CartellaProva cartella;
    ScriviInsieme(cartella.Percorso(), 20240531);
    std::string cod = Leggi(cartella / "nurvex.cod");
    cod[2] = '9';  // F205 becomes F905
    Scrivi(cartella / "nurvex.cod", cod);
    Archivio archivio(cartella.Percorso(), false);
    EXPECT_EQ(archivio.NumLocalita(), 2);
    for (int tentativo = 0; tentativo < 2; ++tentativo) {
        try {
            archivio.ApriCodici();
            ADD_FAILURE() << "opened";
        } catch (const ErroreFile& e) {
            EXPECT_EQ(e.NomeFile(), "nurvex.cod");
        }
    }
    EXPECT_THROW(archivio.CercaCodice("F205"), ErroreFile);
}

// The change file, read a record at a time, is checked whole at the first note: a
// damaged one, or one put in place of the file opened, is a file error then.
TEST(Sigillo, NoteVerificateAllaPrimaNota) {
    const auto scrivi = [](const fs::path& c) {
        ScriviArchivio(c, {{"ROMA", "RM", "H501"}, {"VECCHIO", "RM", "A001", "A", 1}},
                       {{"ROMA", "RM"}}, {});
    };
    CartellaProva buona;
    scrivi(buona.Percorso());
    EXPECT_EQ(Archivio(buona.Percorso(), false, Archivio::Righe::MessaggioAParte).Nota(2),
              "VECCHIO (RM)\r\xE8 stato aggregato a\rROMA (RM)");

    const struct {
        const char* caso;
        std::function<void(const fs::path&)> guasta;
        const char* messaggio;
    } casi[] = {
        {"un byte cambiato",
         [](const fs::path& c) {
             std::string v = Leggi(c / "nurvex.vec");
             v[1] = 'T';  // ROMA becomes TOMA
             Scrivi(c / "nurvex.vec", v);
         },
         "danneggiato"},
        {"un'altra copia al suo posto",
         [](const fs::path& c) {
             Scrivi(c / "copia", Leggi(c / "nurvex.vec"));
             fs::rename(c / "copia", c / "nurvex.vec");
         },
         "sostituito"},
    };
    for (const auto& c : casi) {
        CartellaProva cartella;
        scrivi(cartella.Percorso());
        Archivio archivio(cartella.Percorso(), false);
        c.guasta(cartella.Percorso());
        EXPECT_EQ(archivio.Nota(1), "") << c.caso;
        try {
            archivio.Nota(2);
            ADD_FAILURE() << c.caso << ": a note read";
        } catch (const ErroreFile& e) {
            EXPECT_EQ(e.NomeFile(), "nurvex.vec") << c.caso;
            EXPECT_NE(std::string(e.what()).find(c.messaggio), std::string::npos)
                << c.caso << ": " << e.what();
        }
    }
}

TEST(Sigillo, FileSostituitoDopoLaVerifica) {
    CartellaProva cartella;
    ScriviInsieme(cartella.Percorso(), 20240531);
    const auto sigillo = *LeggiSigillo(cartella.Percorso());
    const auto verificati = VerificaSigillo(cartella.Percorso(), sigillo);
    EXPECT_NO_THROW(ConfermaVerificati(cartella.Percorso(), verificati));
    // The same bytes, in another file put in its place.
    const std::string pv = Leggi(cartella / "nurvex.pv");
    Scrivi(cartella / "nuovo", pv);
    fs::rename(cartella / "nuovo", cartella / "nurvex.pv");
    try {
        ConfermaVerificati(cartella.Percorso(), verificati);
        ADD_FAILURE() << "confirmed";
    } catch (const ErroreFile& e) {
        EXPECT_EQ(e.NomeFile(), "nurvex.pv");
    }
}

// A set built before seals is read as it is, with a notice of one line.
TEST(Sigillo, InsiemeSenzaSigillo) {
    CartellaProva cartella;
    ScriviInsieme(cartella.Percorso(), 0);
    fs::remove(cartella / "nurvex.sig");
    Archivio archivio(cartella.Percorso(), true);
    EXPECT_EQ(archivio.NumLocalita(), 2);
    EXPECT_EQ(archivio.CercaCodice("H501"), 2);
    const std::string& avviso = archivio.AvvisoSenzaSigillo();
    EXPECT_NE(avviso.find("nurvex.sig"), std::string::npos) << avviso;
    EXPECT_EQ(avviso.find_first_of("\r\n"), std::string::npos) << avviso;

    // Read as it is, but not unchecked: a text no name can hold is refused record by
    // record, as before seals.
    std::string loc = Leggi(cartella / "nurvex.loc");
    loc[37] = '\t';  // MILANO's province MI becomes <TAB>I
    Scrivi(cartella / "nurvex.loc", loc);
    try {
        Archivio guasto(cartella.Percorso(), false);
        ADD_FAILURE() << "opened";
    } catch (const ErroreFile& e) {
        EXPECT_EQ(e.NomeFile(), "nurvex.loc");
        EXPECT_NE(std::string(e.what()).find("caratteri di controllo"), std::string::npos)
            << e.what();
    }

    ScriviInsieme(cartella.Percorso(), 0);
    EXPECT_EQ(Archivio(cartella.Percorso(), true).AvvisoSenzaSigillo(), "");
}

TEST(Sigillo, CartellaDegliAggiornamenti) {
    const struct {
        const char* programma;
        const char* aggiornamenti;
    } casi[] = {
        {"/usr/lib/brevando", "/var/lib/brevando"},
        {"/usr/lib/brevando/", "/var/lib/brevando"},
        {"/usr/local/lib/brevando", "/usr/local/var/lib/brevando"},
        {"/home/anna/.local/lib/brevando", "/home/anna/.local/var/lib/brevando"},
        {"/home/anna/brevando/build/bin", ""},
        {"/usr/lib/brevando-vecchio", ""},
    };
    for (const auto& c : casi)
        EXPECT_EQ(CartellaAggiornamenti(c.programma), fs::path(c.aggiornamenti)) << c.programma;
}

// An installation in a prefix: the set beside the program, and updates, each in its
// folder, the link "attuale" naming the one in use.
class Installazione : public ::testing::Test {
protected:
    fs::path Programma() const { return prefisso_ / "lib" / "brevando"; }
    fs::path Aggiornamenti() const { return prefisso_ / "var" / "lib" / "brevando"; }
    // Writes an update and makes it the one in use, as the builder does.
    fs::path Aggiorna(int32_t dataFonti, std::vector<TLocalita> altri = {}) {
        const fs::path insieme = Aggiornamenti() / ("dati-" + std::to_string(numero_++));
        ScriviInsieme(insieme, dataFonti, std::move(altri));
        fs::create_symlink(insieme.filename(), Aggiornamenti() / ".attuale-prova");
        fs::rename(Aggiornamenti() / ".attuale-prova", Aggiornamenti() / "attuale");
        return insieme;
    }
    CartellaProva prova_;
    const fs::path prefisso_ = prova_ / "prefisso";
    int numero_ = 0;
};

TEST_F(Installazione, SiUsaIlPiuRecenteEAParitaLAggiornamento) {
    ScriviInsieme(Programma(), 20240531);
    EXPECT_EQ(InsiemeInUso(Programma()).Cartella, Programma()) << "no update yet";
    fs::create_directories(Aggiornamenti());
    EXPECT_EQ(InsiemeInUso(Programma()).Cartella, Programma()) << "an empty update folder";

    const struct {
        int32_t data;
        bool aggiornamento;
    } casi[] = {{20250101, true}, {20240531, true}, {20230101, false}};
    for (const auto& c : casi) {
        const fs::path insieme = Aggiorna(c.data, {{"NUOVOLUOGO", "RM", "M999"}});
        const InsiemeDati scelto = InsiemeInUso(Programma());
        EXPECT_EQ(scelto.Cartella, c.aggiornamento ? insieme : Programma()) << c.data;
        EXPECT_EQ(scelto.Aggiornamento, c.aggiornamento) << c.data;
        Archivio archivio(Programma(), false);
        EXPECT_EQ(archivio.PrimoConNome("NUOVOLUOGO") != 0, c.aggiornamento) << c.data;
        EXPECT_EQ(FileLuoghiMancante(Programma()), std::nullopt);
    }
}

// An update whose seal is damaged is told, not passed over for the older set.
TEST_F(Installazione, AggiornamentoDanneggiatoEUnErrore) {
    ScriviInsieme(Programma(), 20240531);
    const fs::path insieme = Aggiorna(20250101);
    Scrivi(insieme / "nurvex.sig", "guasto\n");
    try {
        Archivio archivio(Programma(), false);
        ADD_FAILURE() << "opened";
    } catch (const ErroreFile& e) {
        EXPECT_EQ(e.NomeFile(), "nurvex.sig");
        EXPECT_NE(std::string(e.what()).find(insieme.string()), std::string::npos) << e.what();
    }
}

// What a window does before each calculation and check: it notices that the set in use
// changed and opens the new one whole, in the same archive.
TEST_F(Installazione, LArchivioAccortoDelCambioRiapreTutto) {
    ScriviInsieme(Programma(), 20240531);
    Archivio archivio(Programma(), false, Archivio::Righe::MessaggioAParte);
    EXPECT_FALSE(archivio.DatiCambiati());
    EXPECT_EQ(archivio.PrimoConNome("NUOVOLUOGO"), 0);

    const fs::path nuovo = Aggiorna(20250101, {{"NUOVOLUOGO", "RM", "M999"}});
    EXPECT_TRUE(archivio.DatiCambiati());
    // Until it reopens, the archive answers from the set it opened, code files included.
    ASSERT_EQ(archivio.ApriCodici(), std::nullopt);
    EXPECT_EQ(archivio.CercaCodice("H501"), 2);

    const Archivio* stesso = &archivio;
    archivio.Riapri();
    EXPECT_EQ(&archivio, stesso);
    EXPECT_FALSE(archivio.DatiCambiati());
    EXPECT_EQ(archivio.Insieme().Cartella, nuovo);
    EXPECT_NE(archivio.PrimoConNome("NUOVOLUOGO"), 0);
    // ROMA is the third place now: the code is answered from the new set's files.
    EXPECT_EQ(archivio.CercaCodice("H501"), 3);
    EXPECT_EQ(archivio.Localita(3).Nome, "ROMA");
    EXPECT_EQ(archivio.CercaCodice("M999"), 2);
    EXPECT_EQ(archivio.AvvisoDatiAggiornati(),
              "Dati dei luoghi aggiornati: 3 luoghi, fonti al 01/01/2025 (sigillo " +
                  archivio.Insieme().Sigillato->Id + ").");

    // A new set that cannot be opened leaves the one open.
    const fs::path guasto = Aggiorna(20250201, {{"ALTRO", "RM", "A111"}});
    fs::resize_file(guasto / "nurvex.lox", 0);
    EXPECT_TRUE(archivio.DatiCambiati());
    EXPECT_THROW(archivio.Riapri(), ErroreFile);
    EXPECT_EQ(archivio.Insieme().Cartella, nuovo);
    EXPECT_EQ(archivio.CercaCodice("M999"), 2);
    EXPECT_TRUE(archivio.DatiCambiati());
}

// The build's own set, as the builder sealed it.
TEST(Sigillo, DatiDellaCostruzione) {
    const auto sigillo = LeggiSigillo(BREVANDO_BIN_DIR);
    ASSERT_TRUE(sigillo);
    EXPECT_EQ(sigillo->DataFonti, 20240531);
    for (const char* nome : file_dati::Dati) EXPECT_NE(sigillo->Di(nome), nullptr) << nome;
    EXPECT_NO_THROW(VerificaSigillo(BREVANDO_BIN_DIR, *sigillo));
}

}  // namespace
