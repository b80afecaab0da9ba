// The writer of the batches' results (the reader has its own tests under tests/csv).

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Csv.h"

namespace {

using Record = std::vector<std::string>;

std::vector<Record> Leggi(const std::string& testo) {
    std::FILE* f = fmemopen(const_cast<char*>(testo.data()), testo.size(), "rb");
    LettoreCsv lettore(f);
    std::vector<Record> righe;
    Record campi;
    try {
        while (lettore.Leggi(campi)) righe.push_back(campi);
    } catch (...) {
        std::fclose(f);
        throw;
    }
    std::fclose(f);
    return righe;
}

TEST(ScrittoreCsv, VirgoletteSoloDoveServonoEAndataERitorno) {
    char* dati = nullptr;
    std::size_t dimensione = 0;
    std::FILE* f = open_memstream(&dati, &dimensione);
    const Record campi = {"semplice", "con,virgola", "con \"virgolette\"", "a\ncapo", "", "città"};
    {
        ScrittoreCsv s(f);
        for (const auto& c : campi) s.Campo(c);
        s.FineRiga();
        s.CampoW1252("PERNUMERO\xC0");  // Windows-1252 À
        s.CampoMessaggio("riga\runo,\xE8");
        s.FineRiga();
        s.Svuota();
    }
    std::fclose(f);
    const std::string testo(dati, dimensione);
    std::free(dati);
    EXPECT_EQ(testo,
              "semplice,\"con,virgola\",\"con \"\"virgolette\"\"\",\"a\ncapo\",,città\n"
              "PERNUMEROÀ,\"riga uno,è\"\n");
    EXPECT_EQ(Leggi(testo), (std::vector<Record>{campi, {"PERNUMEROÀ", "riga uno,è"}}));
}

}  // namespace

namespace {

// A character that needs quotes is found wherever it lies: in the first eight bytes,
// in a later group of eight, or in the last few.
TEST(ScrittoreCsv, VirgoletteInOgniPuntoDelCampo) {
    const struct {
        std::string campo;
        std::string scritto;
    } casi[] = {
        {"abcdefghijklmnop", "abcdefghijklmnop"},
        {"abcdefgh,ijklmnop", "\"abcdefgh,ijklmnop\""},
        {"abcdefghijklmno\r", "\"abcdefghijklmno\r\""},
        {"abcdefghij\"k", "\"abcdefghij\"\"k\""},
        {"abcdefghijklmnopqrstuvw\n", "\"abcdefghijklmnopqrstuvw\n\""},
        {"citt\xC3\xA0 di prova lunga", "citt\xC3\xA0 di prova lunga"},
    };
    for (const auto& c : casi) {
        char* dati = nullptr;
        std::size_t dimensione = 0;
        std::FILE* f = open_memstream(&dati, &dimensione);
        {
            ScrittoreCsv s(f);
            s.Campo(c.campo);
            s.FineRiga();
            s.Svuota();
        }
        std::fclose(f);
        EXPECT_EQ(std::string(dati, dimensione), c.scritto + "\n") << c.campo;
        std::free(dati);
    }
}

}  // namespace
