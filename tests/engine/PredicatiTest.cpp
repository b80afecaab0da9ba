#include <gtest/gtest.h>

#include "engine/Predicati.h"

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

TEST(Predicati, SoloCifre) {
    EXPECT_TRUE(SoloCifre(""));
    EXPECT_TRUE(SoloCifre("0123456789"));
    EXPECT_FALSE(SoloCifre("1 2"));
    EXPECT_FALSE(SoloCifre("O1"));
    EXPECT_FALSE(SoloCifre("/"));
    EXPECT_FALSE(SoloCifre(":"));
}

}  // namespace
