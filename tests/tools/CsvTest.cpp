#include <gtest/gtest.h>

#include "tools/Csv.h"

namespace {

TEST(Csv, VirgoletteBomEFineRiga) {
    const auto righe = LeggiRigheCsv(
        "\xEF\xBB\xBF\"ID\",\"NOME\"\r\n"
        "1,\"SANT'ANGELO, DI SOPRA\"\r\n"
        "\n"
        "2,\"DETTO \"\"IL\"\" BORGO\"\n"
        "3,\"DUE\nRIGHE\",\n"
        "4,\"\"\r"
        "5");
    ASSERT_EQ(righe.size(), 6u);
    EXPECT_EQ(righe[0], (RigaCsv{"ID", "NOME"})) << "the byte-order mark is dropped";
    EXPECT_EQ(righe[1], (RigaCsv{"1", "SANT'ANGELO, DI SOPRA"}));
    EXPECT_EQ(righe[2], (RigaCsv{"2", "DETTO \"IL\" BORGO"}));
    EXPECT_EQ(righe[3], (RigaCsv{"3", "DUE\nRIGHE", ""}));
    EXPECT_EQ(righe[4], (RigaCsv{"4", ""}));
    EXPECT_EQ(righe[5], (RigaCsv{"5"}));
}

TEST(Csv, PuntoEVirgolaDelleTabelleIstat) {
    // A comma is an ordinary character there; a quoted semicolon stays in its field.
    const TabellaCsv t = TabellaCsv::DaTesto(
        "\"Codice AT\";Denominazione IT;;\r\n\"Z113\";Gibilterra, territorio;\"a;b\";\r\n",
        "esteri.csv", ';');
    EXPECT_EQ(t.Colonna("Denominazione IT"), 1u);
    ASSERT_EQ(t.Righe().size(), 1u);
    EXPECT_EQ(t.Righe()[0], (RigaCsv{"Z113", "Gibilterra, territorio", "a;b", ""}));
    EXPECT_EQ(LeggiRigheCsv("a;b,c\n")[0], (RigaCsv{"a;b", "c"})) << "comma by default";
}

TEST(Csv, ErroriDellaTabella) {
    EXPECT_THROW(LeggiRigheCsv("A,\"aperta\n"), std::runtime_error);
    EXPECT_THROW(TabellaCsv::DaTesto("", "vuota.csv"), std::runtime_error);
    const TabellaCsv t = TabellaCsv::DaTesto("A,B\n1,2\n", "t.csv");
    EXPECT_EQ(t.Colonna("B"), 1u);
    try {
        t.Colonna("C");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("t.csv"), std::string::npos);
    }
    EXPECT_THROW(TabellaCsv::DaFile("/nessuna/cartella/x.csv"), std::runtime_error);
}

}  // namespace
