// The texts at the edge of the command line (cli/src/Testo.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Testo.h"
#include "TestoBreve.h"
#include "places/Maiuscole.h"

using namespace brevando::luoghi;
using namespace brevando::cli;

namespace {

// Short texts go in two overlapping pieces, longer ones end with a group that overlaps
// the one before: a letter to turn, a byte that is not ASCII or a character to convert
// comes out right at every place of a text of every length up to three groups.
TEST(Testo, TestiDiOgniLunghezza) {
    const char pezzi[] = {'a', 'z', '`', '{', 'A', '\xE0', '\xFF', '\xF7', '\x9A', '\x80'};
    for (std::size_t n = 1; n <= 20; ++n) {
        for (std::size_t k = 0; k < n; ++k) {
            for (const char pezzo : pezzi) {
                std::string uno(1, pezzo);
                MaiuscoleWindows1252(uno);
                std::string testo = std::string(k, 'm') + pezzo + std::string(n - 1 - k, 'q');
                MaiuscoleWindows1252(testo);
                EXPECT_EQ(testo, std::string(k, 'M') + uno + std::string(n - 1 - k, 'Q'))
                    << n << " " << k << " " << static_cast<int>(pezzo);
            }
            // The same in one pass, for the fields of a batch.
            for (const char pezzo : {'a', 'z', '`', '{', 'A', '~', '\x7F'}) {
                const std::string testo = std::string(k, 'm') + pezzo + std::string(n - 1 - k, 'q');
                std::string atteso = testo;
                MaiuscoleWindows1252(atteso);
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

// Both steps in one: a text of ASCII bytes goes eight at a time, anything else by the
// two steps; either way the result is theirs, at every place of every length, in a
// string that held a longer text before.
TEST(Testo, InMaiuscoleComeIDuePassi) {
    const std::string pezzi[] = {"a",    "Z",   "`", "{", "/", "\xC3\xA0", "\xE2\x82\xAC",
                                 "\x80", "\xC3"};
    std::string out(40, '#');
    for (std::size_t n = 0; n <= 20; ++n) {
        for (std::size_t k = 0; k <= n; ++k) {
            for (const std::string& pezzo : pezzi) {
                const std::string utf8 = std::string(k, 'r') + pezzo + std::string(n - k, 'x');
                std::string atteso;
                InWindows1252(utf8, atteso);
                MaiuscoleWindows1252(atteso);
                InMaiuscole(utf8, out);
                EXPECT_EQ(out, atteso) << utf8;
            }
        }
    }
    InMaiuscole("rssmra70a01h501s", out);
    EXPECT_EQ(out, "RSSMRA70A01H501S");
    InMaiuscole("citt\xC3\xA0 di forl\xC3\xAC", out);
    EXPECT_EQ(out, "CITT\xC0 DI FORL\xCC");
}

TEST(Testo, SoloAscii) {
    for (std::size_t n = 0; n <= 20; ++n) {
        EXPECT_TRUE(SoloAscii(std::string(n, '\x7F'))) << n;
        for (std::size_t k = 0; k < n; ++k) {
            std::string testo(n, 'a');
            testo[k] = '\x80';
            EXPECT_FALSE(SoloAscii(testo)) << n << " " << k;
            testo[k] = '\xFF';
            EXPECT_FALSE(SoloAscii(testo)) << n << " " << k;
        }
    }
    // Only the bytes of the view count, not those next to it.
    const std::string accanto = "ROMA\xCC";
    EXPECT_TRUE(SoloAscii(std::string_view(accanto).substr(0, 4)));
}

// A short text held in place: its copy and its end, and no text beyond its room.
TEST(Testo, TestoBreve) {
    TestoBreve<8> t;
    EXPECT_EQ(t.Vista(), "");
    t.Assegna("01/01/70");
    EXPECT_EQ(t.Vista(), "01/01/70");
    t.Assegna("M");
    EXPECT_EQ(t.Vista(), "M");
    EXPECT_THROW(t.Assegna("012345678"), std::length_error);
    EXPECT_EQ(t.Vista(), "M");
    char out[16];
    std::memset(out, '#', sizeof out);
    char* fine = t.CopiaIn(out);
    EXPECT_EQ(fine, out + 1);
    EXPECT_EQ(std::string_view(out, 1), "M");
    EXPECT_EQ(out[8], '#');  // never more than its room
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
