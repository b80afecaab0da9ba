#include "places/NomiSimili.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace brevando::luoghi;

namespace {

// Windows-1252: 0xC0 A grave, 0xC8 E grave, 0xC9 E acute, 0xCC I grave, 0xD2 O grave,
// 0xD9 U grave, 0xC7 C cedilla.
TEST(NomiSimili, FormaPiana) {
    const struct {
        const char* testo;
        const char* piana;
    } casi[] = {
        {"ROMA", "ROMA"},
        {"CANT\xD9", "CANTu"},
        {"CANTU'", "CANTu"},
        {"FORL\xCC", "FORLi"},
        {"SAN DON\xC0 DI PIAVE", "SAN DONa DI PIAVE"},
        {"SAN DONA' DI PIAVE", "SAN DONa DI PIAVE"},
        {"SANT'ANGELO", "SANT ANGELO"},
        {"SANT ANGELO", "SANT ANGELO"},
        {"SANT - ' ANGELO", "SANT ANGELO"},
        {"CA' D'ANDREA", "Ca D ANDREA"},
        {"CA'-D'ANDREA", "Ca D ANDREA"},
        {"GUINEA-BISSAU", "GUINEA BISSAU"},
        {"\xC8\xC9\xD2\xC7", "eeoC"},
        {"\xD9'", "u"},
        {"SANT'", "SANT "},
        {"'A", " A"},
        {"''", " "},
        {"", ""},
    };
    for (const auto& c : casi) EXPECT_EQ(FormaPiana(c.testo), c.piana) << c.testo;
}

TEST(NomiSimili, UnInizioResta) {
    // The plain form of each beginning begins the plain form of the whole, the accent
    // mark of its last letter aside.
    const std::string nome = "SANT'ANGELO A CUPOLO - CA' D\xC0";
    const std::string intera = FormaPiana(nome);
    for (std::size_t n = 1; n <= nome.size(); ++n) {
        EXPECT_TRUE(
            CominciaSimilePiano(intera, FormaPiana(nome.substr(0, n)), Confronto::SenzaAccenti))
            << n;
    }
}

TEST(NomiSimili, CominciaSimile) {
    const struct {
        const char* nome;
        const char* testo;
        bool conAccenti;  // with the text's accents
        bool senzaAccenti;
    } casi[] = {
        {"CANT\xD9", "CANTU", true, true},
        {"CANT\xD9", "CANTU'", true, true},
        {"CANT\xD9", "CANT", true, true},
        {"CANT\xD9", "CANTUX", false, false},
        {"FORLIMPOPOLI", "FORLI'", false, true},
        {"FORLIMPOPOLI", "FORL\xCC", false, true},
        {"FORL\xCC", "FORLI'", true, true},
        {"SAN DON\xC0 DI PIAVE", "SAN DONA DI", true, true},
        {"SANT'ANGELO A CUPOLO", "SANT ANGELO A", true, true},
        {"SANTA MARIA", "SANT ", false, false},
        {"ROMA", "ROMA ", false, false},
        {"ROMA", "", false, false},
    };
    for (const auto& c : casi) {
        const std::string testo = FormaPiana(c.testo);
        EXPECT_EQ(CominciaSimile(c.nome, testo, Confronto::AccentiDelTesto), c.conAccenti)
            << c.nome << " / " << c.testo;
        EXPECT_EQ(CominciaSimile(c.nome, testo, Confronto::SenzaAccenti), c.senzaAccenti)
            << c.nome << " / " << c.testo;
    }
}

}  // namespace
