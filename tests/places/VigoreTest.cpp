// Dates of validity: nurvex.per read beside the place files, the place in force on
// a day among those of one name and province, and the warning texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "CartellaProva.h"
#include "places/Archivio.h"
#include "places/ArchivioLuoghi.h"
#include "places/ScritturaDati.h"
#include "places/Sigillo.h"

namespace {

constexpr int32_t kSempre = TPeriodo::kInVigore;

// A merger (CORIGLIANO CALABRO into CORIGLIANO-ROSSANO), one name and province under
// two codes (LONGARONE), a new name under the same code (PRIMO, then SECONDO), a
// place with no dates (ROMA).
const std::vector<TLocalita> kLuoghi = {
    {"CORIGLIANO CALABRO", "CS", "D005", "A", 1},
    {"CORIGLIANO-ROSSANO", "CS", "M403", "", 0},
    {"LONGARONE", "BL", "E672", "A", 2},
    {"LONGARONE", "BL", "M342", "", 0},
    {"PRIMO", "PR", "Z100", "O", 3},
    {"ROMA", "RM", "H501", "", 0},
    {"SECONDO", "PR", "Z100", "", 0},
};
const std::vector<TVariazione> kVariazioni = {
    {"CORIGLIANO-ROSSANO", "CS"}, {"LONGARONE", "BL"}, {"SECONDO", "PR"}};
const std::vector<TPeriodo> kPeriodi = {
    {18610317, 20180330}, {20180331, kSempre}, {0, 20140221},
    {20140222, kSempre},  {0, 19991231},       {0, 0},
    {20000101, kSempre},
};

class Vigore : public ::testing::Test {
protected:
    void SetUp() override {
        ScriviArchivio(cartella_.Percorso(), kLuoghi, kVariazioni, {});
        ScriviPeriodi(cartella_ / "nurvex.per", kPeriodi);
    }
    void Apri() { archivio_.ApriLocalita(); }
    CartellaProva cartella_;
    ArchivioLuoghi archivio_{cartella_.Percorso()};
};

TEST_F(Vigore, IPeriodiSiLeggonoUnoPerLuogo) {
    Apri();
    ASSERT_TRUE(archivio_.ConPeriodi());
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(archivio_.Periodo(n), kPeriodi[n - 1]) << n;
    EXPECT_EQ(archivio_.Periodo(0), std::nullopt);
    EXPECT_EQ(archivio_.Periodo(8), std::nullopt);
}

// A file that does not describe these places record by record, or that cannot be
// read, leaves the program without dates, with no error.
TEST_F(Vigore, UnFileDeiPeriodiNonValidoNonDaDate) {
    std::string byte(kPeriodi.size() * TPeriodo::Dimensione, '\0');
    const struct {
        const char* nome;
        std::function<void()> prepara;
    } casi[] = {
        {"mancante", [&] { std::filesystem::remove(cartella_ / "nurvex.per"); }},
        {"troncato",
         [&] { std::filesystem::resize_file(cartella_ / "nurvex.per", byte.size() - 3); }},
        {"un record in meno",
         [&] { std::filesystem::resize_file(cartella_ / "nurvex.per", byte.size() - 8); }},
        {"un record in piu'", [&] { cartella_.AggiungiByte("nurvex.per", std::string(8, '\0')); }},
        {"vuoto", [&] { cartella_.ScriviByte("nurvex.per", ""); }},
        {"mese 13",
         [&] {
             auto p = kPeriodi;
             p[2].Fine = 20141321;
             ScriviPeriodi(cartella_ / "nurvex.per", p);
         }},
        {"fine prima dell'inizio",
         [&] {
             auto p = kPeriodi;
             p[0] = {20180330, 18610317};
             ScriviPeriodi(cartella_ / "nurvex.per", p);
         }},
        // Days that do not exist, or years of other than four digits, at either end.
        {"giorni inesistenti",
         [&] {
             for (const int32_t giorno : {19000229, 20010229, 20140431, 20141100, 20140015,
                                          20143201, 9991231, 100000101, -20140101}) {
                 for (const bool inizio : {true, false}) {
                     auto p = kPeriodi;
                     (inizio ? p[2].Inizio : p[6].Fine) = giorno;
                     ScriviPeriodi(cartella_ / "nurvex.per", p);
                     Apri();
                     EXPECT_FALSE(archivio_.ConPeriodi())
                         << giorno << (inizio ? " inizio" : " fine");
                 }
             }
         }},
        {"in vigore come inizio",
         [&] {
             auto p = kPeriodi;
             p[5] = {kSempre, kSempre};
             ScriviPeriodi(cartella_ / "nurvex.per", p);
         }},
        {"una cartella",
         [&] {
             std::filesystem::remove(cartella_ / "nurvex.per");
             std::filesystem::create_directory(cartella_ / "nurvex.per");
         }},
    };
    for (const auto& c : casi) {
        std::filesystem::remove_all(cartella_ / "nurvex.per");
        ScriviPeriodi(cartella_ / "nurvex.per", kPeriodi);
        c.prepara();
        ASSERT_NO_THROW(Apri()) << c.nome;
        EXPECT_FALSE(archivio_.ConPeriodi()) << c.nome;
        EXPECT_EQ(archivio_.Periodo(1), std::nullopt) << c.nome;
        EXPECT_EQ(archivio_.NumLocalita(), 7) << c.nome;
        // The same file in order again brings the dates back.
        std::filesystem::remove_all(cartella_ / "nurvex.per");
        ScriviPeriodi(cartella_ / "nurvex.per", kPeriodi);
        Apri();
        EXPECT_TRUE(archivio_.ConPeriodi()) << c.nome;
    }
}

// The days at the edges of the calendar that do exist are read.
TEST_F(Vigore, GiorniAiLimitiDelCalendario) {
    auto p = kPeriodi;
    p[0] = {10000101, 10000131};
    p[2] = {19960229, 20000229};
    p[4] = {20141130, 20141231};
    p[6] = {20240229, 99991230};
    ScriviPeriodi(cartella_ / "nurvex.per", p);
    Apri();
    ASSERT_TRUE(archivio_.ConPeriodi());
    EXPECT_EQ(archivio_.Periodi(), p);
}

std::vector<int> Elenco(std::span<const int> numeri) {
    return {numeri.begin(), numeri.end()};
}

TEST_F(Vigore, LuoghiPerNomeEPerCodice) {
    Apri();
    EXPECT_EQ(archivio_.ConNome("LONGARONE"), (std::vector<int>{3, 4}));
    EXPECT_EQ(archivio_.ConNome("ROMA"), (std::vector<int>{6}));
    EXPECT_EQ(archivio_.ConNome("LONGA"), std::vector<int>{});
    EXPECT_EQ(archivio_.ConNome("MILANO"), std::vector<int>{});
    Archivio fonti(cartella_.Percorso(), true, Archivio::Righe::MessaggioAParte);
    EXPECT_EQ(Elenco(fonti.ConCodice("Z100")), (std::vector<int>{5, 7}));
    EXPECT_EQ(Elenco(fonti.ConCodice("E672")), (std::vector<int>{3}));
    EXPECT_EQ(Elenco(fonti.ConCodice("Z999")), std::vector<int>{});
    EXPECT_EQ(Elenco(fonti.ConNome("LONGARONE")), (std::vector<int>{3, 4}));
    EXPECT_EQ(Elenco(fonti.Omonimi(4)), (std::vector<int>{3, 4}));
    EXPECT_EQ(Elenco(fonti.StessoCodice(7)), (std::vector<int>{5, 7}));
    EXPECT_EQ(Elenco(fonti.StessoCodice(6)), (std::vector<int>{6}));
}

// Views and lists handed out stay as they were while more places are read: a warning
// holds the place's own name while it reads its neighbours.
TEST_F(Vigore, LeVisteRestanoValideMentreSiLeggonoAltriLuoghi) {
    Apri();
    Archivio fonti(cartella_.Percorso(), true, Archivio::Righe::MessaggioAParte);
    const Luogo primo = fonti.Localita(1);
    const TPeriodo* periodo = fonti.Periodo(1);
    ASSERT_NE(periodo, nullptr);
    const std::span<const int> longarone = fonti.ConNome("LONGARONE");
    const TVariazione& variazione = fonti.Variazione(1);
    for (int giro = 0; giro < 50; ++giro) {
        for (int n = 2; n <= 7; ++n) {
            fonti.Localita(n);
            fonti.Periodo(n);
            fonti.Omonimi(n);
            fonti.StessoCodice(n);
            fonti.Variazione(1 + n % 3);
        }
        fonti.ConNome("CORIGLIANO CALABRO");
        fonti.ConNome("NESSUNO " + std::to_string(giro));
    }
    EXPECT_EQ(primo.Nome, "CORIGLIANO CALABRO");
    EXPECT_EQ(primo.Provincia, "CS");
    EXPECT_EQ(primo.Codice, "D005");
    EXPECT_EQ(primo.Variazione, "A");
    EXPECT_EQ(*periodo, kPeriodi[0]);
    EXPECT_EQ(Elenco(longarone), (std::vector<int>{3, 4}));
    EXPECT_EQ(variazione.Nome1, "CORIGLIANO-ROSSANO");
}

TEST(VigoreIl, EstremiInclusiEDateIgnote) {
    const struct {
        TPeriodo periodo;
        int32_t giorno;
        StatoVigore atteso;
    } casi[] = {
        {{18610317, 20180330}, 20180330, StatoVigore::InVigore},
        {{18610317, 20180330}, 20180331, StatoVigore::NonInVigore},
        {{18610317, 20180330}, 18610317, StatoVigore::InVigore},
        {{18610317, 20180330}, 18610316, StatoVigore::NonInVigore},
        {{20180331, kSempre}, 20261216, StatoVigore::InVigore},
        {{0, 20140221}, 19000101, StatoVigore::InVigore},
        {{0, 20140221}, 20140222, StatoVigore::NonInVigore},
        {{20000101, 0}, 19991231, StatoVigore::NonInVigore},
        {{0, 0}, 20200101, StatoVigore::Ignoto},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(VigoreIl(c.periodo, c.giorno), c.atteso)
            << c.periodo.Inizio << "-" << c.periodo.Fine << " " << c.giorno;
    }
}

TEST_F(Vigore, IlLuogoInVigoreTraQuelliDelloStessoNomeEProvincia) {
    Apri();
    Archivio fonti(cartella_.Percorso(), true, Archivio::Righe::MessaggioAParte);
    const struct {
        int scelto;
        int32_t giorno;
        int atteso;
    } casi[] = {
        {3, 19900101, 3},
        {3, 20200101, 4},
        {4, 19900101, 3},
        {4, 20140222, 4},
        {3, 20140221, 3},
        // A merger is no choice between places of one name: the code stays.
        {1, 20200101, 1},
        // Unknown dates decide nothing.
        {6, 20200101, 6},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(LuogoInVigore(fonti, c.scelto, c.giorno), c.atteso)
            << c.scelto << " " << c.giorno;
    }
    EXPECT_EQ(LuogoInVigoreTra(fonti, "LONGARONE", "BL", 20200101), 4);
    EXPECT_EQ(LuogoInVigoreTra(fonti, "LONGARONE", "BL", 20140221), 3);
    EXPECT_EQ(LuogoInVigoreTra(fonti, "LONGARONE", "VE", 20200101), std::nullopt);
    EXPECT_EQ(LuogoInVigoreTra(fonti, "CORIGLIANO CALABRO", "CS", 20200101), std::nullopt);
    EXPECT_EQ(LuogoInVigoreTra(fonti, "ROMA", "RM", 20200101), std::nullopt);
}

// A code found only in old fiscal codes has no dates; beside it, today's place of
// the same name and province is the one in force.
TEST_F(Vigore, UnLuogoSenzaDateCedeAQuelloInVigoreDelloStessoNome) {
    ScriviArchivio(cartella_.Percorso(), {{"GEORGIA", "EE", "Z136"}, {"GEORGIA", "EE", "Z254"}}, {},
                   {});
    ScriviPeriodi(cartella_ / "nurvex.per", {{0, 0}, {19000101, kSempre}});
    Apri();
    Archivio fonti(cartella_.Percorso(), true, Archivio::Righe::MessaggioAParte);
    EXPECT_EQ(LuogoInVigore(fonti, 1, 20000101), 2);
    EXPECT_EQ(LuogoInVigore(fonti, 2, 20000101), 2);
    EXPECT_EQ(AvvisoVigore(fonti, 1, "GEORGIA", "EE", 20000101), "");
}

TEST_F(Vigore, SenzaPeriodiNienteCambiaENienteAvvisa) {
    std::filesystem::remove(cartella_ / "nurvex.per");
    SigillaCartella(cartella_.Percorso(), 0);
    Apri();
    Archivio fonti(cartella_.Percorso(), true, Archivio::Righe::MessaggioAParte);
    EXPECT_EQ(LuogoInVigore(fonti, 3, 20200101), 3);
    EXPECT_EQ(AvvisoVigore(fonti, 3, "LONGARONE", "BL", 20200101), "");
    EXPECT_EQ(AvvisoVigoreCodice(fonti, 3, 20200101), "");
}

TEST_F(Vigore, TestiDellAvviso) {
    Apri();
    Archivio fonti(cartella_.Percorso(), true, Archivio::Righe::MessaggioAParte);
    const std::string kLongarone2020 =
        "Attenzione: alla data di nascita (01/01/2020) il luogo LONGARONE (BL) non era in "
        "vigore.\rEra in vigore al 21/02/2014.\rAlla data di nascita il luogo era LONGARONE "
        "(BL), codice M342.";
    const struct {
        int numero;
        int32_t giorno;
        std::string atteso;
    } casi[] = {
        {3, 20200101, kLongarone2020},
        // The receiver of the merger note.
        {1, 20200101,
         "Attenzione: alla data di nascita (01/01/2020) il luogo CORIGLIANO CALABRO (CS) non era "
         "in vigore.\rEra in vigore dal 17/03/1861 al 30/03/2018.\rAlla data di nascita il luogo "
         "era CORIGLIANO-ROSSANO (CS), codice M403."},
        // Still in force, but not yet then; nothing known in its stead.
        {2, 19900101,
         "Attenzione: alla data di nascita (01/01/1990) il luogo CORIGLIANO-ROSSANO (CS) non era "
         "in vigore.\rEra in vigore dal 31/03/2018."},
        // The same name and province under the other code.
        {4, 19900101,
         "Attenzione: alla data di nascita (01/01/1990) il luogo LONGARONE (BL) non era in "
         "vigore.\rEra in vigore dal 22/02/2014.\rAlla data di nascita il luogo era LONGARONE "
         "(BL), codice E672."},
        // The same code under another name.
        {5, 20200101,
         "Attenzione: alla data di nascita (01/01/2020) il luogo PRIMO (PR) non era in "
         "vigore.\rEra in vigore al 31/12/1999.\rAlla data di nascita il luogo era SECONDO "
         "(PR), codice Z100."},
        {1, 20180330, ""},
        {4, 20200101, ""},
        {6, 20200101, ""},
    };
    for (const auto& c : casi) {
        const TLocalita l = archivio_.LeggiLocalita(c.numero);
        EXPECT_EQ(AvvisoVigore(fonti, c.numero, l.Nome, l.Provincia, c.giorno), c.atteso)
            << c.numero << " " << c.giorno;
        // On one line, as the command line asks for it.
        std::string unaRiga = c.atteso;
        std::replace(unaRiga.begin(), unaRiga.end(), '\r', ' ');
        EXPECT_EQ(AvvisoVigore(fonti, c.numero, l.Nome, l.Provincia, c.giorno, ' '), unaRiga);
    }
    // A checked code is right for its day when any place with that code was in force.
    EXPECT_EQ(AvvisoVigoreCodice(fonti, 3, 20200101), kLongarone2020);
    EXPECT_EQ(AvvisoVigoreCodice(fonti, 5, 20200101), "");
    EXPECT_EQ(AvvisoVigoreCodice(fonti, 6, 20200101), "");
    // One text reused from code to code, as a batch does: nothing of a longer warning
    // before stays behind, and a code with nothing to say leaves it empty.
    std::string testo;
    for (const auto& [numero, giorno] : {std::pair{1, 20200101}, {3, 20200101}, {5, 20200101}}) {
        AvvisoVigoreCodice(fonti, numero, giorno, testo);
        EXPECT_EQ(testo, AvvisoVigoreCodice(fonti, numero, giorno)) << numero;
    }
    EXPECT_EQ(testo, "");
    AvvisoVigoreCodice(fonti, 3, 20200101, testo);
    EXPECT_EQ(testo, kLongarone2020);
    AvvisoVigoreCodice(fonti, 3, 20200101, testo, ' ');
    std::string unaRiga(kLongarone2020);
    std::replace(unaRiga.begin(), unaRiga.end(), '\r', ' ');
    EXPECT_EQ(testo, unaRiga);
    EXPECT_NE(unaRiga, kLongarone2020);
}

// The places with the same code come from the place records themselves: the
// calculation's warning names the place in force under that code with no code files.
TEST_F(Vigore, LAvvisoDelCalcoloNonChiedeIFileDeiCodici) {
    std::filesystem::remove(cartella_ / "nurvex.cod");
    Archivio fonti(cartella_.Percorso(), false, Archivio::Righe::MessaggioAParte);
    EXPECT_EQ(
        AvvisoVigore(fonti, 5, "PRIMO", "PR", 20200101),
        "Attenzione: alla data di nascita (01/01/2020) il luogo PRIMO (PR) non era in "
        "vigore.\rEra in vigore al 31/12/1999.\rAlla data di nascita il luogo era SECONDO (PR), "
        "codice Z100.");
}

}  // namespace
