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

using namespace brevando::luoghi;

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

std::vector<TPeriodo> Elenco(std::span<const TPeriodo> periodi) {
    return {periodi.begin(), periodi.end()};
}

TEST_F(Vigore, IPeriodiSiLeggonoUnoPerLuogo) {
    Apri();
    ASSERT_TRUE(archivio_.ConPeriodi());
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(Elenco(archivio_.Periodi(n)), std::vector<TPeriodo>{kPeriodi[n - 1]}) << n;
    EXPECT_TRUE(archivio_.Periodi(0).empty());
    EXPECT_TRUE(archivio_.Periodi(8).empty());
}

// A place suppressed and made again has its periods in order, each with what the
// place was part of until the next.
TEST_F(Vigore, PiuPeriodiPerLuogoEConLaParte) {
    ScriviRecordPeriodi(cartella_ / "nurvex.per", {{1, {18610317, 19280511}, 2},
                                                   {1, {19911210, 20180330}, 0},
                                                   {2, {20180331, kSempre}, 0},
                                                   {3, {0, 19270111}, 3},
                                                   {3, {19300101, 19401231}, 1},
                                                   {3, {19500101, 20140221}, 0},
                                                   {4, {20140222, kSempre}, 0},
                                                   {5, {0, 19991231}, 0},
                                                   {6, {0, 0}, 0},
                                                   {7, {20000101, kSempre}, 0}});
    Apri();
    ASSERT_TRUE(archivio_.ConPeriodi());
    EXPECT_EQ(Elenco(archivio_.Periodi(1)),
              (std::vector<TPeriodo>{{18610317, 19280511}, {19911210, 20180330}}));
    EXPECT_EQ(std::vector<int16_t>(archivio_.Parti(1).begin(), archivio_.Parti(1).end()),
              (std::vector<int16_t>{2, 0}));
    EXPECT_EQ(archivio_.Periodi(3).size(), 3u);
    EXPECT_EQ(archivio_.Parti(3)[1], 1);
    EXPECT_EQ(Elenco(archivio_.Periodi(7)), (std::vector<TPeriodo>{{20000101, kSempre}}));
    const Archivio fonti(cartella_.Percorso(), false);
    EXPECT_EQ(fonti.Estremi(3), (TPeriodo{0, 20140221}));
    EXPECT_EQ(fonti.Vigore(1, 19600101), StatoVigore::NonInVigore);
    EXPECT_EQ(fonti.Vigore(1, 19911210), StatoVigore::InVigore);
    EXPECT_EQ(fonti.Vigore(3, 19450101), StatoVigore::NonInVigore);
    EXPECT_EQ(fonti.Vigore(3, 19200101), StatoVigore::InVigore);
    EXPECT_EQ(fonti.Vigore(3, 19350101), StatoVigore::InVigore);
    EXPECT_EQ(fonti.Vigore(6, 19350101), StatoVigore::Ignoto);
}

// A file that cannot describe these places, or that cannot be read, leaves the
// program without dates, with no error.
TEST_F(Vigore, UnFileDeiPeriodiNonValidoNonDaDate) {
    constexpr std::size_t kRecord = TPeriodoLuogo::Dimensione;
    const std::size_t dimensione = kPeriodi.size() * kRecord;
    // The records of kPeriodi, one place's changed by cambia.
    const auto scriviCon = [&](const std::function<void(std::vector<TPeriodoLuogo>&)>& cambia) {
        std::vector<TPeriodoLuogo> r;
        for (std::size_t i = 0; i < kPeriodi.size(); ++i)
            r.push_back({static_cast<int16_t>(i + 1), kPeriodi[i], 0});
        cambia(r);
        ScriviRecordPeriodi(cartella_ / "nurvex.per", r);
    };
    // The first place in force on either side of a gap, with parte after the first
    // period.
    const auto DueConParte = [](int16_t parte) {
        return [parte](std::vector<TPeriodoLuogo>& r) {
            r[0] = {1, {18610317, 19280511}, parte};
            r.insert(r.begin() + 1, {1, {19911210, 20180330}, 0});
        };
    };
    scriviCon(DueConParte(3));
    Apri();
    ASSERT_TRUE(archivio_.ConPeriodi()) << "the sound file of the cases below";
    const struct {
        const char* nome;
        std::function<void()> prepara;
    } casi[] = {
        {"mancante", [&] { std::filesystem::remove(cartella_ / "nurvex.per"); }},
        {"troncato",
         [&] { std::filesystem::resize_file(cartella_ / "nurvex.per", dimensione - 3); }},
        {"un luogo in meno",
         [&] { std::filesystem::resize_file(cartella_ / "nurvex.per", dimensione - kRecord); }},
        {"un luogo in piu'",
         [&] { scriviCon([](auto& r) {
                   r.push_back({8, {19000101, kSempre}, 0});
               }); }},
        {"vuoto", [&] { cartella_.ScriviByte("nurvex.per", ""); }},
        {"un luogo saltato", [&] { scriviCon([](auto& r) { r[3].Luogo = 5; }); }},
        {"luoghi fuori ordine", [&] { scriviCon([](auto& r) { std::swap(r[2], r[3]); }); }},
        {"luogo zero", [&] { scriviCon([](auto& r) {
                                 r.insert(r.begin(), {0, {}, 0});
                             }); }},
        {"periodi sovrapposti",
         [&] {
             scriviCon([](auto& r) { r.insert(r.begin() + 1, {1, {20180330, 20190101}, 0}); });
         }},
        {"periodi fuori ordine",
         [&] {
             scriviCon([](auto& r) { r.insert(r.begin() + 1, {1, {18000101, 18100101}, 0}); });
         }},
        {"un periodo dopo uno ancora in vigore",
         [&] { scriviCon([](auto& r) {
                   r.insert(r.begin() + 2, {2, {20300101, kSempre}, 0});
               }); }},
        {"inizio ignoto dopo un periodo",
         [&] { scriviCon([](auto& r) {
                   r.insert(r.begin() + 1, {1, {0, kSempre}, 0});
               }); }},
        {"parte dopo l'ultimo periodo", [&] { scriviCon([](auto& r) { r[6].Parte = 1; }); }},
        {"parte oltre le variazioni", [&] { scriviCon(DueConParte(4)); }},
        {"parte negativa", [&] { scriviCon(DueConParte(-1)); }},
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
        EXPECT_TRUE(archivio_.Periodi(1).empty()) << c.nome;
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
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(Elenco(archivio_.Periodi(n)), std::vector<TPeriodo>{p[n - 1]}) << n;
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
    const std::span<const TPeriodo> periodo = fonti.Periodi(1);
    ASSERT_EQ(periodo.size(), 1u);
    const std::span<const int> longarone = fonti.ConNome("LONGARONE");
    const TVariazione& variazione = fonti.Variazione(1);
    for (int giro = 0; giro < 50; ++giro) {
        for (int n = 2; n <= 7; ++n) {
            fonti.Localita(n);
            fonti.Periodi(n);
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
    EXPECT_EQ(periodo.front(), kPeriodi[0]);
    EXPECT_EQ(Elenco(longarone), (std::vector<int>{3, 4}));
    EXPECT_EQ(variazione.Nome1, "CORIGLIANO-ROSSANO");
}

// Places suppressed and made again, mergers one after the other, a province changed
// under the same code, namesakes far from a day.
class Intervalli : public ::testing::Test {
protected:
    void SetUp() override {
        ScriviArchivio(cartella_.Percorso(),
                       {{"ALFA", "AA", "A001", "A", 1},
                        {"ASSEMINI", "CA", "A002"},
                        {"BETA", "AA", "B001", "A", 2},
                        {"CAGLIARI", "CA", "B354"},
                        {"CONTARINA", "RO", "C967"},
                        {"DONADA", "RO", "D337"},
                        {"GAMMA", "AA", "G001"},
                        {"MONSERRATO", "CA", "F383"},
                        {"MONZA", "MB", "F704"},
                        {"MONZA", "MI", "F704", "C", 3},
                        {"PORTO VIRO", "RO", "G926"},
                        {"TRE", "CO", "T001"},
                        {"TRE", "CO", "T002"}},
                       {{"BETA", "AA"},
                        {"GAMMA", "AA"},
                        {"MONZA", "MB"},
                        {"CAGLIARI", "CA"},
                        {"CONTARINA", "RO", "DONADA", "RO"}},
                       {});
        ScriviRecordPeriodi(cartella_ / "nurvex.per", {{1, {18610317, 19501231}, 0},
                                                       {2, {18610317, 19270111}, 0},
                                                       {2, {19460101, kSempre}, 0},
                                                       {3, {19510101, 19991231}, 0},
                                                       {4, {18610317, kSempre}, 0},
                                                       {5, {19380210, 19941231}, 0},
                                                       {6, {19380210, 19941231}, 0},
                                                       {7, {20000101, kSempre}, 0},
                                                       {8, {18880319, 19280511}, 4},
                                                       {8, {19911210, kSempre}, 0},
                                                       {9, {20090630, kSempre}, 0},
                                                       {10, {18670114, 20090629}, 0},
                                                       {11, {19321218, 19380210}, 5},
                                                       {11, {19950101, kSempre}, 0},
                                                       {12, {19290208, 19471003}, 0},
                                                       {13, {20140205, kSempre}, 0}});
    }
    CartellaProva cartella_;
};

TEST_F(Intervalli, IlLuogoDiCuiEraParteOQuelloInCuiEConfluito) {
    Archivio fonti(cartella_.Percorso(), false, Archivio::Righe::MessaggioAParte);
    ASSERT_TRUE(fonti.ConPeriodi());
    const struct {
        int scelto;
        int32_t giorno;
        int usato;
        std::string avviso;
    } casi[] = {
        // Part of one place between its periods: that place's code.
        {8, 19600601, 4,
         "Attenzione: alla data di nascita (01/06/1960) il luogo MONSERRATO (CA) non era in "
         "vigore.\rEra in vigore dal 19/03/1888 al 11/05/1928 e dal 10/12/1991.\rAlla data di "
         "nascita il luogo era parte di CAGLIARI (CA), codice B354: usato questo codice."},
        {8, 19911210, 8, ""},
        {8, 19280511, 8, ""},
        // Part of two: the code stays, both are named.
        {11, 19800601, 11,
         "Attenzione: alla data di nascita (01/06/1980) il luogo PORTO VIRO (RO) non era in "
         "vigore.\rEra in vigore dal 18/12/1932 al 10/02/1938 e dal 01/01/1995.\rAlla data di "
         "nascita il luogo era parte di CONTARINA (RO), codice C967, o di DONADA (RO), codice "
         "D337."},
        // Nothing known of the gap: its periods alone.
        {2, 19300101, 2,
         "Attenzione: alla data di nascita (01/01/1930) il luogo ASSEMINI (CA) non era in "
         "vigore.\rEra in vigore dal 17/03/1861 al 11/01/1927 e dal 01/01/1946."},
        // The same code under the same name in another province: nothing to say.
        {9, 19800101, 9, ""},
        {10, 20200101, 10, ""},
        // Merged, and the place it went into merged in turn.
        {1, 19600101, 3,
         "Attenzione: alla data di nascita (01/01/1960) il luogo ALFA (AA) non era in "
         "vigore.\rEra in vigore dal 17/03/1861 al 31/12/1950.\rAlla data di nascita il luogo "
         "era BETA (AA), codice B001: usato questo codice."},
        {1, 20100101, 7,
         "Attenzione: alla data di nascita (01/01/2010) il luogo ALFA (AA) non era in "
         "vigore.\rEra in vigore dal 17/03/1861 al 31/12/1950.\rAlla data di nascita il luogo "
         "era GAMMA (AA), codice G001: usato questo codice."},
        // Before it was made, nothing stood for it.
        {1, 18500101, 1,
         "Attenzione: alla data di nascita (01/01/1850) il luogo ALFA (AA) non era in "
         "vigore.\rEra in vigore dal 17/03/1861 al 31/12/1950."},
    };
    std::string testo;
    for (const auto& c : casi) {
        EXPECT_EQ(LuogoEAvvisoVigore(fonti, c.scelto, c.giorno, testo), c.usato)
            << c.scelto << " " << c.giorno;
        EXPECT_EQ(testo, c.avviso) << c.scelto << " " << c.giorno;
    }
    // A checked code names what stood for it, and says no code was used.
    EXPECT_EQ(AvvisoVigoreCodice(fonti, 8, 19600601),
              "Attenzione: alla data di nascita (01/06/1960) il luogo MONSERRATO (CA) non era in "
              "vigore.\rEra in vigore dal 19/03/1888 al 11/05/1928 e dal 10/12/1991.\rAlla data "
              "di nascita il luogo era parte di CAGLIARI (CA), codice B354.");
    EXPECT_EQ(AvvisoVigoreCodice(fonti, 10, 20200101), "");
}

TEST_F(Intervalli, NessunOmonimoInVigoreIlPiuVicino) {
    Archivio fonti(cartella_.Percorso(), false);
    EXPECT_EQ(LuogoInVigoreTra(fonti, "TRE", "CO", 19800101), 12);
    EXPECT_EQ(LuogoInVigoreTra(fonti, "TRE", "CO", 19900101), 13);
    EXPECT_EQ(LuogoInVigoreTra(fonti, "TRE", "CO", 19200101), 12);
    EXPECT_EQ(LuogoInVigoreTra(fonti, "TRE", "CO", 19400101), 12);
    EXPECT_EQ(LuogoInVigoreTra(fonti, "TRE", "CO", 20200101), 13);
    // As far from either: no choice.
    EXPECT_EQ(LuogoInVigoreTra(fonti, "TRE", "CO", 19801204), std::nullopt);
    EXPECT_EQ(LuogoInVigoreTra(fonti, "TRE", "MI", 19800101), std::nullopt);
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
        // After a merger into one, the place it was merged into.
        {1, 20200101, 2},
        {1, 20180330, 1},
        // Before it was made, nothing stood for it.
        {2, 19900101, 2},
        // The same code under another name: the code is right.
        {5, 20200101, 5},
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
    EXPECT_EQ(LuogoInVigoreTra(fonti, "CORIGLIANO CALABRO", "CS", 20200101), 1);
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
    // Another code than the one chosen: said in one line.
    EXPECT_EQ(AvvisoVigore(fonti, 1, 20000101),
              "Alla data di nascita il luogo era GEORGIA (EE), codice Z254: usato questo codice.");
    EXPECT_EQ(AvvisoVigore(fonti, 2, 20000101), "");
}

TEST_F(Vigore, SenzaPeriodiNienteCambiaENienteAvvisa) {
    std::filesystem::remove(cartella_ / "nurvex.per");
    SigillaCartella(cartella_.Percorso(), 0);
    Apri();
    Archivio fonti(cartella_.Percorso(), true, Archivio::Righe::MessaggioAParte);
    EXPECT_EQ(LuogoInVigore(fonti, 3, 20200101), 3);
    EXPECT_EQ(AvvisoVigore(fonti, 3, 20200101), "");
    EXPECT_EQ(AvvisoVigoreCodice(fonti, 3, 20200101), "");
}

TEST_F(Vigore, TestiDellAvviso) {
    Apri();
    Archivio fonti(cartella_.Percorso(), true, Archivio::Righe::MessaggioAParte);
    const std::string kLongarone2020 =
        "Attenzione: alla data di nascita (01/01/2020) il luogo LONGARONE (BL) non era in "
        "vigore.\rEra in vigore fino al 21/02/2014.\rAlla data di nascita il luogo era LONGARONE "
        "(BL), codice M342.";
    const struct {
        int numero;
        int32_t giorno;
        std::string atteso;
    } casi[] = {
        // The same name and province under the other code, which is used: the two are
        // told by their codes.
        {3, 20200101,
         "Attenzione: alla data di nascita (01/01/2020) il luogo LONGARONE (BL), codice E672, non "
         "era in vigore.\rEra in vigore fino al 21/02/2014.\rAlla data di nascita il luogo era "
         "LONGARONE (BL), codice M342: usato questo codice."},
        {4, 19900101,
         "Attenzione: alla data di nascita (01/01/1990) il luogo LONGARONE (BL), codice M342, non "
         "era in vigore.\rEra in vigore dal 22/02/2014.\rAlla data di nascita il luogo era "
         "LONGARONE (BL), codice E672: usato questo codice."},
        // The receiver of the merger note, whose code is used.
        {1, 20200101,
         "Attenzione: alla data di nascita (01/01/2020) il luogo CORIGLIANO CALABRO (CS) non era "
         "in vigore.\rEra in vigore dal 17/03/1861 al 30/03/2018.\rAlla data di nascita il luogo "
         "era CORIGLIANO-ROSSANO (CS), codice M403: usato questo codice."},
        // Still in force, but not yet then; nothing known in its stead.
        {2, 19900101,
         "Attenzione: alla data di nascita (01/01/1990) il luogo CORIGLIANO-ROSSANO (CS) non era "
         "in vigore.\rEra in vigore dal 31/03/2018."},
        // The same code under another name: the code stays.
        {5, 20200101,
         "Attenzione: alla data di nascita (01/01/2020) il luogo PRIMO (PR) non era in "
         "vigore.\rEra in vigore fino al 31/12/1999.\rAlla data di nascita il luogo era SECONDO "
         "(PR), codice Z100."},
        {1, 20180330, ""},
        {4, 20200101, ""},
        {6, 20200101, ""},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(AvvisoVigore(fonti, c.numero, c.giorno), c.atteso) << c.numero << " " << c.giorno;
        // On one line, as the command line asks for it.
        std::string unaRiga = c.atteso;
        std::replace(unaRiga.begin(), unaRiga.end(), '\r', ' ');
        EXPECT_EQ(AvvisoVigore(fonti, c.numero, c.giorno, ' '), unaRiga);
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
        AvvisoVigore(fonti, 5, 20200101),
        "Attenzione: alla data di nascita (01/01/2020) il luogo PRIMO (PR) non era in "
        "vigore.\rEra in vigore fino al 31/12/1999.\rAlla data di nascita il luogo era SECONDO "
        "(PR), codice Z100.");
}

}  // namespace
