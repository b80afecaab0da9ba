#include <gtest/gtest.h>

#include "places/NotaVariazione.h"

namespace {

TEST(NotaVariazione, TestiPerOgniTipo) {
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
    for (const auto& c : casi) {
        EXPECT_EQ(NotaVariazione("LUOGO", "PR", c.tipo, *c.v), c.atteso) << "tipo " << c.tipo;
    }
}

TEST(NotaVariazione, LunghezzaMassima) {
    const std::string n(35, 'N');
    const TVariazione v{n, "AA", n, "BB", n, "CC", n, "DD"};
    EXPECT_EQ(NotaVariazione(n, "PR", "P", v).size(), 237u);
}

}  // namespace
