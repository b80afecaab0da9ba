#include <gtest/gtest.h>

#include <string>

#include "places/Windows1252.h"

using namespace brevando::luoghi;

namespace {

TEST(Windows1252, AndataERitorno) {
    const struct {
        const char* utf8;
        const char* w1252;
    } casi[] = {
        {"ROMA", "ROMA"},
        {"CANT\xC3\x99", "CANT\xD9"},                        // Ù
        {"\xC3\xA8 stato", "\xE8 stato"},                    // è
        {"\xE2\x82\xAC \xC5\xA0\xC5\xBD", "\x80 \x8A\x8E"},  // € Š Ž
        {"WEINSTRA\xC3\x9F"
         "E",
         "WEINSTRA\xDF"
         "E"},  // ß
    };
    for (const auto& c : casi) {
        EXPECT_EQ(Windows1252DaUtf8(c.utf8), c.w1252) << c.utf8;
        EXPECT_EQ(Utf8DaWindows1252(c.w1252), c.utf8) << c.utf8;
    }
}

TEST(Windows1252, LettereSenzaFormaWindows1252) {
    const char* soci =
        "SO\xC4\x8C"
        "I";  // Č has no Windows-1252 form
    EXPECT_EQ(Windows1252DaUtf8(soci), std::nullopt);
    EXPECT_EQ(Windows1252DaUtf8(soci, true), "SO?I");
    EXPECT_EQ(Windows1252DaUtf8("\xC3"), std::nullopt) << "a sequence cut short";
}

TEST(Windows1252, SequenzeMalformateRifiutate) {
    // The Unicode standard's examples of ill-formed UTF-8 (overlong forms,
    // surrogates, values above U+10FFFF, truncated sequences): each maximal subpart
    // becomes one replacement, here '?'.
    const struct {
        const char* utf8;
        const char* sostituito;
    } casi[] = {
        {"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64", "a???b?c??d"},
        {"\xC0\xAF\xE0\x80\xBF\xF0\x81\x82\x41", "????????A"},
        {"\xED\xA0\x80\xED\xBF\xBF\xED\xAF\x41", "????????A"},
        {"\xF4\x91\x92\x93\xFF\x41\x80\xBF\x42", "?????A??B"},
        {"\xE1\x80\xE2\xF0\x91\x92\xF1\xBF\x41", "????A"},
        // An overlong S after a code cut to fifteen characters.
        {"RSSMRA70A01H501\xC1\x93", "RSSMRA70A01H501??"},
        {"\xF4\x90\x80\x80|\xF5\x80", "????|??"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(Windows1252DaUtf8(c.utf8, true), c.sostituito) << c.sostituito;
        EXPECT_EQ(Windows1252DaUtf8(c.utf8), std::nullopt) << c.sostituito;
    }
    // The edges of the well-formed ranges still decode (U+0080, U+07FF, U+0800,
    // U+D7FF, U+E000, U+10000, U+10FFFF), even though Windows-1252 has none of them.
    for (const char* valido : {"\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80", "\xED\x9F\xBF",
                               "\xEE\x80\x80", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF"}) {
        EXPECT_EQ(Windows1252DaUtf8(std::string(valido) + "A", true), "?A");
    }
    EXPECT_EQ(Windows1252DaUtf8("\xC2\x81"), "\x81") << "an undefined byte passes through";
}

// ASCII runs are taken eight bytes at a time: a character outside ASCII, or a broken
// sequence, comes out the same wherever it falls against those groups, also when it
// straddles two of them.
TEST(Windows1252, CaratteriInOgniPuntoDeiGruppiDiOtto) {
    const struct {
        const char* utf8;
        const char* w1252;
        bool valido;
    } sequenze[] = {
        {"\xC3\xA8", "\xE8", true},      // è
        {"\xE2\x82\xAC", "\x80", true},  // €
        {"\xC3", "?", false},            // cut short by the ASCII that follows
        {"\xE2\x82", "?", false},        // one replacement for the maximal subpart
        {"\xC4\x8C", "?", false},        // Č has no Windows-1252 form
    };
    for (std::size_t k = 0; k <= 17; ++k) {
        const std::string prima(k, 'a');
        const std::string dopo(17 - k, 'z');
        for (const auto& s : sequenze) {
            const std::string utf8 = prima + s.utf8 + dopo;
            const std::string w1252 = prima + s.w1252 + dopo;
            EXPECT_EQ(Windows1252DaUtf8(utf8, true), w1252) << k << " " << s.w1252;
            EXPECT_EQ(Windows1252DaUtf8(utf8).has_value(), s.valido) << k << " " << s.w1252;
            std::string out = "gi\xE0 ";
            AggiungiWindows1252(out, utf8);
            EXPECT_EQ(out, "gi\xE0 " + w1252) << k << " " << s.w1252;
        }
        EXPECT_EQ(Utf8DaWindows1252(prima + "\xE8\x80" + dopo),
                  prima + "\xC3\xA8\xE2\x82\xAC" + dopo)
            << k;
    }
    // Every byte three bytes long in UTF-8: the room the writers are promised is used whole.
    std::string euro;
    for (int i = 0; i < 17; ++i) euro += "\xE2\x82\xAC";
    EXPECT_EQ(Utf8DaWindows1252(std::string(17, '\x80')), euro);
}

// Texts of every length up to past two groups: equal, differing in one byte at any
// place (also by the high bit alone, and by a blank where padding would be), or one
// byte longer; views cut from longer texts compare only their own bytes.
TEST(Gruppi, StessoTesto) {
    for (std::size_t n = 0; n <= 20; ++n) {
        std::string a;
        for (std::size_t i = 0; i < n; ++i) a += static_cast<char>('A' + (i * 5) % 26);
        EXPECT_TRUE(gruppi::StessoTesto(a, std::string(a))) << n;
        EXPECT_FALSE(gruppi::StessoTesto(a, a + "A")) << n;
        EXPECT_FALSE(gruppi::StessoTesto(a + " ", a)) << n;
        for (std::size_t k = 0; k < n; ++k) {
            for (const char diverso : {'B', '\x80', ' ', '\0'}) {
                std::string b = a;
                b[k] = diverso == '\x80' ? static_cast<char>(a[k] | 0x80) : diverso;
                if (b[k] != a[k]) {
                    EXPECT_FALSE(gruppi::StessoTesto(a, b)) << n << " " << k;
                }
            }
        }
        const std::string piuLungo = a + "XYZ";
        EXPECT_TRUE(gruppi::StessoTesto(std::string_view(piuLungo).substr(0, n), a)) << n;
    }
}

}  // namespace
