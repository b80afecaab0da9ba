#include <gtest/gtest.h>

#include <string>

#include "engine/Calcolo.h"
#include "engine/Tabelle.h"

using namespace brevando::motore;

// The expected texts and the tables of cases below are laid out by hand, a case a line.
// clang-format off

namespace {

struct Esempio {
    const char* cognome;
    const char* nome;
    const char* luogo;
    const char* anno;
    const char* mese;
    const char* giorno;
    int scarto;
    const char* atteso;
};

// Worked examples; accented letters are Windows-1252 bytes.
const Esempio kEsempi[] = {
    {"ROSSI", "MARIO", "H501", "70", "01", "01", 0, "RSSMRA70A01H501S"},
    {"DE LUCA", "MARIA", "H501", "85", "12", "05", 40, "DLCMRA85T45H501O"},
    {"D'ANGELO", "FRANCESCO", "F205", "99", "07", "31", 0, "DNGFNC99L31F205S"},
    {"F\xD2", "\xC8VA", "L219", "00", "02", "29", 40, "FOXVEA00B69L219S"},
};

TEST(CalcolaCodice, EsempiPubblicati) {
    for (const auto& e : kEsempi) {
        EXPECT_EQ(CalcolaCodice(e.cognome, e.nome, e.luogo, e.anno, e.mese, e.giorno, e.scarto),
                  e.atteso)
            << e.cognome << " " << e.nome;
    }
}

TEST(CalcolaCodice, GruppiDelleLettere) {
    EXPECT_EQ(GruppoCognome("\xC7" "ELIK"), "CLK");  // Ç is a consonant folding to C
    EXPECT_EQ(GruppoNome("CARLO"), "CRL");             // three consonants: all, in order
    EXPECT_EQ(GruppoNome("FRANCESCO"), "FNC");         // 1st, 3rd and 4th of six
    EXPECT_EQ(GruppoCognome("FO"), "FOX");
    EXPECT_EQ(GruppoNome("\xD1" "O\xD1O"), "NNO");     // Ñ consonant, folds to N
    EXPECT_EQ(GruppoCognome("\xC0" "\xC8"), "AEX");    // accented vowels stay vowels
}

// Names are split in blocks of 64 characters: letters found on both sides of a block's
// end, and in a later block only, keep their order.
TEST(CalcolaCodice, NomiPiuLunghiDiUnBlocco) {
    const std::string blanks(63, ' ');
    const struct {
        std::string testo;
        const char* cognome;
        const char* nome;
    } casi[] = {
        {blanks + "BRNDA", "BRN", "BND"},                  // all letters past the first block
        {std::string(62, 'A') + "BCDE", "BCD", "BCD"},     // vowels then consonants across it
        {"M" + blanks + "RCO", "MRC", "MRC"},              // first consonant before, rest after
        {"LUCA" + std::string(200, '\''), "LCU", "LCU"},  // nothing but apostrophes after
        {"MARCO" + blanks + "GIOVANNI", "MRC", "MCG"},     // a fourth consonant in block two
        {std::string(130, ' ') + "O", "OXX", "OXX"},       // one vowel in the third block
    };
    for (const auto& c : casi) {
        EXPECT_EQ(GruppoCognome(c.testo), c.cognome) << c.testo;
        EXPECT_EQ(GruppoNome(c.testo), c.nome) << c.testo;
    }
}

TEST(CalcolaCodice, GruppoDelGiorno) {
    const struct {
        const char* giorno;
        int scarto;
        const char* gruppo;
    } casi[] = {{"09", 0, "09"}, {"09", 40, "49"}, {"05", 40, "45"}, {"31", 40, "71"}, {" 9", 0, "09"}};
    for (const auto& c : casi) {
        EXPECT_EQ(CalcolaCodice("ROSSI", "MARIO", "H501", "70", "01", c.giorno, c.scarto).substr(9, 2),
                  c.gruppo)
            << c.giorno;
    }
}

TEST(CalcolaCodice, InputFuoriRegolaNonEsceDaiLimiti) {
    EXPECT_EQ(CalcolaCodice("", "", "", "", "", "", 0).size(), 10u);
    EXPECT_EQ(CalcolaCodice("A", "B", "H501", "70", "13", "99", 40).size(), 17u);
    EXPECT_EQ(CarattereControllo(""), 'A');
    EXPECT_EQ(CarattereControllo("\xFF\x80"), 'A');
}

TEST(CarattereControllo, ConQuindiciOSediciCaratteriEUguale) {
    // Property over a spread of well-formed codes: the 16th character is ignored.
    const std::string lettere(Alfabeto);
    for (int seme = 0; seme < 2000; ++seme) {
        std::string codice;
        unsigned x = static_cast<unsigned>(seme) * 2654435761u + 12345u;
        for (int i = 0; i < 16; ++i) {
            x = x * 1103515245u + 12345u;
            codice += lettere[(x >> 16) % lettere.size()];
        }
        EXPECT_EQ(CarattereControllo(codice), CarattereControllo(codice.substr(0, 15))) << codice;
    }
}

TEST(Tabelle, ValoriDelleTabelle) {
    EXPECT_EQ(ValoriDispari[Posizione(Alfabeto, 'A') - 1], 1);
    EXPECT_EQ(ValoriDispari[Posizione(Alfabeto, '0') - 1], 1);
    EXPECT_EQ(ValoriDispari[Posizione(Alfabeto, 'M') - 1], 18);
    EXPECT_EQ(ValoriDispari[Posizione(Alfabeto, 'Z') - 1], 23);
    EXPECT_EQ(ValoriDispari[Posizione(Alfabeto, '9') - 1], 21);
    EXPECT_EQ(ValoriPari[Posizione(Alfabeto, 'Z') - 1], 25);
    EXPECT_EQ(ValoriPari[Posizione(Alfabeto, '9') - 1], 9);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ValoriDispari[26 + i], ValoriDispari[i]);
}

// The check character against the sum as the rules print it, written out here with
// its own tables: the characters in odd places (first, third, ...) by the table of
// odd values, those in even places by their rank (digits 0-9, letters A-Z as 0-25),
// the letter of the sum modulo 26. Over a few codes and thousands of made-up ones.
char CarattereDaManuale(std::string_view quindici) {
    const std::string_view caratteri = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const int dispari[36] = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21,   // 0-9
                             1, 0, 5, 7, 9, 13, 15, 17, 19, 21,   // A-J
                             2, 4, 18, 20, 11, 3, 6, 8, 12, 14,   // K-T
                             16, 10, 22, 25, 24, 23};             // U-Z
    int somma = 0;
    for (std::size_t i = 0; i < 15; ++i) {
        const auto k = caratteri.find(quindici[i]);
        const int rango = k < 10 ? static_cast<int>(k) : static_cast<int>(k) - 10;
        somma += i % 2 == 0 ? dispari[k] : rango;
    }
    return static_cast<char>('A' + somma % 26);
}

TEST(CarattereControllo, ComeLaSommaDelManuale) {
    for (const std::string codice : {"RSSMRA70A01H501S", "BNCLRA85T48F205K", "VRDGPP13R10B293M"})
        EXPECT_EQ(CarattereControllo(codice), CarattereDaManuale(codice)) << codice;
    const std::string_view caratteri = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    uint32_t stato = 12345;
    for (int n = 0; n < 5000; ++n) {
        std::string quindici;
        for (int i = 0; i < 15; ++i) {
            stato = stato * 1664525u + 1013904223u;
            quindici += caratteri[(stato >> 16) % caratteri.size()];
        }
        ASSERT_EQ(CarattereControllo(quindici), CarattereDaManuale(quindici)) << quindici;
    }
}

}  // namespace
// clang-format on
