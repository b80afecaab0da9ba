// The builder's tables over the shared CSV reader (whose own tests are under
// tests/csv): columns by name, and errors that name the table and the line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tools/Csv.h"

using namespace brevando::costruzione;

namespace {

TEST(Csv, ErroriDellaTabella) {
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

// A malformed table names the file and the line, read from memory or from a file.
TEST(Csv, MalformataConFileERiga) {
    try {
        TabellaCsv::DaTesto("A,B\n1,2\n3,\"aperta\n", "comuni.csv");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "comuni.csv: riga 3: virgolette aperte e mai chiuse");
    }
    const auto percorso = std::filesystem::temp_directory_path() / "brevando-csv-malformata.csv";
    std::ofstream(percorso, std::ios::binary) << "A;B\r\n1;x\"y\r\n";
    try {
        TabellaCsv::DaFile(percorso, ';');
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "brevando-csv-malformata.csv: riga 2: virgolette dentro un campo senza "
                     "virgolette");
    }
    std::filesystem::remove(percorso);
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

TEST(Csv, PuntoEVirgolaDaFile) {
    const auto percorso = std::filesystem::temp_directory_path() / "brevando-csv-istat.csv";
    std::ofstream(percorso, std::ios::binary)
        << "\xEF\xBB\xBF"
           "Codice;Denominazione\r\n001;\"SANT'ANGELO; DI SOPRA\"\r\n";
    const TabellaCsv t = TabellaCsv::DaFile(percorso, ';');
    std::filesystem::remove(percorso);
    EXPECT_EQ(t.Nome(), "brevando-csv-istat.csv");
    EXPECT_EQ(t.Colonna("Denominazione"), 1u);
    ASSERT_EQ(t.Righe().size(), 1u);
    EXPECT_EQ(t.Righe()[0], (RigaCsv{"001", "SANT'ANGELO; DI SOPRA"}));
}

// A quote left open is reported at the line where it opened, whatever the
// line ends before it and however many lines the quoted fields before it span.
TEST(Csv, VirgoletteAperteNominanoLaRiga) {
    const struct {
        const char* testo;
        const char* riga;
    } casi[] = {
        {"A,B\r\n1,2\r\n3,\"aperta\n4,5\n", "riga 3:"},
        {"A\r1\r\"aperta", "riga 3:"},
        {"A\n\"due\nrighe\"\n\n\"aperta\r\nancora", "riga 5:"},
    };
    for (const auto& caso : casi) {
        try {
            TabellaCsv::DaTesto(caso.testo, "comuni.csv");
            ADD_FAILURE() << caso.testo;
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with(std::string("comuni.csv: ") + caso.riga))
                << e.what();
        }
    }
}

}  // namespace
