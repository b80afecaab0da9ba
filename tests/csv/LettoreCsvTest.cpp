// The CSV reader of the data builder and of the command line: the same records,
// and the same errors on the same lines, whether the text comes from a file read
// in blocks or from memory.

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "csv/LettoreCsv.h"

using namespace brevando::csv;

namespace {

using Record = std::vector<std::string>;

enum class Fonte { File, Memoria };

std::vector<Record> Leggi(const std::string& testo, Fonte fonte, char separatore = ',') {
    std::vector<Record> righe;
    Record campi;
    if (fonte == Fonte::Memoria) {
        LettoreCsv lettore(testo, separatore);
        while (lettore.Leggi(campi)) righe.push_back(campi);
        return righe;
    }
    std::FILE* f = fmemopen(const_cast<char*>(testo.data()), testo.size(), "rb");
    try {
        LettoreCsv lettore(f, separatore);
        while (lettore.Leggi(campi)) righe.push_back(campi);
    } catch (...) {
        std::fclose(f);
        throw;
    }
    std::fclose(f);
    return righe;
}

class LettoreCsvTest : public ::testing::TestWithParam<Fonte> {};

TEST_P(LettoreCsvTest, Record) {
    struct Caso {
        std::string testo;
        std::vector<Record> attesi;
    };
    const Caso casi[] = {
        {"a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},  // CRLF, no final break
        {"a\rb\r", {{"a"}, {"b"}}},                // CR alone ends a line
        {"\xEF\xBB\xBF"
         "a\n",
         {{"a"}}},                                       // byte-order mark dropped
        {"a,b\n\n1,2\n\r\n", {{"a", "b"}, {"1", "2"}}},  // blank lines skipped
        {"\"x,y\",\"say \"\"hi\"\"\",\"\"\n", {{"x,y", "say \"hi\"", ""}}},
        {"\"l1\r\nl2\",b\n", {{"l1\r\nl2", "b"}}},  // line break kept
        {",\n", {{"", ""}}},                        // two empty fields
        {"\"\"\n", {{""}}},                         // one empty quoted field
        {"4,\"\"\r5", {{"4", ""}, {"5"}}},
        {"citt\xC3\xA0,\xC3\xA8\n", {{"citt\xC3\xA0", "\xC3\xA8"}}},  // bytes pass unchanged
        {"", {}},
    };
    for (const auto& c : casi) EXPECT_EQ(Leggi(c.testo, GetParam()), c.attesi) << c.testo;
}

TEST_P(LettoreCsvTest, MalformatoConIlNumeroDiRiga) {
    struct Caso {
        std::string testo;
        long riga;
    };
    const Caso casi[] = {
        {"a\nb\"c\n", 2},           // quote inside an unquoted field
        {"a\n\"b\"c\n", 2},         // text after the closing quote
        {"a\nb\n\"c\nd\ne\n", 3},   // never closed: the line where it opened
        {"\"a\nb\"\n\"c\"x\n", 3},  // lines inside quotes are counted
        {"a\r\"b\r\nc\"\rd\"\n", 4},
    };
    for (const auto& c : casi) {
        try {
            Leggi(c.testo, GetParam());
            ADD_FAILURE() << "accettato: " << c.testo;
        } catch (const ErroreCsv& e) {
            EXPECT_EQ(e.Riga(), c.riga) << c.testo;
            EXPECT_EQ(std::string(e.what()).rfind("riga " + std::to_string(c.riga) + ": ", 0), 0u)
                << e.what();
        }
    }
}

TEST_P(LettoreCsvTest, RecordTroppoLungo) {
    const std::string testo = "a\n" + std::string(LettoreCsv::MassimoRecord + 10, 'x');
    try {
        Leggi(testo, GetParam());
        ADD_FAILURE() << "accettato";
    } catch (const ErroreCsv& e) {
        EXPECT_EQ(e.Riga(), 2);
    }
}

TEST_P(LettoreCsvTest, PuntoEVirgola) {
    EXPECT_EQ(Leggi("A;B\r\n\"x;y\";1,5\n", GetParam(), ';'),
              (std::vector<Record>{{"A", "B"}, {"x;y", "1,5"}}));
}

// The scan of unquoted fields stops at every byte up to the separator and passes over
// those that end nothing: blanks, apostrophes, tabs and other control bytes, bytes of
// UTF-8 characters, at every place of a field and of the groups of eight bytes it is
// read in, with either separator.
TEST_P(LettoreCsvTest, ByteCheNonFinisconoUnCampo) {
    const std::string passanti[] = {" ", "'", "\t",       "\x01", "\x0B", "\x0C", "\x00",
                                    "!", "+", "\xC3\xA0", "\x7F", "\xFF", "9",    "."};
    for (const char separatore : {',', ';'}) {
        std::string testo;
        std::vector<Record> attesi;
        for (const std::string& p : passanti) {
            for (std::size_t prima = 0; prima < 17; ++prima) {
                const std::string campo = std::string(prima, 'a') + p + std::string(prima % 5, 'b');
                const std::string altro = std::string(prima % 9, 'c');
                testo += altro + separatore + campo + separatore + p + "\n";
                attesi.push_back({altro, campo, p});
            }
        }
        EXPECT_EQ(Leggi(testo, GetParam(), separatore), attesi) << separatore;
    }
}

TEST(LettoreCsv, SeparatoreNonAscii) {
    EXPECT_THROW(LettoreCsv(std::string_view("a\n"), '\xA7'), std::invalid_argument);
}

// Many records of every shape, so that the ends of the reading blocks fall inside
// quoted fields, between a CR and its LF, on doubled quotes and on separators.
TEST_P(LettoreCsvTest, RecordACavalloDeiBlocchi) {
    std::string testo;
    std::vector<Record> attesi;
    const char* const fini[] = {"\n", "\r\n", "\r"};
    for (int i = 0; i < 40000; ++i) {
        const std::string n = std::to_string(i);
        switch (i % 5) {
            case 0:
                testo += n + ",semplice," + std::string(static_cast<std::size_t>(i % 13), 'z');
                attesi.push_back(
                    {n, "semplice", std::string(static_cast<std::size_t>(i % 13), 'z')});
                break;
            case 1:
                testo += "\"" + n + "\",\"due \"\"virgolette\"\"\",\"a,b\"";
                attesi.push_back({n, "due \"virgolette\"", "a,b"});
                break;
            case 2:
                testo += n + ",\"su\r\npi\xC3\xB9\nrighe\",";
                attesi.push_back({n, "su\r\npi\xC3\xB9\nrighe", ""});
                break;
            case 3:
                testo += n + ",,\"\"\"\"";
                attesi.push_back({n, "", "\""});
                break;
            default:
                testo += n + "," + std::string(static_cast<std::size_t>(i % 97), 'q') + ",x";
                attesi.push_back({n, std::string(static_cast<std::size_t>(i % 97), 'q'), "x"});
                testo += fini[i % 3];  // and a blank line
        }
        testo += fini[i / 5 % 3];
    }
    const std::vector<Record> letti = Leggi(testo, GetParam());
    ASSERT_EQ(letti.size(), attesi.size());
    for (std::size_t i = 0; i < letti.size(); ++i) ASSERT_EQ(letti[i], attesi[i]) << "record " << i;
}

// The fields of a record are views that stay valid until the next record.
TEST(LettoreCsv, CampiDelRecordComeViste) {
    LettoreCsv lettore(std::string_view("\"a\"\"b\",c\nd,e\n"));
    ASSERT_TRUE(lettore.Leggi());
    ASSERT_EQ(lettore.Campi().size(), 2u);
    EXPECT_EQ(lettore.Campi()[0], "a\"b");
    EXPECT_EQ(lettore.Campi()[1], "c");
    EXPECT_EQ(lettore.RigaRecord(), 1);
    ASSERT_TRUE(lettore.Leggi());
    EXPECT_EQ(lettore.Campi()[1], "e");
    EXPECT_EQ(lettore.RigaRecord(), 2);
    EXPECT_FALSE(lettore.Leggi());
}

INSTANTIATE_TEST_SUITE_P(Fonti, LettoreCsvTest, ::testing::Values(Fonte::File, Fonte::Memoria),
                         [](const ::testing::TestParamInfo<Fonte>& caso) {
                             return caso.param == Fonte::File ? "File" : "Memoria";
                         });

}  // namespace
