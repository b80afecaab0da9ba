/*
 * Checks the notes NotaVariazione composes from a place's name, province, a one-letter type and
 * the TVariazione of the places that received it, in Windows-1252 with lines broken by "\r". Each
 * case compares the whole text, so the wording, the order of the lines and the brackets around
 * provinces are all fixed here. The two optional codes name the place and a receiver that shares
 * its name and province.
 */
#include <gtest/gtest.h>

#include "places/NotaVariazione.h"

using namespace brevando::luoghi;

namespace {

TEST(NotaVariazione, TestiPerOgniTipo) {
    // Fields go name then province, four pairs. In a partial merger the second pair is written
    // even when empty (soloPrimo gives " ()"), while a third or fourth pair whose name is empty is
    // left out.
    const TVariazione v{"UNO", "AA", "DUE", "BB", "TRE", "CC", "QUATTRO", "DD"};
    const TVariazione senzaTerzo{"UNO", "AA", "DUE", "BB", "", "CC", "QUATTRO", "DD"};
    const TVariazione soloPrimo{"UNO", "AA", "", "", "", "", "", ""};
    const TVariazione vuota{"", "AA", "", "", "", "", "", ""};
    const struct {
        const char* tipo;
        const TVariazione* v;
        const char* atteso;
    } casi[] = {
        {"A", &v, "LUOGO (PR)\r\xE8 stato aggregato a\rUNO (AA)"},
        {"P", &v,
         "LUOGO (PR)\r\xE8 stato aggregato parzialmente a\rUNO (AA)\rDUE (BB)\rTRE (CC)\r"
         "QUATTRO (DD)"},
        {"P", &senzaTerzo,
         "LUOGO (PR)\r\xE8 stato aggregato parzialmente a\rUNO (AA)\rDUE (BB)\rQUATTRO (DD)"},
        {"P", &soloPrimo, "LUOGO (PR)\r\xE8 stato aggregato parzialmente a\rUNO (AA)\r ()"},
        {"O", &v, "LUOGO (PR)\rha cambiato denominazione in\rUNO (AA)"},
        {"C", &v, "LUOGO\rha cambiato provincia\rda PR a AA"},
        {"V", &v, "LUOGO (PR)\rvedi\rUNO (AA)"},
        {"", &v, "LUOGO (PR)\rvedi\rUNO (AA)"},
        {"a", &v, "LUOGO (PR)\rvedi\rUNO (AA)"},
        {"AA", &v, "LUOGO (PR)\rvedi\rUNO (AA)"},
        {"A", &vuota, "LUOGO (PR)\r\xE8 stato aggregato a\r (AA)"},
    };
    // Only the capitals A, P, O and C choose a wording; an empty, lower-case or two-letter type
    // falls back to "vedi".
    for (const auto& c : casi) {
        EXPECT_EQ(NotaVariazione("LUOGO", "PR", c.tipo, *c.v), c.atteso) << "tipo " << c.tipo;
    }
}

// A place merged into, or renamed as, one of its own name and province: both told by
// their codes, and only the pair that shares the name. A place ceded abroad.
TEST(NotaVariazione, OmonimiConIlCodiceECessioneAllEstero) {
    const TVariazione sovizzo{"SOVIZZO", "VI"};
    EXPECT_EQ(NotaVariazione("SOVIZZO", "VI", "A", sovizzo, "I879", "M436"),
              "SOVIZZO (VI) codice I879\r\xE8 stato aggregato a\rSOVIZZO (VI) codice M436");
    EXPECT_EQ(NotaVariazione("SOVIZZO", "VI", "O", sovizzo, "I879", "M436"),
              "SOVIZZO (VI) codice I879\rha cambiato denominazione in\rSOVIZZO (VI) codice M436");
    // Only the pair matching both the name and the province of the place gets its code, so SOVIZZO
    // (PD) is written bare.
    const TVariazione diviso{"ALTRO", "VI", "SOVIZZO", "VI", "SOVIZZO", "PD"};
    EXPECT_EQ(NotaVariazione("SOVIZZO", "VI", "P", diviso, "I879", "M436"),
              "SOVIZZO (VI) codice I879\r\xE8 stato aggregato parzialmente a\rALTRO (VI)\r"
              "SOVIZZO (VI) codice M436\rSOVIZZO (PD)");
    EXPECT_EQ(NotaVariazione("POLA", "PL", "A", {"STATO ESTERO", "EE"}),
              "POLA (PL)\r\xE8 stato ceduto allo Stato estero");
    // Only that receiver: another place abroad reads as any merger.
    EXPECT_EQ(NotaVariazione("POLA", "PL", "A", {"STATO ESTERO", "PL"}),
              "POLA (PL)\r\xE8 stato aggregato a\rSTATO ESTERO (PL)");
    EXPECT_EQ(NotaVariazione("POLA", "PL", "V", {"STATO ESTERO", "EE"}),
              "POLA (PL)\rvedi\rSTATO ESTERO (EE)");
}

// Names fill the 35 characters a record holds. The place line with its break is 41 bytes and the
// partial-merger line with its break is 33. The four receivers are 40 bytes each, joined by three
// breaks: 41 + 33 + 160 + 3 = 237.
TEST(NotaVariazione, LunghezzaMassima) {
    const std::string n(35, 'N');
    const TVariazione v{n, "AA", n, "BB", n, "CC", n, "DD"};
    EXPECT_EQ(NotaVariazione(n, "PR", "P", v).size(), 237u);
}

}  // namespace
