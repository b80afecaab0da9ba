// The streaming CSV reader and writer.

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

TEST(LettoreCsv, Record) {
    struct Caso {
        std::string testo;
        std::vector<Record> attesi;
    };
    const Caso casi[] = {
        {"a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},  // CRLF, no final break
        {"\xEF\xBB\xBF"
         "a\n",
         {{"a"}}},                                       // byte-order mark dropped
        {"a,b\n\n1,2\n\r\n", {{"a", "b"}, {"1", "2"}}},  // blank lines skipped
        {"\"x,y\",\"say \"\"hi\"\"\",\"\"\n", {{"x,y", "say \"hi\"", ""}}},
        {"\"l1\r\nl2\",b\n", {{"l1\r\nl2", "b"}}},  // line break kept
        {",\n", {{"", ""}}},                        // two empty fields
        {"\"\"\n", {{""}}},                         // one empty quoted field
        {"città,è\n", {{"città", "è"}}},            // bytes pass unchanged
    };
    for (const auto& c : casi) EXPECT_EQ(Leggi(c.testo), c.attesi) << c.testo;
}

TEST(LettoreCsv, MalformatoConIlNumeroDiRiga) {
    struct Caso {
        std::string testo;
        long riga;
    };
    const Caso casi[] = {
        {"a\nb\"c\n", 2},           // quote inside an unquoted field
        {"a\n\"b\"c\n", 2},         // text after the closing quote
        {"a\nb\n\"c\nd\ne\n", 3},   // never closed: the line where it opened
        {"\"a\nb\"\n\"c\"x\n", 3},  // lines inside quotes are counted
    };
    for (const auto& c : casi) {
        try {
            Leggi(c.testo);
            ADD_FAILURE() << "accettato: " << c.testo;
        } catch (const ErroreCsv& e) {
            EXPECT_EQ(e.Riga(), c.riga) << c.testo;
        }
    }
}

TEST(LettoreCsv, RecordTroppoLungo) {
    const std::string testo(LettoreCsv::MassimoRecord + 10, 'x');
    EXPECT_THROW(Leggi(testo), ErroreCsv);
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
        s.FineRiga();
        s.Svuota();
    }
    std::fclose(f);
    const std::string testo(dati, dimensione);
    std::free(dati);
    EXPECT_EQ(testo,
              "semplice,\"con,virgola\",\"con \"\"virgolette\"\"\",\"a\ncapo\",,città\n"
              "PERNUMEROÀ\n");
    EXPECT_EQ(Leggi(testo), (std::vector<Record>{campi, {"PERNUMEROÀ"}}));
}

}  // namespace
