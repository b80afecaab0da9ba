#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "../places/CartellaProva.h"
#include "tools/ScritturaAlPosto.h"

namespace fs = std::filesystem;

namespace {

// Every entry of a folder (hidden ones too) with its content.
std::map<std::string, std::string> Contenuto(const fs::path& cartella) {
    std::map<std::string, std::string> voci;
    for (const fs::directory_entry& voce : fs::directory_iterator(cartella)) {
        std::ostringstream testo;
        if (voce.is_regular_file())
            testo << std::ifstream(voce.path(), std::ios::binary).rdbuf();
        voci[voce.path().filename().string()] = testo.str();
    }
    return voci;
}

void Scrivi(const fs::path& file, const std::string& testo) {
    std::ofstream(file, std::ios::binary) << testo;
}

class ScritturaAlPosto : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(dati_);
        Scrivi(dati_ / "nurvex.loc", "vecchio");
        Scrivi(dati_ / "brevando", "programma");
    }
    CartellaProva radice_;
    const fs::path dati_ = radice_ / "dati";
};

TEST_F(ScritturaAlPosto, SostituisceIFileScrittiETieneGliAltri) {
    ScriviAlPosto(dati_, [](const fs::path& cartella) {
        EXPECT_NE(cartella, fs::path());
        EXPECT_TRUE(fs::is_empty(cartella));
        Scrivi(cartella / "nurvex.loc", "nuovo");
        Scrivi(cartella / "nurvex.per", "aggiunto");
    });
    EXPECT_EQ(Contenuto(dati_),
              (std::map<std::string, std::string>{
                  {"brevando", "programma"}, {"nurvex.loc", "nuovo"}, {"nurvex.per", "aggiunto"}}));
    EXPECT_EQ(Contenuto(radice_.Percorso()).size(), 1u) << "the temporary folder is gone";
}

TEST_F(ScritturaAlPosto, UnErroreLasciaTuttoComEra) {
    const auto prima = Contenuto(dati_);
    EXPECT_THROW(ScriviAlPosto(dati_,
                               [](const fs::path& cartella) {
                                   Scrivi(cartella / "nurvex.loc", "a mezzo");
                                   throw std::runtime_error("tabella malformata");
                               }),
                 std::runtime_error);
    EXPECT_EQ(Contenuto(dati_), prima);
    EXPECT_EQ(Contenuto(radice_.Percorso()).size(), 1u);
}

TEST_F(ScritturaAlPosto, CartellaNuovaConLaBarraFinale) {
    const fs::path nuova = radice_ / "nuova";
    ScriviAlPosto(nuova.string() + "/",
                  [](const fs::path& cartella) { Scrivi(cartella / "nurvex.loc", "nuovo"); });
    EXPECT_EQ(Contenuto(nuova), (std::map<std::string, std::string>{{"nurvex.loc", "nuovo"}}));
    // The permissions of any new folder, so that the program's users can read
    // an installed one.
    EXPECT_EQ(fs::status(nuova).permissions(), fs::status(dati_).permissions());
    EXPECT_EQ(Contenuto(radice_.Percorso()).size(), 2u);
}

TEST_F(ScritturaAlPosto, UnFileAlPostoDellaCartella) {
    bool chiamata = false;
    EXPECT_THROW(ScriviAlPosto(dati_ / "brevando", [&](const fs::path&) { chiamata = true; }),
                 std::runtime_error);
    EXPECT_FALSE(chiamata);
    EXPECT_EQ(Contenuto(dati_).at("brevando"), "programma");
}

}  // namespace
