#include <gtest/gtest.h>

#include <string>

#include "engine/Predicati.h"
#include "engine/Tabelle.h"

using namespace brevando::motore;

// The expected texts and the tables of cases below are laid out by hand, a case a line.
// clang-format off

namespace {

struct Caso {
    const char* testo;
    bool ammessi;
    bool dueLettere;
};

TEST(Predicati, CognomiENomi) {
    const Caso casi[] = {
        {"", true, false},
        {"A'", true, false},
        {"D'A", true, true},
        {"ROSSI", true, true},
        {"DE LUCA", true, true},
        {"rossi", false, false},
        {"ROSSI2", false, true},
        {"ROSSI-BIANCHI", false, true},
        {"S.MARIA", false, true},
        {"1X2Y", false, true},
        {"\xC7\xD1", true, true},        // Ç Ñ
        {"\xC6", false, false},          // Æ in no table
        {"\xD8X", false, false},         // Ø
        {"\xDDX", false, false},         // Ý
        {" ' ", true, false},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(CaratteriAmmessi(c.testo), c.ammessi) << c.testo;
        EXPECT_EQ(AlmenoDueLettere(c.testo), c.dueLettere) << c.testo;
    }
}

// Names of capitals are answered eight characters at a time, the rest one by one: a
// byte of any kind at any place of a text of any length gets the answer that the
// table of allowed characters gives.
TEST(Predicati, OgniByteInOgniPosto) {
    const auto ammesso = [](char c) { return Ammessi.find(c) != std::string_view::npos; };
    for (std::size_t n = 0; n <= 19; ++n) {
        for (const char diverso :
             {'@', '[', '`', '{', 'a', 'z', '1', ' ', '\'', '\xC8', '\xC6', '\x80', '\xDA', '\0'}) {
            for (std::size_t posto = 0; posto <= n; ++posto) {  // posto == n: none
                std::string testo;
                for (std::size_t i = 0; i < n; ++i) testo += static_cast<char>('A' + (i * 7) % 26);
                if (posto < n)
                    testo[posto] = diverso;
                bool ammessi = true;
                std::size_t lettere = 0;
                for (const char c : testo) {
                    ammessi = ammessi && ammesso(c);
                    lettere += ammesso(c) && c != ' ' && c != '\'';
                }
                EXPECT_EQ(CaratteriAmmessi(testo), ammessi) << testo;
                EXPECT_EQ(AlmenoDueLettere(testo), lettere >= 2) << testo;
            }
        }
    }
}

TEST(Predicati, SoloCifre) {
    EXPECT_TRUE(SoloCifre(""));
    EXPECT_TRUE(SoloCifre("0123456789"));
    EXPECT_FALSE(SoloCifre("1 2"));
    EXPECT_FALSE(SoloCifre("O1"));
    EXPECT_FALSE(SoloCifre("/"));
    EXPECT_FALSE(SoloCifre(":"));
}

}  // namespace
// clang-format on
