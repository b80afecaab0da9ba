// The form of a CSV file as a spreadsheet saves it (csv/FormaCsv.h): the separator of
// the header line, its line end, a byte-order mark, the encoding; and the reader's
// look ahead, which reads nothing twice.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "csv/FormaCsv.h"
#include "csv/LettoreCsv.h"

using namespace brevando::csv;

namespace {

using Record = std::vector<std::string>;

TEST(RiconosciForma, SeparatoreDellaRigaDiIntestazione) {
    struct Caso {
        std::string testo;
        char separatore;
    };
    const Caso casi[] = {
        {"cognome,nome\nROSSI;X,MARIO\n", ','},
        {"cognome;nome\nROSSI,JR;MARIO\n", ';'},  // the rows do not count
        {"codice\n", ','},                        // neither: as ever
        {"codice", ','},
        {"", ','},
        {"cognome;nome,luogo\n", ','},  // both: as ever
        {"\"cognome,x\";nome\n", ';'},  // a comma in quotes is no separator
        {"\"cognome;x\",nome\n", ','},
        {"\"a\"\"b;\";c\n", ';'},         // a doubled quote stays in quotes
        {"\"co\ngnome,x\";nome\n", ';'},  // a line break in quotes ends no line
        {"\xEF\xBB\xBF"
         "cognome;nome\r\n",
         ';'},  // after the byte-order mark
    };
    for (const auto& c : casi) {
        EXPECT_EQ(RiconosciForma(c.testo, true).separatore, c.separatore) << c.testo;
    }
}

TEST(RiconosciForma, FineRigaDellaRigaDiIntestazione) {
    EXPECT_EQ(RiconosciForma("a;b\r\nc;d\n", true).aCapo, "\r\n");
    EXPECT_EQ(RiconosciForma("a;b\nc;d\r\n", true).aCapo, "\n");
    EXPECT_EQ(RiconosciForma("a;b\rc;d\r", true).aCapo, "\r");
    EXPECT_EQ(RiconosciForma("\"a\r\nb\";b\rc;d\r", true).aCapo, "\r");
    EXPECT_EQ(RiconosciForma("a;b", true).aCapo, "\n");  // none: LF
    EXPECT_EQ(RiconosciForma("a;b\r", true).aCapo, "\r");
    // A CR that ends the bytes read ahead, with more to come: a LF may follow it.
    EXPECT_EQ(RiconosciForma("a;b\r", false).aCapo, "\r\n");
}

TEST(RiconosciForma, CodificaEByteOrderMark) {
    struct Caso {
        std::string testo;
        CodificaCsv codifica;
        bool bom;
    };
    const Caso casi[] = {
        {"cognome;nome\nROSSI;MARIO\n", CodificaCsv::Utf8, false},
        {"cognome;nome\nROSSI;NICCOL\xC3\x92\n", CodificaCsv::Utf8, false},
        {"\xEF\xBB\xBF"
         "cognome;nome\nROSSI;NICCOL\xC3\x92\n",
         CodificaCsv::Utf8, true},
        {"cognome;nome\nROSSI;NICCOL\xD2\n", CodificaCsv::Windows1252, false},
        // Valid UTF-8 first, then a byte that is not: the whole text decides.
        {"a\n\xC3\xA0\n\xE0\n", CodificaCsv::Windows1252, false},
        // The byte-order mark says UTF-8 whatever follows.
        {"\xEF\xBB\xBF"
         "a\n\xE0\n",
         CodificaCsv::Utf8, true},
        {"", CodificaCsv::Utf8, false},
        {"\xEF\xBB\xBF", CodificaCsv::Utf8, true},
    };
    for (const auto& c : casi) {
        const FormaCsv f = RiconosciForma(c.testo, true);
        EXPECT_EQ(f.codifica, c.codifica) << c.testo;
        EXPECT_EQ(f.bom, c.bom) << c.testo;
    }
    // A character cut by the end of what was read ahead is no proof of Windows-1252.
    EXPECT_EQ(RiconosciForma("a\nNICCOL\xC3", false).codifica, CodificaCsv::Utf8);
    EXPECT_EQ(RiconosciForma("a\nNICCOL\xC3", true).codifica, CodificaCsv::Windows1252);
}

TEST(Utf8Valido, SoloLeSequenzeBenFormate) {
    EXPECT_TRUE(Utf8Valido(""));
    EXPECT_TRUE(Utf8Valido("abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmnopqrstuvwxyz"));
    EXPECT_TRUE(Utf8Valido("citt\xC3\xA0 \xE2\x82\xAC \xF0\x9F\x98\x80"));
    EXPECT_TRUE(Utf8Valido("\xED\x9F\xBF \xEF\xBF\xBF \xF4\x8F\xBF\xBF"));
    const char* const malformati[] = {
        "\x80",              // a continuation byte alone
        "\xC0\xAF",          // overlong
        "\xC1\x93",          // overlong
        "\xE0\x9F\xBF",      // overlong
        "\xED\xA0\x80",      // a surrogate
        "\xF0\x8F\xBF\xBF",  // overlong
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\xF5\x80\x80\x80",
        "\xFF",
        "\xC3",  // cut short
        "\xE2\x82",
        "\xC3\x41",
        "abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmnopqrstuvwxyz\xE0",
    };
    for (const char* m : malformati) EXPECT_FALSE(Utf8Valido(m)) << m;
    EXPECT_TRUE(Utf8Valido("\xE2\x82", true));
    EXPECT_FALSE(Utf8Valido("\xE2\x41", true));
}

TEST(FineAscii, InOgniPunto) {
    for (std::size_t n = 0; n < 70; ++n) {
        for (std::size_t k = 0; k <= n; ++k) {
            std::string t(n, 'a');
            if (k < n)
                t[k] = '\xE0';
            EXPECT_EQ(FineAscii(t), k) << n << " " << k;
        }
    }
}

enum class Fonte { File, Memoria };

// The form and the records that follow it, from a file read in blocks or from memory.
struct Letto {
    FormaCsv forma;
    std::vector<Record> record;
};

Letto LeggiConForma(const std::string& testo, Fonte fonte) {
    Letto letto;
    Record campi;
    const auto tutto = [&](LettoreCsv& lettore) {
        letto.forma = lettore.Forma();
        lettore.Separatore(letto.forma.separatore);
        while (lettore.Leggi(campi)) letto.record.push_back(campi);
    };
    if (fonte == Fonte::Memoria) {
        LettoreCsv lettore(testo);
        tutto(lettore);
        return letto;
    }
    std::FILE* f = fmemopen(const_cast<char*>(testo.data()), testo.size(), "rb");
    LettoreCsv lettore(f);
    tutto(lettore);
    std::fclose(f);
    return letto;
}

class LettoreForma : public ::testing::TestWithParam<Fonte> {};

// The records after the look ahead are those of the whole text, the byte-order mark
// dropped, whatever the look ahead read.
TEST_P(LettoreForma, NienteLettoDueVolte) {
    std::string testo =
        "\xEF\xBB\xBF"
        "cognome;nome\r\n";
    std::vector<Record> attesi = {{"cognome", "nome"}};
    for (int i = 0; i < 50000; ++i) {
        const std::string n = std::to_string(i);
        testo += n + ";\"a;" + n + "\"\r\n";
        attesi.push_back({n, "a;" + n});
    }
    const Letto letto = LeggiConForma(testo, GetParam());
    EXPECT_EQ(letto.forma, (FormaCsv{';', CodificaCsv::Utf8, true, "\r\n"}));
    ASSERT_EQ(letto.record.size(), attesi.size());
    EXPECT_EQ(letto.record, attesi);
}

// The first block of a text all ASCII says nothing of its encoding: the reader reads on,
// up to the longest record, and finds a Windows-1252 letter there. Beyond it, the text
// is taken as UTF-8.
TEST_P(LettoreForma, OltreIlPrimoBloccoTuttoAscii) {
    for (const std::size_t ascii :
         {std::size_t{100}, std::size_t{200'000}, LettoreCsv::MassimoRecord - 100,
          LettoreCsv::MassimoRecord + 100'000}) {
        std::string testo = "cognome,nome\n";
        while (testo.size() < ascii) testo += "ROSSI,MARIO\n";
        testo += "ROSSI,NICCOL\xD2\n";
        for (int i = 0; i < 1000; ++i) testo += "ROSSI,MARIO\n";
        const Letto letto = LeggiConForma(testo, GetParam());
        EXPECT_EQ(letto.forma.codifica,
                  ascii < LettoreCsv::MassimoRecord ? CodificaCsv::Windows1252 : CodificaCsv::Utf8)
            << ascii;
        EXPECT_EQ(letto.record.size(),
                  static_cast<std::size_t>(std::count(testo.begin(), testo.end(), '\n')))
            << ascii;
        EXPECT_EQ(letto.record.back(), (Record{"ROSSI", "MARIO"}));
    }
}

// Without looking further, the first block tells: all ASCII, and so UTF-8. Looking
// further afterwards is still possible, and reads nothing twice.
TEST_P(LettoreForma, SoloIlPrimoBlocco) {
    std::string testo = "cognome;nome\n";
    while (testo.size() < 100'000) testo += "ROSSI;MARIO\n";
    testo += "ROSSI;NICCOL\xD2\n";
    const auto righe = static_cast<std::size_t>(std::count(testo.begin(), testo.end(), '\n'));
    if (GetParam() == Fonte::Memoria) {
        LettoreCsv lettore(testo, ';');
        EXPECT_EQ(lettore.Forma(false).codifica, CodificaCsv::Utf8);
        EXPECT_EQ(lettore.Forma(true).codifica, CodificaCsv::Windows1252);
        std::size_t n = 0;
        while (lettore.Leggi()) ++n;
        EXPECT_EQ(n, righe);
        return;
    }
    std::FILE* f = fmemopen(testo.data(), testo.size(), "rb");
    LettoreCsv lettore(f, ';');
    EXPECT_EQ(lettore.Forma(false).codifica, CodificaCsv::Utf8);
    EXPECT_EQ(lettore.Forma(false).separatore, ';');
    EXPECT_EQ(lettore.Forma(true).codifica, CodificaCsv::Windows1252);
    std::size_t n = 0;
    std::vector<std::string> campi;
    while (lettore.Leggi(campi)) ++n;
    std::fclose(f);
    EXPECT_EQ(n, righe);
    EXPECT_EQ(campi, (Record{"ROSSI", "NICCOL\xD2"}));
}

TEST_P(LettoreForma, TestoVuotoOCorto) {
    EXPECT_EQ(LeggiConForma("", GetParam()).forma, FormaCsv{});
    EXPECT_TRUE(LeggiConForma("", GetParam()).record.empty());
    const Letto corto = LeggiConForma("a;b", GetParam());
    EXPECT_EQ(corto.forma.separatore, ';');
    EXPECT_EQ(corto.record, (std::vector<Record>{{"a", "b"}}));
}

INSTANTIATE_TEST_SUITE_P(Fonti, LettoreForma, ::testing::Values(Fonte::File, Fonte::Memoria),
                         [](const ::testing::TestParamInfo<Fonte>& caso) {
                             return caso.param == Fonte::File ? "File" : "Memoria";
                         });

}  // namespace
