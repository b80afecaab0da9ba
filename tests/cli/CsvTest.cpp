// The writer of the batches' results (the reader has its own tests under tests/csv).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Csv.h"
#include "places/Windows1252.h"

using namespace brevando::luoghi;
using namespace brevando::cli;

// The expected texts and the tables of cases below are laid out by hand, a case a line.
// clang-format off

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

// What a writer puts out, with scrivi given the writer.
template <typename Scrivi>
std::string Scritto(Scrivi scrivi) {
    char* dati = nullptr;
    std::size_t dimensione = 0;
    std::FILE* f = open_memstream(&dati, &dimensione);
    {
        ScrittoreCsv s(f);
        scrivi(s);
        s.Svuota();
    }
    std::fclose(f);
    std::string testo(dati, dimensione);
    std::free(dati);
    return testo;
}

// The field as the rules have it: UTF-8, the line breaks of a message made blanks,
// in quotes with its quotes doubled when it holds a comma, a quote or a line break.
std::string Atteso(const std::string& w1252, bool messaggio) {
    std::string utf8 = Utf8DaWindows1252(w1252);
    if (messaggio)
        std::replace_if(
            utf8.begin(), utf8.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    if (utf8.find_first_of(",\"\r\n") == std::string::npos)
        return utf8;
    std::string quotato = "\"";
    for (const char c : utf8) quotato += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quotato + "\"";
}

// Fields and messages of every length up to a few groups of eight bytes: a character
// to convert, a byte that needs quotes or a line break is handled wherever it falls
// against the groups the writer looks at, in a short field copied in two overlapping
// pieces, or in the last group that overlaps the one before, alone or next to one
// another; the same text given as UTF-8 is written the same way.
TEST(ScrittoreCsv, ConversioneEVirgoletteInOgniPunto) {
    const char* const pezzi[] = {"\xE8", ",", "\"", "\r", "\n", "\r\n", "\xE8\"\x80", "\"\"", "\t",
                                 ",\"", ",\r", ",\xE8,"};
    for (std::size_t n = 0; n <= 17; ++n) {
        for (std::size_t k = 0; k <= n; ++k) {
            for (const char* pezzo : pezzi) {
                const std::string testo = std::string(k, 'a') + pezzo + std::string(n - k, 'b');
                const std::string scritto = Scritto([&](ScrittoreCsv& s) {
                    s.Campo(Utf8DaWindows1252(testo));
                    s.CampoW1252(testo);
                    s.CampoMessaggio(testo);
                    s.FineRiga();
                });
                const std::string campo = Atteso(testo, false);
                EXPECT_EQ(scritto, campo + "," + campo + "," + Atteso(testo, true) + "\n")
                    << n << " " << k << " " << pezzo;
            }
        }
    }
}

// Messages joined in one field; none at all is an empty field.
TEST(ScrittoreCsv, MessaggiInUnCampo) {
    const std::string_view messaggi[] = {"uno\rdue", "", "tre \xE8"};
    EXPECT_EQ(Scritto([&](ScrittoreCsv& s) {
                  s.CampoMessaggi(messaggi);
                  s.CampoMessaggi({});
                  s.CampoMessaggi({messaggi + 2, 1});
                  s.FineRiga();
              }),
              "uno due |  | tre \xC3\xA8,,tre \xC3\xA8\n");
}

// A field longer than the writer's block of output makes the block grow, and comes
// out whole between the fields around it.
TEST(ScrittoreCsv, CampoPiuLungoDelBlocco) {
    const std::string lungo = std::string(1500000, '\xE0') + ",";
    EXPECT_EQ(Scritto([&](ScrittoreCsv& s) {
                  s.Campo("prima");
                  s.CampoW1252(lungo);
                  s.Campo("dopo");
                  s.FineRiga();
              }),
              "prima," + Atteso(lungo, false) + ",dopo\n");
}

}  // namespace
// clang-format on
