#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CartellaProva.h"
#include "places/ArchivioLuoghi.h"
#include "places/ErroreFile.h"
#include "places/ScritturaDati.h"

using namespace brevando::luoghi;

namespace {

// Groups, in this order: RIETI(1) ROCCA(2) ROMA(3) ROMAG(4) ROMAN(5..6) ROVIG(7..8).
const std::vector<TLocalita> kRoma = {
    {"RIETI", "RI", "H282", "", 0},   {"ROCCALBEGNA", "GR", "H417", "", 0},
    {"ROMA", "RM", "H501", "", 0},    {"ROMAGNANO", "TN", "H506", "", 0},
    {"ROMANA", "SS", "H507", "", 0},  {"ROMANENGO", "CR", "H508", "", 0},
    {"ROVIGNO", "PL", "H632", "", 0}, {"ROVIGO", "RO", "H620", "", 0},
};

class CercaLocalitaProva : public ::testing::Test {
protected:
    ArchivioLuoghi& Apri(const std::vector<TLocalita>& luoghi) {
        ScriviArchivio(cartella_.Percorso(), luoghi, {}, {});
        return Riapri();
    }
    ArchivioLuoghi& Riapri() {
        archivio_ = std::make_unique<ArchivioLuoghi>(cartella_.Percorso());
        archivio_->ApriLocalita();
        return *archivio_;
    }
    CartellaProva cartella_;
    std::unique_ptr<ArchivioLuoghi> archivio_;
};

TEST_F(CercaLocalitaProva, EsitiDellaTabella) {
    ArchivioLuoghi& a = Apri(kRoma);
    ASSERT_EQ(a.ElencoChiavi(),
              (std::vector<std::string>{"RIETI", "ROCCA", "ROMA", "ROMAG", "ROMAN", "ROVIG"}));
    const struct {
        const char* cercato;
        RisultatoRicerca atteso;
    } casi[] = {
        {"RO", {"RO", 2}},
        {"ROMA", {"ROMA", 3}},
        {"ROMAG", {"ROMAG", 4}},
        {"ROMAN", {"ROMAN", 5}},
        {"ROMANE", {"ROMANE", 6}},
        {"ROMANX", {"ROMAN", 5}},
        {"ROMAX", {"ROMA", 3}},
        {"ROMAXYZ", {"ROMA", 3}},
        {"ROMANENGO", {"ROMANENGO", 6}},
        {"ROMAGNANOX", {"ROMAGNANO", 4}},
        {"X", {"", 0}},
        {"RX", {"R", 1}},
        {"ROMA ", {"ROMA", 3}},
        {"ROMAGX", {"ROMAG", 4}},
        {"ROVIGO", {"ROVIGO", 8}},  // the last group runs to the last record
    };
    for (const auto& c : casi) EXPECT_EQ(a.CercaLocalita(c.cercato), c.atteso) << c.cercato;
}

TEST_F(CercaLocalitaProva, PrimaChiaveInOrdineDiIndice) {
    // Keys out of name order (the positions still increase): the walk takes the
    // first key that begins with the text.
    ScriviLocalita(cartella_ / "nurvex.loc",
                   {{"ROMANA", "", "", "", 0}, {"ROMA", "", "", "", 0}, {"ROMANO", "", "", "", 0}});
    ScriviIndiceLocalita(cartella_ / "nurvex.lox", {{"ROMAN", 1}, {"ROMA", 2}, {"ROMAN", 3}});
    ScriviVariazioni(cartella_ / "nurvex.vec", {});
    ArchivioLuoghi& a = Riapri();
    EXPECT_EQ(a.CercaLocalita("ROM"), (RisultatoRicerca{"ROM", 1}));
    EXPECT_EQ(a.CercaLocalita("ROMA"), (RisultatoRicerca{"ROMA", 1}));
    // A short key matches only beginnings of itself: ROMAX begins neither key.
    EXPECT_EQ(a.CercaLocalita("ROMAX"), (RisultatoRicerca{"ROMA", 1}));
    // A group ends before the next entry's record: ROMANO (record 3) is not in it.
    EXPECT_EQ(a.CercaLocalita("ROMANA"), (RisultatoRicerca{"ROMANA", 1}));
    // ROMANO begins no name of that group; the forgiving search, which goes on to the
    // later groups, finds it in the third.
    EXPECT_EQ(a.CercaLocalita("ROMANO"), (RisultatoRicerca{"ROMANO", 3}));
}

TEST_F(CercaLocalitaProva, NomeSoloAllInternoNonBasta) {
    ArchivioLuoghi& a =
        Apri({{"SANTA MARIA", "", "", "", 0}, {"SANTA MARIA ROMANA", "", "", "", 0}});
    // "ROMANA" lies inside the second name, but begins no name.
    EXPECT_EQ(a.CercaLocalita("SANTA ROMANA"), (RisultatoRicerca{"SANTA ", 1}));
    EXPECT_EQ(a.CercaLocalita("SANTA MARIA R"), (RisultatoRicerca{"SANTA MARIA R", 2}));
}

TEST_F(CercaLocalitaProva, TestoOltreTrentacinqueCaratteri) {
    const std::string lungo = "CASTELVECCHIO DI SANTA MARIA MAGGIO";  // 35
    ArchivioLuoghi& a = Apri({{lungo, "", "", "", 0}});
    EXPECT_EQ(a.CercaLocalita(lungo + "RE E"), (RisultatoRicerca{lungo, 1}));
}

TEST_F(CercaLocalitaProva, IndiceVuotoRifiutaOgniTesto) {
    ScriviLocalita(cartella_ / "nurvex.loc", kRoma);
    ScriviIndiceLocalita(cartella_ / "nurvex.lox", {});
    ScriviVariazioni(cartella_ / "nurvex.vec", {});
    ArchivioLuoghi& a = Riapri();
    EXPECT_TRUE(a.ElencoChiavi().empty());
    EXPECT_EQ(a.CercaLocalita("ROMA"), RisultatoRicerca{});
    EXPECT_EQ(a.CercaLocalita("ROMANENGO"), RisultatoRicerca{});
}

TEST_F(CercaLocalitaProva, AccentiSpaziEApostrofiPerdonati) {
    // Windows-1252: 0xD9 is U with grave accent, 0xC0 A with grave accent. In file
    // order, as the builder sorts the bytes: plain letters before accented ones.
    ArchivioLuoghi& a = Apri({{"CANTALUPO", "", "", "", 0},
                              {"CANT\xD9", "CO", "B639", "", 0},
                              {"FORLIMPOPOLI", "FC", "D705", "", 0},
                              {"FORL\xCC", "FC", "D704", "", 0},
                              {"SAN DONATO", "", "", "", 0},
                              {"SAN DON\xC0 DI PIAVE", "VE", "H823", "", 0},
                              {"SANT'ANGELO", "", "", "", 0},
                              {"SANT'ANGELO A CUPOLO", "", "", "", 0},
                              {"SANTU LUSSURGIU", "", "", "", 0}});
    // Records: 1 CANTALUPO, 2 CANTÙ, 3 FORLIMPOPOLI, 4 FORLÌ, 5 SAN DONATO, 6 SAN DONÀ
    // DI PIAVE, 7 SANT'ANGELO, 8 SANT'ANGELO A CUPOLO, 9 SANTU LUSSURGIU.
    const struct {
        const char* cercato;
        RisultatoRicerca atteso;
    } casi[] = {
        {"CANT\xD9", {"CANT\xD9", 2}},
        {"CANTU", {"CANTU", 2}},
        {"CANTU'", {"CANTU'", 2}},
        // A character that begins no name, plain or not, is still taken back.
        {"CANTUX", {"CANTU", 2}},
        {"CANTU'X", {"CANTU'", 2}},
        // The exact spelling first: FORLI is FORLIMPOPOLI, SAN DONA is SAN DONATO...
        {"FORLI", {"FORLI", 3}},
        {"SAN DONA", {"SAN DONA", 5}},
        // ... and among the plain matches, the names with the accents typed.
        {"FORLI'", {"FORLI'", 4}},
        {"SAN DONA D", {"SAN DONA D", 6}},
        {"SAN DONA DI PIAVE", {"SAN DONA DI PIAVE", 6}},
        {"SAN DONA' DI PIAVE", {"SAN DONA' DI PIAVE", 6}},
        {"SANT ANGELO", {"SANT ANGELO", 7}},
        {"SANT  ANGELO", {"SANT  ANGELO", 7}},
        {"SANT-ANGELO A", {"SANT-ANGELO A", 8}},
        {"SANT'ANGELO-", {"SANT'ANGELO-", 8}},
        // The apostrophe after a consonant is no accent: SANT' is not SANTU.
        {"SANT'U", {"SANT'", 7}},
        {"SANTU", {"SANTU", 9}},
    };
    for (const auto& c : casi) EXPECT_EQ(a.CercaLocalita(c.cercato), c.atteso) << c.cercato;
}

}  // namespace
