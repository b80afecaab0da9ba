// The texts at the edge of the command line (cli/src/Testo.h).

#include <gtest/gtest.h>

#include <string>

#include "Testo.h"

namespace {

// Capitals go eight ASCII bytes at a time: every byte, wherever it falls, comes out
// as it does on its own, and the neighbours of the small letters stay as they are.
TEST(Testo, MaiuscoleInOgniPuntoDeiGruppiDiOtto) {
    std::string byte;
    for (int b = 1; b < 256; ++b) byte += static_cast<char>(b);
    for (std::size_t k = 0; k < 8; ++k) {
        std::string testo = std::string(k, 'q') + byte;
        std::string atteso;
        for (const char c : testo) {
            std::string uno(1, c);
            Maiuscole(uno);
            atteso += uno;
        }
        Maiuscole(testo);
        EXPECT_EQ(testo, atteso) << k;
    }
    std::string ascii = "`az{@AZ[ mario rossi";
    Maiuscole(ascii);
    EXPECT_EQ(ascii, "`AZ{@AZ[ MARIO ROSSI");
    std::string alti = "citt\xE0 \xFF\xF7\x9A\x9C\x9E";  // à ÿ ÷ š œ ž
    Maiuscole(alti);
    EXPECT_EQ(alti, "CITT\xC0 \x9F\xF7\x8A\x8C\x8E");
}

// Short texts go in two overlapping pieces, longer ones end with a group that overlaps
// the one before: a letter to turn, a byte that is not ASCII or a character to convert
// comes out right at every place of a text of every length up to three groups.
TEST(Testo, TestiDiOgniLunghezza) {
    const char pezzi[] = {'a', 'z', '`', '{', 'A', '\xE0', '\xFF', '\xF7', '\x9A', '\x80'};
    for (std::size_t n = 1; n <= 20; ++n) {
        for (std::size_t k = 0; k < n; ++k) {
            for (const char pezzo : pezzi) {
                std::string uno(1, pezzo);
                Maiuscole(uno);
                std::string testo = std::string(k, 'm') + pezzo + std::string(n - 1 - k, 'q');
                Maiuscole(testo);
                EXPECT_EQ(testo, std::string(k, 'M') + uno + std::string(n - 1 - k, 'Q'))
                    << n << " " << k << " " << static_cast<int>(pezzo);
            }
            // The same in one pass, for the fields of a batch.
            for (const char pezzo : {'a', 'z', '`', '{', 'A', '~', '\x7F'}) {
                const std::string testo = std::string(k, 'm') + pezzo + std::string(n - 1 - k, 'q');
                std::string atteso = testo;
                Maiuscole(atteso);
                std::string maiuscole = "prima, pi\xF9 lungo di ogni testo provato qui";
                InMaiuscole(testo, maiuscole);
                EXPECT_EQ(maiuscole, atteso) << n << " " << k << " " << pezzo;
            }
            std::string maiuscole = "prima";
            InMaiuscole(std::string(k, 'm') + "\xC3\xA0" + std::string(n - 1 - k, 'q'), maiuscole);
            EXPECT_EQ(maiuscole, std::string(k, 'M') + "\xC0" + std::string(n - 1 - k, 'Q'));
            std::string w1252 = "prima";
            InWindows1252(std::string(k, 'm') + "\xC3\xA0" + std::string(n - 1 - k, 'q'), w1252);
            EXPECT_EQ(w1252, std::string(k, 'm') + "\xE0" + std::string(n - 1 - k, 'q'));
            InWindows1252(std::string(n, 'x'), w1252);
            EXPECT_EQ(w1252, std::string(n, 'x'));
        }
    }
}

// The conversions reuse the caller's string: one replaces it, the other appends.
TEST(Testo, ConversioniNellaStringaDelChiamante) {
    std::string w1252 = "un testo di prima, pi\xF9 lungo";
    InWindows1252("citt\xC3\xA0", w1252);
    EXPECT_EQ(w1252, "citt\xE0");
    InWindows1252("", w1252);
    EXPECT_EQ(w1252, "");
    std::string utf8 = "gi\xC3\xA0 ";
    AggiungiUtf8(utf8, "\xE8 \x80");
    EXPECT_EQ(utf8, "gi\xC3\xA0 \xC3\xA8 \xE2\x82\xAC");
}

}  // namespace
