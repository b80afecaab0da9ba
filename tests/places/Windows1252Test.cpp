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

}  // namespace
