#include <gtest/gtest.h>

#include "places/Windows1252.h"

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

}  // namespace
