#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CartellaProva.h"
#include "places/ArchivioLuoghi.h"
#include "places/ErroreFile.h"
#include "places/ScritturaDati.h"

namespace {

const std::vector<TLocalita> kLuoghi = {
    {"ABANO", "PD", "A001", "O", 1},
    {"ABANO TERME", "PD", "A001", "", 0},
    {"ROMA", "RM", "H501", "", 0},
    {"ROMANA", "SS", "H507", "A", -1},
};
const std::vector<TVariazione> kVariazioni = {{"ABANO TERME", "PD"}, {"ALTRO", "XX"}};
const std::vector<TProvincia> kProvince = {
    {"RM", "ROMA"}, {"PD", "PADOVA"}, {"RI", "RIETI"}, {"RM", "RIPETUTA"}};

class ArchivioLuoghiProva : public ::testing::Test {
protected:
    void SetUp() override { ScriviArchivio(cartella_.Percorso(), kLuoghi, kVariazioni, kProvince); }
    CartellaProva cartella_;
    ArchivioLuoghi archivio_{cartella_.Percorso()};
};

TEST_F(ArchivioLuoghiProva, CaricaIndiceProvinceERecord) {
    archivio_.ApriLocalita();
    EXPECT_EQ(archivio_.NumLocalita(), 4);
    EXPECT_EQ(archivio_.ElencoChiavi(), (std::vector<std::string>{"ABANO", "ROMA", "ROMAN"}));
    EXPECT_EQ(archivio_.ElencoPosizioni(), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(archivio_.ElencoSigle(), (std::vector<std::string>{"RM", "PD", "RI", "RM"}));

    const TLocalita abano = archivio_.LeggiLocalita(1);
    EXPECT_EQ(abano.Nome, "ABANO");
    EXPECT_EQ(abano.Variazione, "O");
    EXPECT_EQ(abano.NumVariazione, 1);
    EXPECT_EQ(archivio_.LeggiLocalita(4).NumVariazione, -1);
    EXPECT_EQ(archivio_.LeggiVariazione(2).Nome1, "ALTRO");
}

TEST_F(ArchivioLuoghiProva, CercaProvincia) {
    archivio_.ApriLocalita();
    EXPECT_EQ(archivio_.CercaProvincia("PD"), "PADOVA");
    EXPECT_EQ(archivio_.CercaProvincia("RM"), "ROMA");  // the first of two wins
    EXPECT_EQ(archivio_.CercaProvincia("R"), "ROMA");   // a beginning is enough
    EXPECT_EQ(archivio_.CercaProvincia(""), std::nullopt);
    EXPECT_EQ(archivio_.CercaProvincia("RMX"), std::nullopt);
    EXPECT_EQ(archivio_.CercaProvincia("MI"), std::nullopt);
}

TEST_F(ArchivioLuoghiProva, SenzaFileDelleProvince) {
    std::filesystem::remove(cartella_ / "nurvex.pv");
    archivio_.ApriLocalita();
    EXPECT_TRUE(archivio_.ElencoSigle().empty());
    EXPECT_EQ(archivio_.CercaProvincia("RM"), std::nullopt);
    EXPECT_EQ(archivio_.NumLocalita(), 4);
}

TEST_F(ArchivioLuoghiProva, RecordParzialeInCodaNonContato) {
    cartella_.AggiungiByte("nurvex.loc", std::string(47, 'Z'));
    archivio_.ApriLocalita();
    EXPECT_EQ(archivio_.NumLocalita(), 4);
    EXPECT_THROW(archivio_.LeggiLocalita(5), ErroreFile);
}

TEST_F(ArchivioLuoghiProva, NumeriFuoriDalFile) {
    EXPECT_THROW(archivio_.LeggiLocalita(1), ErroreFile) << "before ApriLocalita";
    archivio_.ApriLocalita();
    for (int n : {0, -1, 5, 32767}) EXPECT_THROW(archivio_.LeggiLocalita(n), ErroreFile) << n;
    EXPECT_THROW(archivio_.LeggiVariazione(0), ErroreFile);
    EXPECT_THROW(archivio_.LeggiVariazione(3), ErroreFile);
    try {
        archivio_.LeggiLocalita(9);
        FAIL();
    } catch (const ErroreFile& e) {
        EXPECT_EQ(e.NomeFile(), "nurvex.loc");
        EXPECT_NE(std::string(e.what()).find("9"), std::string::npos) << e.what();
    }
}

TEST_F(ArchivioLuoghiProva, FileMancanteFermaIlCaricamentoAQuelPasso) {
    for (const char* nome : {"nurvex.loc", "nurvex.lox", "nurvex.vec"}) {
        CartellaProva altra;
        ScriviArchivio(altra.Percorso(), kLuoghi, kVariazioni, kProvince);
        std::filesystem::remove(altra / nome);
        ArchivioLuoghi a(altra.Percorso());
        try {
            a.ApriLocalita();
            ADD_FAILURE() << nome;
        } catch (const ErroreFile& e) {
            EXPECT_EQ(e.NomeFile(), nome);
        }
        // Nothing after the failing step is loaded.
        EXPECT_TRUE(a.ElencoChiavi().empty()) << nome;
        EXPECT_TRUE(a.ElencoSigle().empty()) << nome;
        EXPECT_EQ(a.NumLocalita(), 0) << nome;
    }
}

TEST_F(ArchivioLuoghiProva, FileAccorciatoDopoLApertura) {
    archivio_.ApriLocalita();
    std::filesystem::resize_file(cartella_ / "nurvex.loc", 2 * TLocalita::Dimensione + 10);
    try {
        archivio_.LeggiLocalita(4);
        FAIL();
    } catch (const ErroreFile& e) {
        EXPECT_EQ(e.NomeFile(), "nurvex.loc");
    }
    std::filesystem::resize_file(cartella_ / "nurvex.vec", 0);
    EXPECT_THROW(archivio_.LeggiVariazione(1), ErroreFile);
}

TEST_F(ArchivioLuoghiProva, FileCorrottoLettoSenzaUscireDaiCampi) {
    // Every byte 0xFF: lengths above capacity, position -1.
    cartella_.ScriviByte("nurvex.loc", std::string(TLocalita::Dimensione * 5, '\xFF'));
    cartella_.ScriviByte("nurvex.lox", std::string(TIndiceLocalita::Dimensione, '\xFF'));
    archivio_.ApriLocalita();
    EXPECT_EQ(archivio_.ElencoChiavi(), (std::vector<std::string>{std::string(5, '\xFF')}));
    EXPECT_EQ(archivio_.ElencoPosizioni(), (std::vector<int>{-1}));
    const TLocalita r = archivio_.LeggiLocalita(5);
    EXPECT_EQ(r.Nome.size(), 35u);
    EXPECT_EQ(r.Provincia.size(), 2u);
    // Five characters are accepted from the index alone; six read record -1.
    EXPECT_EQ(archivio_.CercaLocalita(std::string(5, '\xFF')).Inizio, -1);
    EXPECT_THROW(archivio_.CercaLocalita(std::string(6, '\xFF')), ErroreFile);
}

TEST_F(ArchivioLuoghiProva, CartellaAlPostoDelFile) {
    std::filesystem::remove(cartella_ / "nurvex.vec");
    std::filesystem::create_directory(cartella_ / "nurvex.vec");
    EXPECT_THROW(archivio_.ApriLocalita(), ErroreFile);
}

}  // namespace
