#include <gtest/gtest.h>

#include <string>

#include "places/Maiuscole.h"

using namespace brevando::luoghi;

namespace {

// The small letters of Windows-1252 and their capitals; every other byte stays.
const std::string kPiccole =
    "abcdefghijklmnopqrstuvwxyz"
    "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF"
    "\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF8\xF9\xFA\xFB\xFC\xFD\xFE"
    "\x9A\x9C\x9E\xFF";
const std::string kGrandi =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"
    "\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD8\xD9\xDA\xDB\xDC\xDD\xDE"
    "\x8A\x8C\x8E\x9F";

char Maiuscola(char c) {
    const std::size_t i = kPiccole.find(c);
    return i == std::string::npos ? c : kGrandi[i];
}

std::string Attese(std::string testo) {
    for (char& c : testo) c = Maiuscola(c);
    return testo;
}

TEST(Maiuscole, OgniByte) {
    ASSERT_EQ(kPiccole.size(), kGrandi.size());
    for (int b = 0; b < 256; ++b) {
        std::string uno(1, static_cast<char>(b));
        MaiuscoleWindows1252(uno);
        EXPECT_EQ(uno, std::string(1, Maiuscola(static_cast<char>(b)))) << b;
    }
}

// Texts go eight ASCII bytes at a time, in two overlapping pieces when shorter, the
// last group overlapping the one before: a letter to turn, a neighbour of the small
// letters ('`', '{', '@', '['), or a byte that is not ASCII comes out right at every
// place of a text of every length up to three groups, in place and copied.
TEST(Maiuscole, OgniPostoDiTestiDiOgniLunghezza) {
    const char pezzi[] = {'a',    'z',    '`',    '{',    '@',    '[',   'A',
                          '\x7F', '\xE0', '\xFF', '\xF7', '\x9A', '\x80'};
    for (std::size_t n = 1; n <= 25; ++n) {
        for (std::size_t k = 0; k < n; ++k) {
            for (const char pezzo : pezzi) {
                const std::string testo = std::string(k, 'm') + pezzo + std::string(n - 1 - k, 'q');
                std::string maiuscole = testo;
                MaiuscoleWindows1252(maiuscole);
                EXPECT_EQ(maiuscole, Attese(testo)) << n << " " << k << " " << int{pezzo};

                std::string copia(n, '#');
                const bool ascii = (static_cast<unsigned char>(pezzo) & 0x80) == 0;
                EXPECT_EQ(CopiaMaiuscoleAscii(testo, copia.data()), ascii) << n << " " << k;
                if (ascii) {
                    EXPECT_EQ(copia, Attese(testo)) << n << " " << k << " " << int{pezzo};
                }
            }
        }
    }
    std::string vuoto;
    MaiuscoleWindows1252(vuoto);
    EXPECT_EQ(vuoto, "");
    EXPECT_TRUE(CopiaMaiuscoleAscii("", nullptr));
}

}  // namespace
