/*
 * Tests the checks run before a code is calculated, all against a fixed today so that century
 * choices and future dates do not depend on the clock. The table test starts each case from a
 * record that passes every check, changes one or two fields, and expects either no error or
 * exactly the first error in the checks' order, with its message and the field it points to. The
 * remaining tests cover the birth-date rules one by one: the field's fixed layout, the year given
 * two digits, the days in a month, and the date as a number and as text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/ControlliCalcolo.h"

using namespace brevando::motore;

namespace {

// 15 June 2026: two-digit year 26 resolves to 2026 and 27 to 1927, and any day after this one is
// in the future.
const DataOggi k2026{2026, 6, 15};

// Expected messages byte for byte, in Windows-1252 like kAmmessi, so \xE8 is the accented e the
// user reads.
const std::string kCognomeCorto = "Il Cognome deve essere almeno di due caratteri !";
const std::string kNomeCorto = "Il Nome deve essere almeno di due caratteri !";
const std::string kDataErrata = "La Data di Nascita \xE8 errata !";
const std::string kDataFutura = "La Data di nascita \xE8 successiva alla data odierna !";
const std::string kLuogo = "Manca il Luogo di Nascita !";
// The allowed characters, as the user reads them (Windows-1252).
const std::string kAmmessi =
    " contiene caratteri non ammessi !\rI caratteri ammessi sono\rA-Z\r"
    "\xC0\xC1\xC2\xC4\xC3\xC5\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD1\xD2\xD3\xD4\xD5\xD6\xD9\xDA"
    "\xDB\xDC\rblank\rapostrofo";

// Passes every check, as the "tutto corretto" case proves, so a case that changes one field fails
// only on that field's check.
DatiCalcolo Validi() {
    return {.Cognome = "ROSSI",
            .Nome = "MARIO",
            .Sesso = "M",
            .Luogo = "ROMA",
            .LuogoScelto = true,
            .Data = "01/01/70"};
}

// modifica edits a copy of Validi(); an empty atteso means the checks must find nothing.
struct Caso {
    const char* descrizione;
    std::function<void(DatiCalcolo&)> modifica;
    std::optional<ErroreCalcolo> atteso;
};

// Builds the expected error by moving the message into it.
ErroreCalcolo E(std::string messaggio, CampoCalcolo campo) {
    return {std::move(messaggio), campo};
}

// One-letter fields are written as std::string(1, c): GCC 12 at -O3 reports the
// assignment of a one-character literal as an overlapping copy (-Wrestrict).
const Caso kCasi[] = {
    {"tutto corretto", [](DatiCalcolo&) {}, std::nullopt},
    {"accenti e apostrofo",
     [](DatiCalcolo& d) {
         // Accented capitals and the apostrophe are allowed characters, so this record still
         // passes.
         d.Cognome = "D'ANGEL\xD2";
         d.Nome = "\xC8VA";
     },
     std::nullopt},
    {"tutto vuoto", [](DatiCalcolo& d) { d = DatiCalcolo{}; },
     E("Inserire il Cognome !", CampoCalcolo::Cognome)},
    {"cognome di una lettera", [](DatiCalcolo& d) { d.Cognome = std::string(1, 'R'); },
     E(kCognomeCorto, CampoCalcolo::Cognome)},
    {"cognome lettera e apostrofo", [](DatiCalcolo& d) { d.Cognome = "A'"; },
     E(kCognomeCorto, CampoCalcolo::Cognome)},
    {"nome vuoto",
     [](DatiCalcolo& d) {
         // Both are empty, yet the error names the Nome: the name's presence is checked before the
         // sex.
         d.Nome.clear();
         d.Sesso.clear();
     },
     E("Inserire il Nome !", CampoCalcolo::Nome)},
    {"sesso prima della lunghezza del nome",
     [](DatiCalcolo& d) {
         // A one-letter name with no sex gives the Sesso error, so the sex is checked before the
         // name's length.
         d.Nome = std::string(1, 'M');
         d.Sesso.clear();
     },
     E("Inserire il Sesso !", CampoCalcolo::Sesso)},
    {"nome di una lettera", [](DatiCalcolo& d) { d.Nome = std::string(1, 'M'); },
     E(kNomeCorto, CampoCalcolo::Nome)},
    {"cognome con trattino", [](DatiCalcolo& d) { d.Cognome = "ROSSI-BIANCHI"; },
     E("Il Cognome" + kAmmessi, CampoCalcolo::Cognome)},
    {"cognome con cifra", [](DatiCalcolo& d) { d.Cognome = "ROSS1"; },
     E("Il Cognome" + kAmmessi, CampoCalcolo::Cognome)},
    {"lunghezza del nome prima dei caratteri del cognome",
     [](DatiCalcolo& d) {
         // Both fields are wrong, and the name's length wins: every length check comes before the
         // character checks of the surname.
         d.Cognome = "ROSS1";
         d.Nome = std::string(1, 'M');
     },
     E(kNomeCorto, CampoCalcolo::Nome)},
    {"nome minuscolo", [](DatiCalcolo& d) { d.Nome = "Mario"; },
     E("Il Nome" + kAmmessi, CampoCalcolo::Nome)},
    {"nome lettera e blank", [](DatiCalcolo& d) { d.Nome = "A "; },
     E(kNomeCorto, CampoCalcolo::Nome)},
    {"luogo vuoto",
     [](DatiCalcolo& d) {
         // Each of the two luogo cases fails on its own: the place needs both a choice and some
         // text.
         d.Luogo.clear();
         d.LuogoScelto = false;
     },
     E(kLuogo, CampoCalcolo::Luogo)},
    {"luogo non scelto",
     [](DatiCalcolo& d) {
         d.Luogo = "ROM";
         d.LuogoScelto = false;
     },
     E(kLuogo, CampoCalcolo::Luogo)},
    {"luogo scelto ma testo vuoto", [](DatiCalcolo& d) { d.Luogo.clear(); },
     E(kLuogo, CampoCalcolo::Luogo)},
    {"luogo prima della data",
     [](DatiCalcolo& d) {
         // With the place missing and the date empty, only the place is reported, since it is
         // checked before the date.
         d.LuogoScelto = false;
         d.Data.clear();
     },
     E(kLuogo, CampoCalcolo::Luogo)},
    {"31 aprile", [](DatiCalcolo& d) { d.Data = "31/04/75"; }, E(kDataErrata, CampoCalcolo::Data)},
    {"29/02/00 nel 2026", [](DatiCalcolo& d) { d.Data = "29/02/00"; }, std::nullopt},
    {"29/02/01 nel 2026", [](DatiCalcolo& d) { d.Data = "29/02/01"; },
     E(kDataErrata, CampoCalcolo::Data)},
    {"data senza anno", [](DatiCalcolo& d) { d.Data = "01/01/  "; },
     E(kDataErrata, CampoCalcolo::Data)},
    {"data vuota", [](DatiCalcolo& d) { d.Data.clear(); }, E(kDataErrata, CampoCalcolo::Data)},
    {"giorno cifra e blank", [](DatiCalcolo& d) { d.Data = "5 /03/75"; },
     E(kDataErrata, CampoCalcolo::Data)},
    {"giorno blank e cifra", [](DatiCalcolo& d) { d.Data = " 5/03/75"; }, std::nullopt},
    {"oggi", [](DatiCalcolo& d) { d.Data = "15/06/2026"; }, std::nullopt},
    {"domani", [](DatiCalcolo& d) { d.Data = "16/06/2026"; }, E(kDataFutura, CampoCalcolo::Data)},
    {"anno 9999", [](DatiCalcolo& d) { d.Data = "01/01/9999"; },
     E(kDataFutura, CampoCalcolo::Data)},
    // Two digits of this year: this century, so a day still to come is refused.
    {"31/12/26 a giugno 2026", [](DatiCalcolo& d) { d.Data = "31/12/26"; },
     E(kDataFutura, CampoCalcolo::Data)},
    {"prima del 1800", [](DatiCalcolo& d) { d.Data = "01/01/0000"; },
     E(kDataErrata, CampoCalcolo::Data)},
};

// ASSERT_EQ stops the test when only one side has an error, so c.atteso is read only when both
// hold one.
TEST(ControllaDatiCalcolo, ControlliInOrdine) {
    for (const Caso& c : kCasi) {
        DatiCalcolo dati = Validi();
        c.modifica(dati);
        const auto errore = ControllaDatiCalcolo(dati, k2026);
        ASSERT_EQ(errore.has_value(), c.atteso.has_value()) << c.descrizione;
        if (errore) {
            EXPECT_EQ(errore->Messaggio, c.atteso->Messaggio) << c.descrizione;
            EXPECT_EQ(errore->Campo, c.atteso->Campo) << c.descrizione;
        }
    }
}

// today matters only for the two-digit year; the 29/02/00 pair flips on it between 1900 and 2000.
TEST(DataNascitaValida, RegolaDellaData) {
    const struct {
        const char* testo;
        DataOggi oggi;
        bool valida;
    } casi[] = {
        {"01/01/70", k2026, true},
        {"31/12/99", k2026, true},
        {"05/ 3/75", k2026, true},   // blank then digit: read as its digit
        {"05/3 /75", k2026, false},  // digit then blank: refused
        {"  /03/75", k2026, false},
        {"  /  /  ", k2026, false},
        {"00/01/70", k2026, false},
        {"32/01/70", k2026, false},
        {"01/00/70", k2026, false},
        {"01/13/70", k2026, false},
        {"30/02/00", k2026, false},
        {"29/02/00", DataOggi{1999, 12, 31}, false},  // 1900 was no leap year
        {"29/02/00", DataOggi{2000, 1, 1}, true},
        {"29/02/24", k2026, true},
        {"05/03/ 7", k2026, false},
        {"05/03/7 ", k2026, false},
        // The year in full, as the field shows it once known.
        {"05/03/1975", k2026, true},
        {"29/02/1900", k2026, false},
        {"29/02/2000", k2026, true},
        {"01/01/1800", k2026, true},
        {"31/12/1799", k2026, false},
        {"01/01/0000", k2026, false},
        // Two digits typed in the field of four: the unused places stay blank.
        {"05/03/75  ", k2026, true},
        {"05/03/19 5", k2026, false},
        {"05/03/197 ", k2026, false},
        // Only the field's own layout: the code takes the groups from fixed places.
        {"5/3/75", k2026, false},
        {"5/03/075", k2026, false},
        {"05-03-75", k2026, false},
        {"05/03/75 ", k2026, false},
        {"", k2026, false},
    };
    for (const auto& c : casi) {
        // The text is printed between quotes so that leading and trailing blanks show in a
        // failure.
        EXPECT_EQ(DataNascitaValida(c.testo, c.oggi), c.valida) << '"' << c.testo << '"';
    }
}

// GiornoDiNascita gives the date as YYYYMMDD, or 0 when that day does not exist; it does not
// refuse future days, as 31/12/26 gives 20261231.
TEST(GiornoDiNascita, DataDelCampoComeAAAAMMGG) {
    EXPECT_EQ(GiornoDiNascita("05/ 3/75", k2026), 19750305);
    EXPECT_EQ(GiornoDiNascita("31/12/26", k2026), 20261231);
    EXPECT_EQ(GiornoDiNascita("01/01/27", k2026), 19270101);
    // 2100 is no leap year, 2000 was: the year decides whether the day exists.
    EXPECT_EQ(GiornoDiNascita("29/02/00", DataOggi{2100, 3, 1}), 0);
    // Today in 2099 places year 00 in 2000, a leap year, so 29 February exists; in 2100 it would
    // be 2100, which is not.
    EXPECT_EQ(GiornoDiNascita("29/02/00", DataOggi{2099, 3, 1}), 20000229);
    EXPECT_EQ(GiornoDiNascita("31/04/75", k2026), 0);
    EXPECT_EQ(GiornoDiNascita("", k2026), 0);
    // The 1920 birth that two digits would place in 2020.
    EXPECT_EQ(GiornoDiNascita("15/03/1920", k2026), 19200315);
    // Two digits and two blanks in the four-place field follow the century rule: 20 becomes 2020,
    // while 1920 written in full stays 1920.
    EXPECT_EQ(GiornoDiNascita("15/03/20  ", k2026), 20200315);
}

TEST(TestoDataNascita, SempreConLAnnoInteroEGliZeri) {
    // Output is always dd/mm/yyyy with leading zeros, whatever form was typed.
    EXPECT_EQ(TestoDataNascita({5, 3, 1920}), "05/03/1920");
    EXPECT_EQ(TestoDataNascita({31, 12, 2026}), "31/12/2026");
    // Blanks before single digits and after a two-digit year are accepted on reading, and the year
    // resolves to 1975.
    const auto letta = LeggiDataNascita(" 5/ 3/75  ", k2026);
    ASSERT_TRUE(letta.has_value());
    EXPECT_EQ(TestoDataNascita(*letta), "05/03/1975");
}

TEST(DataNascitaValida, SecoloEGiorniDelMese) {
    // The latest year with those two digits that is not after today's.
    EXPECT_EQ(AnnoNelSecolo(75, k2026), 1975);
    EXPECT_EQ(AnnoNelSecolo(26, k2026), 2026);
    EXPECT_EQ(AnnoNelSecolo(27, k2026), 1927);
    EXPECT_EQ(AnnoNelSecolo(0, k2026), 2000);
    EXPECT_EQ(AnnoNelSecolo(0, DataOggi{1999, 1, 1}), 1900);
    EXPECT_EQ(AnnoNelSecolo(99, DataOggi{2000, 1, 1}), 1999);
    // February follows the full leap rule (2000 has 29 days, 1900 has 28), and months outside 1 to
    // 12 give 0 days.
    EXPECT_EQ(GiorniDelMese(2, 2000), 29);
    EXPECT_EQ(GiorniDelMese(2, 1900), 28);
    EXPECT_EQ(GiorniDelMese(2, 2024), 29);
    EXPECT_EQ(GiorniDelMese(2, 2023), 28);
    EXPECT_EQ(GiorniDelMese(4, 2023), 30);
    EXPECT_EQ(GiorniDelMese(12, 2023), 31);
    EXPECT_EQ(GiorniDelMese(0, 2023), 0);
    EXPECT_EQ(GiorniDelMese(13, 2023), 0);
}

}  // namespace
