#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CartellaProva.h"
#include "places/ArchivioLuoghi.h"
#include "places/ErroreFile.h"
#include "places/ScritturaDati.h"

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
    EXPECT_EQ(a.CercaLocalita("ROMANO"), (RisultatoRicerca{"ROMAN", 1}));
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

TEST_F(CercaLocalitaProva, AccentiSpaziEApostrofiConfrontatiComeSono) {
    // Windows-1252: 0xD9 is U with grave accent.
    ArchivioLuoghi& a = Apri({{"CANT\xD9", "CO", "B639", "", 0},
                              {"SANT'ANGELO", "", "", "", 0},
                              {"SANT'ANGELO A CUPOLO", "", "", "", 0}});
    EXPECT_EQ(a.CercaLocalita("CANT\xD9"), (RisultatoRicerca{"CANT\xD9", 1}));
    EXPECT_EQ(a.CercaLocalita("CANTU"), (RisultatoRicerca{"CANT", 1}));
    EXPECT_EQ(a.CercaLocalita("SANT ANGELO"), (RisultatoRicerca{"SANT", 2}));
    EXPECT_EQ(a.CercaLocalita("SANT'ANGELO A"), (RisultatoRicerca{"SANT'ANGELO A", 3}));
    EXPECT_EQ(a.CercaLocalita("SANT'ANGELO-"), (RisultatoRicerca{"SANT'ANGELO", 2}));
}

}  // namespace
