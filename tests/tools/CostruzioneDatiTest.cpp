/*
 * Tests CostruisciDati, which turns ANPR's municipality, state and province tables into
 * DatiLuoghi, optionally with ISTAT's state, ceased-state and suppression lists and a table of
 * historical places. DatiLuoghi holds places sorted by name, their note records, their periods in
 * force, indexes by name and by code, and a report of counts. Every table is built from text in
 * memory with TabellaCsv::DaTesto, so each test writes only the rows it needs, and helpers turn
 * the result into short strings to compare. Places, note records and the parts of periods point at
 * each other by positions counted from 1, with 0 for none. The last tests also check the date
 * helpers and the bytes ScriviDati writes for the periods.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "../places/CartellaProva.h"
#include "tools/CostruzioneDati.h"
#include "tools/Date.h"

using namespace brevando::costruzione;

namespace {

// The header of ANPR's municipality table: eighteen quoted columns, in the order in which
// ComuneIstat writes its fields.
const char* const kIntestazioneComuni =
    "\xEF\xBB\xBF\"ID\",\"DATAISTITUZIONE\",\"DATACESSAZIONE\",\"CODISTAT\",\"CODCATASTALE\","
    "\"DENOMINAZIONE_IT\",\"DENOMTRASLITTERATA\",\"ALTRADENOMINAZIONE\","
    "\"ALTRADENOMTRASLITTERATA\",\"ID_PROVINCIA\",\"IDPROVINCIAISTAT\",\"IDREGIONE\","
    "\"IDPREFETTURA\",\"STATO\",\"SIGLAPROVINCIA\",\"FONTE\",\"DATAULTIMOAGG\",\"COD_DENOM\"\n";

// One municipality row with the columns that matter.
std::string ComuneIstat(const std::string& istat, const std::string& inizio,
                        const std::string& fine, const std::string& codice, const std::string& nome,
                        const std::string& sigla, const std::string& codDenom = "",
                        const std::string& traslitterato = "", const std::string& altro = "",
                        const std::string& altroTraslitterato = "") {
    // Only the dates, codes, names, province sign and COD_DENOM vary; every other column gets a
    // fixed value. An empty transliterated name repeats the Italian one, so a row that does not
    // set it needs no transliteration.
    return "1,\"" + inizio + "\",\"" + fine + "\",\"" + istat + "\",\"" + codice + "\",\"" + nome +
           "\",\"" + (traslitterato.empty() ? nome : traslitterato) + "\",\"" + altro + "\",\"" +
           altroTraslitterato + "\",1,\"001\",\"01\",\"\",\"A\",\"" + sigla +
           "\",\"\",\"2016-06-17\",\"" + codDenom + "\"\n";
}

// Every row made here shares the ISTAT code 000000 and has no COD_DENOM. The transliterated second
// name defaults to the second name, so a test that gives only altro fills both columns alike.
std::string Comune(const std::string& inizio, const std::string& fine, const std::string& codice,
                   const std::string& nome, const std::string& sigla,
                   const std::string& traslitterato = "", const std::string& altro = "",
                   const std::string& altroTraslitterato = "") {
    return ComuneIstat("000000", inizio, fine, codice, nome, sigla, "", traslitterato, altro,
                       altroTraslitterato.empty() ? altro : altroTraslitterato);
}

// Dates here are day/month/year, unlike the ISO dates of the municipality rows. ANTARTIDE has no
// CODAT and is left out as "stato senza codice". The Korean name is quoted because it holds a
// comma and must stay one field.
const char* const kStati =
    "DENOMINAZIONE,CODAT,DATAINIZIOVALIDITA,DATAFINEVALIDITA,TIPO,NASCITA,CODISO3166_1_ALPHA3,"
    "DENOMINAZIONEISTAT\n"
    "ALBANIA,Z100,01/01/1900,31/12/9999,STATO,S,ALB,Albania\n"
    "ANTARTIDE,,01/01/1900,31/12/9999,TERRITORIO,N,ATA,\n"
    "\"COREA, REPUBBLICA\",Z213,01/01/1900,31/12/9999,STATO,S,KOR,\"Corea, Repubblica\"\n";

// BT's short name is the one the data keeps (NomiOrdineEIndici expects BARLETTA-ANDRIA-TR.), and
// EE is the province the states are filed under. ErroriDichiarati shows that a table holding only
// BT makes the build throw.
const char* const kProvince =
    "SIGLA,DENOMINAZIONE,DENOMINAZIONE_BREVE\n"
    "PD,PADOVA,\n"
    "BT,BARLETTA-ANDRIA-TRANI,BARLETTA-ANDRIA-TR.\n"
    "EE,STATO ESTERO,\n";

// The end date of a row still in force; in the periods it shows as 99991231.
const char* const kFine = "9999-12-31";

// The rows are appended to the header, so righe holds rows only. A states table that is just its
// header builds no state at all.
DatiLuoghi Costruisci(const std::string& righe, const char* stati = kStati,
                      const char* province = kProvince) {
    return CostruisciDati(TabellaCsv::DaTesto(kIntestazioneComuni + righe, "comuni-anpr.csv"),
                          TabellaCsv::DaTesto(stati, "stati-esteri.csv"),
                          TabellaCsv::DaTesto(province, "province.csv"));
}

// The place of that name and province, with its note record when it has one.
struct Trovato {
    // Held by value, so a Trovato keeps no reference into the data it came from.
    TLocalita Luogo;
    std::optional<TVariazione> Nota;
    // Position of the place in d.Luoghi counted from 1: the numbering that TPeriodoLuogo::Luogo
    // and TCodiceLocalita::Posizione use, as the tests that index Luoghi with Posizione - 1 rely
    // on.
    int Numero = 0;
};

std::optional<Trovato> Cerca(const DatiLuoghi& d, const std::string& nome,
                             const std::string& sigla) {
    // Gives the first place with that name and province in the order of d.Luoghi; a name found
    // only under another province gives nullopt.
    for (std::size_t i = 0; i < d.Luoghi.size(); ++i) {
        const TLocalita& l = d.Luoghi[i];
        if (l.Nome != nome || l.Provincia != sigla)
            continue;
        Trovato t{l, std::nullopt, static_cast<int>(i + 1)};
        if (l.NumVariazione > 0)
            t.Nota = d.Variazioni.at(static_cast<std::size_t>(l.NumVariazione - 1));
        return t;
    }
    return std::nullopt;
}

// The tables beyond the first three; an empty text leaves a table out. Stati, when
// given, takes the place of kStati.
struct Aggiunte {
    // Each field holds the whole text of a table, header included.
    std::string Soppressi, Storici, StatiIstat, StatiCessati, Stati;
};

std::optional<TabellaCsv> Tabella(const std::string& testo, const char* nome, char separatore) {
    // An empty text gives nullopt, so the optional table is left out of TabelleLuoghi instead of
    // being read as a table without a header.
    if (testo.empty())
        return std::nullopt;
    return TabellaCsv::DaTesto(testo, nome, separatore);
}

DatiLuoghi CostruisciTutto(const std::string& righe, const Aggiunte& a) {
    // The seven tables go in the order of TabelleLuoghi. ISTAT's state list and suppression list
    // are read with ';', the ceased states and historical places with ','.
    return CostruisciDati(
        TabelleLuoghi{TabellaCsv::DaTesto(kIntestazioneComuni + righe, "comuni-anpr.csv"),
                      TabellaCsv::DaTesto(a.Stati.empty() ? kStati : a.Stati, "stati-esteri.csv"),
                      TabellaCsv::DaTesto(kProvince, "province.csv"),
                      Tabella(a.StatiIstat, "stati-esteri-istat-2023.csv", ';'),
                      Tabella(a.StatiCessati, "stati-esteri-cessati-istat.csv", ','),
                      Tabella(a.Soppressi, "comuni-soppressi-istat.csv", ';'),
                      Tabella(a.Storici, "luoghi-storici.csv", ',')});
}

// The periods of place numero (counted from 1) as "A-B", one after the other, each
// followed by the first name of what the place was part of until the next:
// "18880319-19280511 (CAGLIARI) 19911210-99991231".
std::string PeriodiDi(const DatiLuoghi& d, int numero) {
    std::string testo;
    // Periods are listed in the order they lie in d.Periodi, which keeps each place's periods one
    // after another.
    for (const TPeriodoLuogo& p : d.Periodi) {
        if (p.Luogo != numero)
            continue;
        testo += (testo.empty() ? "" : " ") + std::to_string(p.Periodo.Inizio) + "-" +
                 std::to_string(p.Periodo.Fine);
        // Parte counts from 1 into d.Variazioni; only the first name of that record is shown.
        if (p.Parte > 0)
            testo += " (" + d.Variazioni.at(static_cast<std::size_t>(p.Parte - 1)).Nome1 + ")";
    }
    return testo;
}

// Every place as "NAME/CODE", then its note's kind and first name, then its days in
// force: "IUGOSLAVIA/Z118 V JUGOSLAVIA 0-20031231".
std::vector<std::string> Righe(const DatiLuoghi& d) {
    std::vector<std::string> righe;
    for (std::size_t i = 0; i < d.Luoghi.size(); ++i) {
        const TLocalita& l = d.Luoghi[i];
        // A place with no note shows only its name, its code and its periods, as "ACQUA/A030 0-0"
        // for a historical place whose period is 0-0.
        std::string riga = l.Nome + "/" + l.Codice;
        if (l.NumVariazione > 0)
            riga += " " + l.Variazione + " " +
                    d.Variazioni.at(static_cast<std::size_t>(l.NumVariazione - 1)).Nome1;
        righe.push_back(riga + " " + PeriodiDi(d, static_cast<int>(i + 1)));
    }
    return righe;
}

// ISTAT's suppression list, read with ';': eleven named columns and five empty ones, sixteen in
// all, the count Soppresso writes.
const char* const kIntestazioneSoppressi =
    "Anno;Sigla Automobilistica;Codice Unit\xC3\xA0 territoriale sovracomunale (Uts);"
    "Codice Comune;Denominazione Comune;Comune soppresso per scorporo;Data evento;"
    "Codice del Comune associato alla variazione;"
    "Denominazione Comune associato alla variazione;"
    "Codice Unit\xC3\xA0 territoriale sovracomunale associato alla variazione;"
    "Sigla Automobilistica associata alla variazione;;;;;\n";

// One row of ISTAT's suppressions: the suppressed municipality, the date, where it went.
std::string Soppresso(const std::string& sigla, const std::string& istat, const std::string& nome,
                      bool scorporo, const std::string& data, const std::string& istatDove,
                      const std::string& nomeDove, const std::string& siglaDove) {
    // The year column is cut from the date: "29/09/1960" gives "1960". The two 000 fields fill the
    // two Uts code columns; a scorporo is written "1", otherwise the field stays empty.
    return data.substr(6) + ";" + sigla + ";000;" + istat + ";" + nome + ";" +
           (scorporo ? "1" : "") + ";" + data + ";" + istatDove + ";" + nomeDove + ";000;" +
           siglaDove + ";;;;;\n";
}

// The note of a place as "kind: name (province), ...".
std::string NotaDi(const DatiLuoghi& d, const std::string& nome, const std::string& sigla) {
    // Fixed words stand for a missing place or a missing note, so a failed comparison shows which
    // case it met.
    const auto l = Cerca(d, nome, sigla);
    if (!l)
        return "nessun luogo";
    if (!l->Nota)
        return "nessuna nota";
    std::string testo = l->Luogo.Variazione + ":";
    const TVariazione& v = *l->Nota;
    for (const auto& [n, p] : {std::pair{v.Nome1, v.Provincia1},
                               {v.Nome2, v.Provincia2},
                               {v.Nome3, v.Provincia3},
                               {v.Nome4, v.Provincia4}}) {
        // Empty name slots are skipped, so a note shows one to four receivers; with five receivers
        // the fifth has no slot, as SALINA shows.
        if (!n.empty())
            testo += " " + n + " (" + p + ")";
    }
    return testo;
}

TEST(CostruzioneDati, NoteDiCessazione) {
    const DatiLuoghi d = Costruisci(
        // Renamed: the same code goes on under another name.
        Comune("1866-11-19", "1924-11-13", "A001", "ABANO", "PD") +
        Comune("1924-11-14", kFine, "A001", "ABANO TERME", "PD") +
        // Moved to another province.
        Comune("1861-03-17", "1992-04-15", "A004", "ABBADIA CERRETO", "MI") +
        Comune("1992-04-16", kFine, "A004", "ABBADIA CERRETO", "LO") +
        // Merged into one new municipality of the same province, created the next day.
        Comune("1861-03-17", "2018-03-30", "D005", "CORIGLIANO CALABRO", "CS") +
        Comune("1861-03-17", "2018-03-30", "H579", "ROSSANO", "CS") +
        Comune("2018-03-31", kFine, "M403", "CORIGLIANO-ROSSANO", "CS") +
        // Two new municipalities of the province on the next day: no note.
        Comune("1900-01-01", "1999-12-31", "B001", "DOPPIO", "PD") +
        Comune("2000-01-01", kFine, "M500", "NUOVO UNO", "PD") +
        Comune("2000-01-01", kFine, "M501", "NUOVO DUE", "PD") +
        // A new municipality in another province: no note.
        Comune("1900-01-01", "2004-12-31", "B002", "ALTROVE", "MI") +
        Comune("2005-01-01", kFine, "M502", "NUOVO TRE", "LO") +
        // Created two days later: no note.
        Comune("1900-01-01", "2009-12-30", "B003", "TARDI", "PD") +
        Comune("2010-01-01", kFine, "M503", "NUOVO QUATTRO", "PD") +
        // A new code that existed before, under another name, is not new.
        Comune("1900-01-01", "2011-12-31", "B004", "VECCHIO", "PD") +
        Comune("1900-01-01", "1950-01-01", "M504", "GIA VISTO", "PD") +
        Comune("2012-01-01", kFine, "M504", "NON NUOVO", "PD") +
        // Suppressed with no successor in the table.
        Comune("1900-01-01", "1928-05-01", "B005", "SOPPRESSO", "PD"));

    const auto abano = Cerca(d, "ABANO", "PD");
    ASSERT_TRUE(abano && abano->Nota);
    EXPECT_EQ(abano->Luogo.Variazione, "O");
    EXPECT_EQ(abano->Nota->Nome1, "ABANO TERME");
    EXPECT_EQ(abano->Nota->Provincia1, "PD");

    const auto cerreto = Cerca(d, "ABBADIA CERRETO", "MI");
    ASSERT_TRUE(cerreto && cerreto->Nota);
    EXPECT_EQ(cerreto->Luogo.Variazione, "C");
    EXPECT_EQ(cerreto->Nota->Provincia1, "LO");
    // The place in force after the move carries no note of its own.
    EXPECT_EQ(Cerca(d, "ABBADIA CERRETO", "LO")->Luogo.NumVariazione, 0);

    for (const char* nome : {"CORIGLIANO CALABRO", "ROSSANO"}) {
        const auto l = Cerca(d, nome, "CS");
        ASSERT_TRUE(l && l->Nota) << nome;
        EXPECT_EQ(l->Luogo.Variazione, "A");
        EXPECT_EQ(l->Nota->Nome1, "CORIGLIANO-ROSSANO");
        EXPECT_EQ(l->Nota->Provincia1, "CS");
    }
    for (const auto& [nome, sigla] : {std::pair{"DOPPIO", "PD"},
                                      {"ALTROVE", "MI"},
                                      {"TARDI", "PD"},
                                      {"VECCHIO", "PD"},
                                      {"SOPPRESSO", "PD"}}) {
        const auto l = Cerca(d, nome, sigla);
        ASSERT_TRUE(l) << nome;
        EXPECT_EQ(l->Luogo.NumVariazione, 0) << nome;
        EXPECT_EQ(l->Luogo.Variazione, "") << nome;
    }
    EXPECT_EQ(d.Conteggi.Note.at("O"), 2u) << "GIA VISTO became NON NUOVO";
    EXPECT_EQ(d.Conteggi.Note.at("C"), 1u);
    EXPECT_EQ(d.Conteggi.Note.at("A"), 2u);
    // The five ends without a note are DOPPIO, ALTROVE, TARDI, VECCHIO and SOPPRESSO.
    EXPECT_EQ(d.Conteggi.CessatiSenzaNota, 5u);
    // One record per noted place: two "O", one "C" and two "A" make five, so CORIGLIANO CALABRO
    // and ROSSANO each get their own record though the two read the same.
    EXPECT_EQ(d.Variazioni.size(), 5u);
}

TEST(CostruzioneDati, NomiInSecondaLinguaEStati) {
    const DatiLuoghi d = Costruisci(
        Comune("1900-01-01", "1999-12-31", "A952", "BOLZANO VECCHIO", "BZ", "", "BOZEN") +
        Comune("2000-01-01", kFine, "A952", "BOLZANO", "BZ", "", "BOZEN") +
        Comune("2000-01-01", kFine, "L111", "TERMENO", "BZ", "", "TERMENO") +
        // Only the transliterated column filled, with the Italian name: no second name.
        Comune("2024-01-22", kFine, "M436", "SOVIZZO", "VI", "", "", "SOVIZZO") +
        Comune("2000-01-01", kFine, "ND", "SENZA CODICE", "BZ") +
        Comune("2000-01-01", kFine, "Z1", "CODICE CORTO", "BZ"));
    // BOZEN stands in both rows of A952 yet gives a single place, whose note follows the Italian
    // name of the later row.
    const auto bozen = Cerca(d, "BOZEN", "BZ");
    ASSERT_TRUE(bozen && bozen->Nota);
    EXPECT_EQ(bozen->Luogo.Codice, "A952");
    EXPECT_EQ(bozen->Luogo.Variazione, "V");
    EXPECT_EQ(bozen->Nota->Nome1, "BOLZANO") << "the Italian name of the latest period";
    EXPECT_EQ(d.Conteggi.AltraLingua, 1u) << "a second name equal to the Italian one is no place";

    const auto albania = Cerca(d, "ALBANIA", "EE");
    ASSERT_TRUE(albania);
    EXPECT_EQ(albania->Luogo.Codice, "Z100");
    EXPECT_TRUE(Cerca(d, "COREA, REPUBBLICA", "EE"));
    EXPECT_FALSE(Cerca(d, "ANTARTIDE", "EE"));
    EXPECT_EQ(d.Conteggi.Stati, 2u);
    // ANTARTIDE, from kStati.
    EXPECT_EQ(d.Conteggi.Scartate.at("stati-esteri.csv: stato senza codice"), 1u);
    // ND and Z1 are both left out for this reason, so SENZA CODICE is never found.
    EXPECT_EQ(
        d.Conteggi.Scartate.at("comuni-anpr.csv: codice non formato da una lettera e tre cifre"),
        2u);
    EXPECT_FALSE(Cerca(d, "SENZA CODICE", "BZ"));

    // The code file leaves the second-language name out.
    EXPECT_EQ(std::count_if(d.Codici.begin(), d.Codici.end(),
                            [](const TCodiceLocalita& c) { return c.Codice == "A952"; }),
              2);
}

TEST(CostruzioneDati, NomiSloveniDeiComuniBilingui) {
    // The table writes these second names as "COMUNE DI <Italian>-OBCINA <Slovene>";
    // the place of kind "V" bears the Slovene name alone. UTF-8: \xC5\xBD is Z with
    // caron (0x8E in Windows-1252), \xC4\x8C is C with caron (none in Windows-1252).
    const DatiLuoghi d =
        Costruisci(Comune("2009-01-29", kFine, "D383", "DUINO AURISINA-DEVIN NABRE\xC5\xBDINA",
                          "TS", "DUINO AURISINA-DEVIN NABREZINA",
                          "COMUNE DI DUINO AURISINA-OBCINA DEVIN NABRE\xC5\xBDINA",
                          "COMUNE DI DUINO AURISINA-OBCINA DEVIN NABREZINA") +
                   Comune("2009-01-29", kFine, "I479", "SAVOGNA D'ISONZO-SOVODNJE OB SO\xC4\x8CI",
                          "GO", "SAVOGNA D'ISONZO-SOVODNJE OB SOCI",
                          "COMUNE DI SAVOGNA D'ISONZO-OBCINA SOVODNJE OB SO\xC4\x8CI",
                          "COMUNE DI SAVOGNA D'ISONZO-OBCINA SOVODNJE OB SOCI") +
                   Comune("1923-02-08", kFine, "D324", "SAN DORLIGO DELLA VALLE-DOLINA", "TS", "",
                          "Comune di San Dorligo della Valle-Ob\xC4\x8Dina Dolina") +
                   Comune("2009-01-29", kFine, "I715", "SGONICO-ZGONIK", "TS", "", "ZGONIK"));
    // Only places of kind "V" are gathered, in the order of d.Luoghi, so the expected list runs
    // alphabetically by the Slovene name.
    std::vector<std::string> vedi;
    for (const TLocalita& l : d.Luoghi) {
        if (l.Variazione != "V")
            continue;
        const TVariazione& v = d.Variazioni.at(static_cast<std::size_t>(l.NumVariazione - 1));
        vedi.push_back(l.Nome + " (" + l.Provincia + ") -> " + v.Nome1 + " (" + v.Provincia1 + ")");
    }
    // Each note names the municipality by its bilingual ANPR name. The mixed-case second name of
    // SAN DORLIGO still yields DOLINA in capitals.
    EXPECT_EQ(vedi, (std::vector<std::string>{
                        "DEVIN NABRE\x8EINA (TS) -> DUINO AURISINA-DEVIN NABRE\x8EINA (TS)",
                        "DOLINA (TS) -> SAN DORLIGO DELLA VALLE-DOLINA (TS)",
                        "SOVODNJE OB SOCI (GO) -> SAVOGNA D'ISONZO-SOVODNJE OB SOCI (GO)",
                        "ZGONIK (TS) -> SGONICO-ZGONIK (TS)"}));
    // No name here reaches the 35-character cut; the longest, SAVOGNA's, has 33.
    EXPECT_EQ(d.Conteggi.NomiTroncati, 0u);
    EXPECT_EQ(d.Conteggi.NomiTraslitterati, 2u) << "the Italian and the Slovene name of SAVOGNA";
}

// A German name with a sharp s is written with SS, as capitals write it; the table's
// spelling leads to the Italian name too. UTF-8: \xC3\x96 is \xD6, \xC3\x9F is \xDF.
TEST(CostruzioneDati, STedescaScrittaSS) {
    // The states table is only a header, so the result holds FUNES's places alone.
    const DatiLuoghi d = Costruisci(Comune("1927-01-12", kFine, "D821", "FUNES", "BZ", "",
                                           "VILLN\xC3\x96\xC3\x9F", "VILLNOESS"),
                                    "DENOMINAZIONE,CODAT,DATAINIZIOVALIDITA,DATAFINEVALIDITA\n");
    // Both spellings of the German name lead to FUNES, with its code and period. The
    // transliterated VILLNOESS yields no place of its own.
    EXPECT_EQ(Righe(d), (std::vector<std::string>{"FUNES/D821 19270112-99991231",
                                                  "VILLN\xD6SS/D821 V FUNES 19270112-99991231",
                                                  "VILLN\xD6\xDF/D821 V FUNES 19270112-99991231"}));
    EXPECT_EQ(d.Conteggi.AltraLingua, 2u);
    EXPECT_EQ(d.Conteggi.NomiConSs, 1u);
    EXPECT_EQ(d.Codici.size(), 1u) << "only FUNES in the code file";
}

TEST(CostruzioneDati, NomiOrdineEIndici) {
    // 47 characters. The cut at 35 leaves "CHALLANT SAINT ANSELME ET CHALLANT " and drops its
    // final blank, giving 34.
    const std::string lungo = "CHALLANT SAINT ANSELME ET CHALLANT SAINT VICTOR";
    const DatiLuoghi d =
        Costruisci(Comune("2000-01-01", kFine, "Z999", "ZOLA", "BO") +
                       Comune("2000-01-01", kFine, "E001", "\xC3\x88RBA", "CO") +  // ÈRBA in UTF-8
                       Comune("2000-01-01", kFine, "S001",
                              "SAVOGNA D'ISONZO-SOVODNJE OB SO\xC4\x8C"
                              "I",
                              "GO", "SAVOGNA D'ISONZO-SOVODNJE OB SOCI") +
                       Comune("2000-01-01", kFine, "C001", lungo, "AO") +
                       Comune("1900-01-01", "1999-12-31", "R002", "ROMA", "RM") +
                       Comune("2000-01-01", kFine, "R001", "ROMA", "RM") +
                       Comune("2000-01-01", kFine, "R003", "ROMA", "AA") +
                       Comune("2000-01-01", kFine, "R004", "ROMANO", "BG"),
                   "DENOMINAZIONE,CODAT,DATAINIZIOVALIDITA,DATAFINEVALIDITA\n");
    std::vector<std::string> nomi;
    // Besides the byte order of names, ROMA under AA comes before ROMA under RM, and R001 before
    // R002.
    for (const TLocalita& l : d.Luoghi) nomi.push_back(l.Nome + "/" + l.Provincia + "/" + l.Codice);
    EXPECT_EQ(nomi,
              (std::vector<std::string>{
                  "CHALLANT SAINT ANSELME ET CHALLANT/AO/C001", "ROMA/AA/R003", "ROMA/RM/R001",
                  "ROMA/RM/R002", "ROMANO/BG/R004", "SAVOGNA D'ISONZO-SOVODNJE OB SOCI/GO/S001",
                  "ZOLA/BO/Z999", "\xC8RBA/CO/E001"}))
        << "byte order puts the accented capital after Z; the blank left by the cut goes";
    EXPECT_EQ(d.Conteggi.NomiTroncati, 1u);
    // SAVOGNA's name has a letter without a Windows-1252 form, so the transliterated column gives
    // it.
    EXPECT_EQ(d.Conteggi.NomiTraslitterati, 1u);

    std::vector<std::string> chiavi;
    // One key per distinct start of up to five characters of the name, with the position of the
    // first place that has it. The three ROMA places at 2, 3 and 4 give ROMA@2, and ROMANO at 5
    // gives ROMAN@5.
    for (const auto& i : d.Indice) chiavi.push_back(i.Chiave + "@" + std::to_string(i.Posizione));
    EXPECT_EQ(chiavi, (std::vector<std::string>{"CHALL@1", "ROMA@2", "ROMAN@5", "SAVOG@6", "ZOLA@7",
                                                "\xC8RBA@8"}));

    // Code file by code; the index by the first three characters.
    std::vector<std::string> codici;
    for (const auto& c : d.Codici) codici.push_back(c.Codice + "@" + std::to_string(c.Posizione));
    // Positions here are those of places in d.Luoghi: ÈRBA is the eighth place, though E001 sorts
    // second among the codes.
    EXPECT_EQ(codici, (std::vector<std::string>{"C001@1", "E001@8", "R001@3", "R002@4", "R003@2",
                                                "R004@5", "S001@6", "Z999@7"}));
    std::vector<std::string> indice;
    for (const auto& i : d.IndiceCodici)
        indice.push_back(i.Chiave + "@" + std::to_string(i.Posizione));
    // Here Posizione counts entries of d.Codici, not places. R00@3 points at R001, the third code
    // entry, and S00@7 at S001.
    EXPECT_EQ(indice, (std::vector<std::string>{"C00@1", "E00@2", "R00@3", "S00@7", "Z99@8"}));

    const std::vector<std::string> province = {"PD/PADOVA", "BT/BARLETTA-ANDRIA-TR.",
                                               "EE/STATO ESTERO"};
    // Provinces keep the order of the table, with the short name where the table gives one.
    ASSERT_EQ(d.Province.size(), province.size());
    for (std::size_t i = 0; i < province.size(); ++i) {
        EXPECT_EQ(d.Province[i].Sigla + "/" + d.Province[i].Nome, province[i]);
    }
}

TEST(CostruzioneDati, CodiceInVigorePrima) {
    const DatiLuoghi d = Costruisci(Comune("1866-11-19", "1924-11-13", "A001", "ABANO", "PD") +
                                        Comune("1924-11-14", kFine, "A001", "ABANO TERME", "PD"),
                                    "DENOMINAZIONE,CODAT,DATAINIZIOVALIDITA,DATAFINEVALIDITA\n");
    // Both periods of A001 have an entry, and the place in force comes first though ABANO sorts
    // before ABANO TERME.
    ASSERT_EQ(d.Codici.size(), 2u);
    EXPECT_EQ(d.Codici[0].Posizione, 2) << "ABANO TERME is in force";
    EXPECT_EQ(d.Codici[1].Posizione, 1);
}

TEST(CostruzioneDati, CodiceSenzaLuogoInVigoreMostraIlPiuRecente) {
    // Renamed twice and then suppressed: a check of the code shows the last name.
    const DatiLuoghi d = Costruisci(Comune("1861-03-17", "1900-01-01", "B001", "ALFA", "PD") +
                                        Comune("1900-01-02", "1950-01-01", "B001", "GAMMA", "PD") +
                                        Comune("1950-01-02", "1970-01-01", "B001", "BETA", "PD"),
                                    "DENOMINAZIONE,CODAT,DATAINIZIOVALIDITA,DATAFINEVALIDITA\n");
    ASSERT_EQ(d.Codici.size(), 3u);
    const auto nome = [&](std::size_t i) {
        return d.Luoghi.at(static_cast<std::size_t>(d.Codici[i].Posizione - 1)).Nome;
    };
    // By name the places are ALFA 1, BETA 2, GAMMA 3. The entries run from the latest end, 1970
    // for BETA, through 1950 for GAMMA, to the earliest, 1900 for ALFA.
    EXPECT_EQ(nome(0), "BETA");
    EXPECT_EQ(nome(1), "GAMMA");
    EXPECT_EQ(nome(2), "ALFA");
}

TEST(CostruzioneDati, ErroriDichiarati) {
    // A provinces table holding only BT makes the build throw even with no municipality rows.
    EXPECT_THROW(Costruisci("", kStati,
                            "SIGLA,DENOMINAZIONE,DENOMINAZIONE_BREVE\n"
                            "BT,BARLETTA-ANDRIA-TRANI,\n"),
                 std::runtime_error);
    // A states table without the CODAT and DATAINIZIOVALIDITA columns throws too.
    EXPECT_THROW(Costruisci("", "DENOMINAZIONE,DATAFINEVALIDITA\n"), std::runtime_error);

    std::string stati = "DENOMINAZIONE,CODAT,DATAINIZIOVALIDITA,DATAFINEVALIDITA\n";
    // Appended piece by piece: "S" + std::to_string(i) trips GCC 12's -Wrestrict at -O3.
    for (int i = 0; i < 32768; ++i) {
        stati += 'S';
        stati += std::to_string(i);
        stati += ",Z100,01/01/1900,31/12/9999\n";
    }
    try {
        // With that many rows the build must throw with a message naming nurvex.loc; if it returns
        // instead, FAIL marks the test failed.
        Costruisci("", stati.c_str());
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("nurvex.loc"), std::string::npos) << e.what();
    }
}

TEST(CostruzioneDati, GiornoDopo) {
    // 2016 is a leap year and 2015 is not; 1900 is not, being a century not divisible by 400,
    // while 2000 is.
    EXPECT_EQ(GiornoDopo("2016-02-28"), "2016-02-29");
    EXPECT_EQ(GiornoDopo("2015-02-28"), "2015-03-01");
    EXPECT_EQ(GiornoDopo("1900-02-28"), "1900-03-01");
    EXPECT_EQ(GiornoDopo("2000-02-28"), "2000-02-29");
    EXPECT_EQ(GiornoDopo("1999-12-31"), "2000-01-01");
    EXPECT_EQ(GiornoDopo("1861-03-17"), "1861-03-18");
    // A month written without its leading zero is refused with an empty result, by both helpers.
    EXPECT_EQ(GiornoDopo("2018-3-30"), "");
    EXPECT_EQ(GiornoPrima("2000-03-01"), "2000-02-29");
    EXPECT_EQ(GiornoPrima("1900-03-01"), "1900-02-28");
    EXPECT_EQ(GiornoPrima("2000-01-01"), "1999-12-31");
    EXPECT_EQ(GiornoPrima("2018-3-30"), "");
}

TEST(CostruzioneDati, NoteDallElencoDeiSoppressi) {
    // CARRARA SAN GIORGIO's own ISTAT code is 028900; the list names it 028024, the value the row
    // holds in COD_DENOM.
    const std::string comuni =
        // Split in two, ended on the day of the event: "P" naming both.
        ComuneIstat("012899", "1928-09-25", "1960-09-29", "L732", "VENEGONO", "VA") +
        ComuneIstat("012136", "1960-09-30", kFine, "L733", "VENEGONO INFERIORE", "VA") +
        ComuneIstat("012137", "1960-09-30", kFine, "L734", "VENEGONO SUPERIORE", "VA") +
        // Ended on the day before; the receiver's name is the one it bore that day.
        ComuneIstat("091805", "1861-03-17", "1928-05-11", "A357", "TORTOLI'", "NU") +
        ComuneIstat("091095", "1928-05-12", "1945-12-31", "A358", "ARBATAX DI TORTOLI'", "NU") +
        ComuneIstat("091095", "1946-01-01", kFine, "A358", "TORTOLI'", "NU") +
        // Ended two weeks after the event, under a name no longer in use.
        ComuneIstat("028900", "1861-03-17", "1995-04-07", "B833", "CARRARA SAN GIORGIO", "PD",
                    "028024") +
        ComuneIstat("028105", "1995-04-08", kFine, "M300", "DUE CARRARE", "PD") +
        // The rule would name the new municipality of the next day; ISTAT knows better.
        ComuneIstat("013060", "1861-03-17", "1928-12-31", "C374", "CAVALLASCA", "CO") +
        ComuneIstat("013210", "1861-03-17", kFine, "I351", "SAN FERMO DELLA BATTAGLIA", "CO") +
        ComuneIstat("013999", "1929-01-01", kFine, "M400", "NUOVO DEL GIORNO DOPO", "CO") +
        // Not in ISTAT's list: the rule still applies.
        ComuneIstat("013061", "1861-03-17", "1928-12-31", "B001", "SENZA RIGA", "CO") +
        // Renamed: the note stays "O" whatever the list says.
        ComuneIstat("028001", "1866-11-19", "1924-11-13", "A001", "ABANO", "PD") +
        ComuneIstat("028001", "1924-11-14", kFine, "A001", "ABANO TERME", "PD") +
        // Split among five: the first four in the table's order.
        ComuneIstat("083900", "1861-03-17", "1910-01-22", "H700", "SALINA", "ME") +
        ComuneIstat("083040", "1861-03-17", kFine, "E555", "LENI", "ME") +
        ComuneIstat("083041", "1861-03-17", kFine, "E888", "MALFA", "ME") +
        ComuneIstat("083042", "1861-03-17", kFine, "I199", "SANTA MARINA SALINA", "ME") +
        ComuneIstat("083043", "1861-03-17", kFine, "I200", "QUARTO", "ME") +
        ComuneIstat("014070", "1861-03-17", kFine, "L392", "TRESIVIO", "SO") +
        // Ceded abroad in 1947: ISTAT gives the receiver no province.
        ComuneIstat("031701", "1921-01-05", "1947-09-15", "A090", "AIDUSSINA", "GO");
    Aggiunte a;
    a.Soppressi =
        std::string(kIntestazioneSoppressi) +
        Soppresso("VA", "012899", "Venegono", true, "29/09/1960", "012136", "Venegono Inferiore",
                  "VA") +
        Soppresso("VA", "012899", "Venegono", true, "29/09/1960", "012137", "Venegono Superiore",
                  "VA") +
        Soppresso("NU", "091805", "Tortol\xC3\xAC", false, "12/05/1928", "091095", "Tortol\xC3\xAC",
                  "NU") +
        Soppresso("PD", "028024", "Carrara San Giorgio", false, "24/03/1995", "028105",
                  "Due Carrare", "PD") +
        Soppresso("CO", "013060", "Cavallasca", false, "01/01/1929", "013210",
                  "San Fermo della Battaglia", "CO") +
        Soppresso("PD", "028001", "Abano", false, "14/11/1924", "028001", "Abano Terme", "PD") +
        Soppresso("SO", "014801", "Acqua", false, "24/02/1867", "014070", "Tresivio", "SO") +
        Soppresso("CA", "095805", "Gonnosn\xC3\xB2", false, "31/05/1928", "092015", "Baressa",
                  "CA") +
        Soppresso("PV", "018999", "Nessuno", false, "01/01/1900", "018001", "Altro", "PV") +
        Soppresso("GO", "031701", "Aidussina", false, "16/09/1947", "", "Stato estero", "-");
    // Five rows of one event for SALINA; Quinto's code 083044 has no ANPR row.
    for (const auto& [istat, dove] : {std::pair{"083040", "Leni"},
                                      {"083041", "Malfa"},
                                      {"083042", "Santa Marina Salina"},
                                      {"083043", "Quarto"},
                                      {"083044", "Quinto"}})
        a.Soppressi += Soppresso("ME", "083900", "Salina", true, "23/01/1910", istat, dove, "ME");
    // Historical places that the list's rows are matched to by name and province, as the list's
    // "Acqua" in SO matches ACQUA.
    a.Storici = "codice,nome,provincia\nA030,ACQUA,SO\nE082,GONNOSNO',CA\n";

    const DatiLuoghi d = CostruisciTutto(comuni, a);
    const std::pair<std::pair<const char*, const char*>, const char*> attese[] = {
        {{"VENEGONO", "VA"}, "P: VENEGONO INFERIORE (VA) VENEGONO SUPERIORE (VA)"},
        {{"TORTOLI'", "NU"}, "A: ARBATAX DI TORTOLI' (NU)"},
        {{"CARRARA SAN GIORGIO", "PD"}, "A: DUE CARRARE (PD)"},
        {{"CAVALLASCA", "CO"}, "A: SAN FERMO DELLA BATTAGLIA (CO)"},
        {{"SENZA RIGA", "CO"}, "A: NUOVO DEL GIORNO DOPO (CO)"},
        {{"ABANO", "PD"}, "O: ABANO TERME (PD)"},
        {{"SALINA", "ME"}, "P: LENI (ME) MALFA (ME) SANTA MARINA SALINA (ME) QUARTO (ME)"},
        // Historical places by name and province; a receiver unknown to ANPR keeps
        // ISTAT's name in capitals.
        {{"ACQUA", "SO"}, "A: TRESIVIO (SO)"},
        {{"GONNOSNO'", "CA"}, "A: BARESSA (CA)"},
        {{"AIDUSSINA", "GO"}, "A: STATO ESTERO (EE)"},
    };
    for (const auto& [luogo, nota] : attese)
        EXPECT_EQ(NotaDi(d, luogo.first, luogo.second), nota) << luogo.first;

    const Resoconto& r = d.Conteggi;
    // The six "A" notes from the list: TORTOLI', CARRARA SAN GIORGIO, CAVALLASCA, ACQUA, GONNOSNO'
    // and AIDUSSINA.
    EXPECT_EQ(r.NotePerFonte.at("A: comuni-soppressi-istat.csv"), 6u);
    // VENEGONO and SALINA, each counted once, though the list has two and five rows for them.
    EXPECT_EQ(r.NotePerFonte.at("P: comuni-soppressi-istat.csv"), 2u);
    // SENZA RIGA, which the list does not name.
    EXPECT_EQ(r.NotePerFonte.at("A: nuovo comune del giorno dopo"), 1u);
    // The day before: TORTOLI', CAVALLASCA, SALINA and AIDUSSINA. The same day: VENEGONO. Within a
    // year: CARRARA SAN GIORGIO, fourteen days apart. Historical: ACQUA and GONNOSNO'. ABANO's row
    // is not among them, being discarded below.
    EXPECT_EQ(
        r.Soppressioni,
        (std::map<std::string, std::size_t>{
            {"giorno prima", 4}, {"stesso giorno", 1}, {"entro un anno", 1}, {"storico", 2}}));
    // The row of Nessuno (018999, PV): no place has its code and date, or its name.
    EXPECT_EQ(r.Scartate.at("comuni-soppressi-istat.csv: nessun luogo con quel codice ISTAT e "
                            "quella data, o con quel nome"),
              1u);
    // Abano's row: A001 goes on as ABANO TERME, so the row is dropped and the note stays "O".
    EXPECT_EQ(r.Scartate.at("comuni-soppressi-istat.csv: il codice del luogo continua con un "
                            "altro nome o in un'altra provincia"),
              1u);
    EXPECT_NE(TestoResoconto(r).find("A: comuni-soppressi-istat.csv: 6"), std::string::npos)
        << TestoResoconto(r);
}

// ANPR goes on with a municipality's ISTAT code under a new place code the day after
// it ends: the rule of the next day's new municipality would call it merged.
TEST(CostruzioneDati, NuovoCodiceSottoLoStessoCodiceIstat) {
    const std::string comuni =
        // Renamed under a new code.
        ComuneIstat("017092", "1861-03-17", "2007-11-01", "E667", "LONATO", "BS") +
        ComuneIstat("017092", "2007-11-02", kFine, "M312", "LONATO DEL GARDA", "BS") +
        // Renamed; the merger that ISTAT lists began its last period, before.
        ComuneIstat("032706", "1927-01-12", "1927-09-03", "F834", "NACLA SAN MAURIZIO", "TS") +
        ComuneIstat("032706", "1927-09-04", kFine, "D308", "DIVACCIA SAN CANZIANO", "TS") +
        // Renamed decades after a merger into it.
        ComuneIstat("022135", "1924-01-14", "1971-08-31", "G313", "PANNONE", "TN") +
        ComuneIstat("022135", "1971-09-01", kFine, "M303", "RONZO-CHIENIS", "TN") +
        // Merged: ISTAT dates the merger into it a few weeks after ANPR's change.
        ComuneIstat("054046", "1861-03-17", "1878-11-22", "I521", "SCHEGGIA", "PG") +
        ComuneIstat("054046", "1878-11-23", kFine, "I522", "SCHEGGIA E PASCELUPO", "PG") +
        // Split: the ISTAT code goes on in one part, another part is re-created that day.
        ComuneIstat("012097", "1861-03-17", "1928-10-06", "E929", "MARCHIROLO", "VA") +
        ComuneIstat("012059", "1928-10-07", "1955-08-18", "L637", "VAL MARCHIROLO", "VA") +
        ComuneIstat("012059", "1955-08-19", kFine, "D199", "CUGLIATE-FABIASCO", "VA") +
        ComuneIstat("012097", "1955-08-19", kFine, "E929", "MARCHIROLO", "VA");
    Aggiunte a;
    // Roditti's merger falls on the first day of NACLA SAN MAURIZIO's last period. Pascelupo's
    // merger, 01/01/1879, comes after SCHEGGIA's change of 1878-11-23. Chienis's merger, in 1924,
    // comes long before PANNONE's change.
    a.Soppressi =
        std::string(kIntestazioneSoppressi) +
        Soppresso("TS", "032813", "Roditti", false, "12/01/1927", "032706", "Nacla San Maurizio",
                  "TS") +
        Soppresso("PG", "054806", "Pascelupo", false, "01/01/1879", "054046",
                  "Scheggia e Pascelupo", "PG") +
        Soppresso("TN", "022822", "Chienis", false, "18/04/1924", "022135", "Pannone", "TN");
    const DatiLuoghi d = CostruisciTutto(comuni, a);
    const std::pair<std::pair<const char*, const char*>, const char*> attese[] = {
        {{"LONATO", "BS"}, "O: LONATO DEL GARDA (BS)"},
        {{"NACLA SAN MAURIZIO", "TS"}, "O: DIVACCIA SAN CANZIANO (TS)"},
        {{"PANNONE", "TN"}, "O: RONZO-CHIENIS (TN)"},
        {{"SCHEGGIA", "PG"}, "A: SCHEGGIA E PASCELUPO (PG)"},
        {{"VAL MARCHIROLO", "VA"}, "P: CUGLIATE-FABIASCO (VA) MARCHIROLO (VA)"},
    };
    for (const auto& [luogo, nota] : attese)
        EXPECT_EQ(NotaDi(d, luogo.first, luogo.second), nota) << luogo.first;
    const Resoconto& r = d.Conteggi;
    // LONATO, NACLA SAN MAURIZIO and PANNONE.
    EXPECT_EQ(r.NotePerFonte.at("O: stesso codice ISTAT sotto un nuovo codice"), 3u);
    // VAL MARCHIROLO: its ISTAT code 012059 goes on in CUGLIATE-FABIASCO on the day MARCHIROLO is
    // made again.
    EXPECT_EQ(r.NotePerFonte.at("P: stesso codice ISTAT sotto un nuovo codice"), 1u);
    EXPECT_EQ(r.NotePerFonte.at("A: nuovo comune del giorno dopo"), 1u) << "SCHEGGIA";

    // Without ISTAT's list nothing tells a rename from a merger: the rule's note stays.
    EXPECT_EQ(NotaDi(CostruisciTutto(comuni, {}), "LONATO", "BS"), "A: LONATO DEL GARDA (BS)");
}

// ISTAT's last event of an ISTAT code that ANPR no longer has in force ends that
// municipality, however far ANPR's end lies from it.
TEST(CostruzioneDati, UltimoEventoDelCodiceIstatLontanoDallaFineAnpr) {
    const std::string comuni =
        // ANPR ends it a year before the merger.
        ComuneIstat("021874", "1927-01-12", "1928-04-12", "H279", "RIDANNA", "BZ") +
        ComuneIstat("021070", "1928-04-12", kFine, "H152", "RACINES", "BZ") +
        // Ceded in 1947, ended by ANPR in 1977.
        ComuneIstat("702709", "1923-11-15", "1977-04-03", "B665", "CAPODISTRIA", "PL") +
        // Two events, the later close to ANPR's end: the earlier one matches nothing.
        ComuneIstat("099001", "1861-03-17", "1950-12-31", "B001", "DUE VOLTE", "PD") +
        // Still in force: an old event of its code is no end of it.
        ComuneIstat("099002", "1861-03-17", "1930-12-31", "B002", "VIVO", "PD") +
        ComuneIstat("099002", "1931-01-01", kFine, "B003", "VIVO NUOVO", "PD");
    Aggiunte a;
    // The receiver 099009 has no ANPR row, so its name comes from the list in capitals, ALTRO.
    a.Soppressi =
        std::string(kIntestazioneSoppressi) +
        Soppresso("BZ", "021874", "Ridanna/Riednaun", false, "15/06/1929", "021070",
                  "Racines/Ratschings", "BZ") +
        Soppresso("PL", "702709", "Capodistria", false, "16/09/1947", "", "Stato estero", "-") +
        Soppresso("PD", "099001", "Due Volte", false, "01/01/1900", "099009", "Altro", "PD") +
        Soppresso("PD", "099001", "Due Volte", false, "01/01/1951", "099009", "Altro", "PD") +
        Soppresso("PD", "099002", "Vivo", false, "01/01/1900", "099009", "Altro", "PD");
    const DatiLuoghi d = CostruisciTutto(comuni, a);
    // RIDANNA's ANPR end, 1928-04-12, lies more than a year before the event of 15/06/1929.
    EXPECT_EQ(NotaDi(d, "RIDANNA", "BZ"), "A: RACINES (BZ)");
    EXPECT_EQ(NotaDi(d, "CAPODISTRIA", "PL"), "A: STATO ESTERO (EE)");
    // The 1951 event falls on the day after the end of 1950-12-31, so it counts as "giorno prima";
    // the 1900 event matches nothing.
    EXPECT_EQ(NotaDi(d, "DUE VOLTE", "PD"), "A: ALTRO (PD)");
    // VIVO's ISTAT code goes on in VIVO NUOVO, so its old event ends nothing and the note is "O".
    EXPECT_EQ(NotaDi(d, "VIVO", "PD"), "O: VIVO NUOVO (PD)");
    const Resoconto& r = d.Conteggi;
    // RIDANNA and CAPODISTRIA by their last event, DUE VOLTE by the day before.
    EXPECT_EQ(r.Soppressioni, (std::map<std::string, std::size_t>{
                                  {"giorno prima", 1}, {"ultimo evento del codice ISTAT", 2}}));
    // The 1900 events of DUE VOLTE and of VIVO.
    EXPECT_EQ(r.Scartate.at("comuni-soppressi-istat.csv: nessun luogo con quel codice ISTAT e "
                            "quella data, o con quel nome"),
              2u);
}

// The codes of the builder's list that no table has, found among ISTAT's suppressed
// municipalities by where their names fall between the neighbouring codes' names.
TEST(CostruzioneDati, CodiciDeiSoppressiDallElencoIstat) {
    Aggiunte a;
    // The known codes around the gaps: A623 lies between BARATONIA and BARBANA D'ISTRIA, B411 and
    // B412 between CALICE AL CORNOVIGLIO and CALIMERA, and C644 and C645 between the two CHIOSI
    // names.
    a.Storici =
        "codice,nome,provincia\n"
        "A622,BARATONIA,TO\n"
        "A624,BARBANA D'ISTRIA,PL\n"
        "B410,CALICE AL CORNOVIGLIO,SP\n"
        "B413,CALIMERA,LE\n"
        "C643,CHIOSI DI PORTA D'ADDA,MI\n"
        "C646,CHIOSI UNITI CON BOTTEDO,MI\n"
        "F683,MONTONA,PL\n"
        "F685,MONTONE,PG\n";
    a.Soppressi =
        std::string(kIntestazioneSoppressi) +
        Soppresso("MI", "015808", "Barbajana", false, "01/09/1870", "015116", "Lainate", "MI") +
        // Two codes between two names, two names between them: in their order.
        Soppresso("PV", "018811", "Calignano", false, "01/01/1873", "018060", "Cura Carpignano",
                  "PV") +
        Soppresso("NO", "003825", "Calice Ossolano", false, "02/04/1867", "003061", "Domodossola",
                  "NO") +
        // Out of order (CREMONESE before D'ADDA): the first word of both neighbours.
        Soppresso("MI", "015854", "Chiosi di Porta Cremonese", false, "01/01/1874", "015857",
                  "Chiosi Uniti con Bottedo", "MI") +
        Soppresso("MI", "015856", "Chiosi di Porta Regale", false, "01/01/1874", "015857",
                  "Chiosi Uniti con Bottedo", "MI") +
        // A name that a historical place has already.
        Soppresso("MI", "015855", "Chiosi di Porta d'Adda", false, "01/09/1870", "015853",
                  "Chiosi d'Adda Vigadore", "MI");
    const DatiLuoghi d = CostruisciTutto("", a);
    // Each period ends on the day before the event, so 01/09/1870 gives 18700831 and 01/01/1874
    // gives 18731231; its start is 0, as none is known.
    const std::pair<std::pair<const char*, const char*>, const char*> attesi[] = {
        {{"BARBAJANA", "MI"}, "A623 0-18700831 A: LAINATE (MI)"},
        {{"CALICE OSSOLANO", "NO"}, "B411 0-18670401 A: DOMODOSSOLA (NO)"},
        {{"CALIGNANO", "PV"}, "B412 0-18721231 A: CURA CARPIGNANO (PV)"},
        {{"CHIOSI DI PORTA CREMONESE", "MI"}, "C644 0-18731231 A: CHIOSI UNITI CON BOTTEDO (MI)"},
        {{"CHIOSI DI PORTA REGALE", "MI"}, "C645 0-18731231 A: CHIOSI UNITI CON BOTTEDO (MI)"},
    };
    for (const auto& [luogo, atteso] : attesi) {
        const auto l = Cerca(d, luogo.first, luogo.second);
        ASSERT_TRUE(l) << luogo.first;
        const auto periodo =
            std::find_if(d.Periodi.begin(), d.Periodi.end(),
                         [&](const TPeriodoLuogo& q) { return q.Luogo == l->Numero; });
        ASSERT_NE(periodo, d.Periodi.end()) << luogo.first;
        const TPeriodo& p = periodo->Periodo;
        EXPECT_EQ(l->Luogo.Codice + " " + std::to_string(p.Inizio) + "-" + std::to_string(p.Fine) +
                      " " + NotaDi(d, luogo.first, luogo.second),
                  atteso);
        // Each place made this way also has an entry in d.Codici under its new code.
        EXPECT_TRUE(std::any_of(d.Codici.begin(), d.Codici.end(), [&](const TCodiceLocalita& c) {
            return c.Codice == l->Luogo.Codice && c.Posizione == l->Numero;
        })) << luogo.first;
    }
    // Only the five above are added; CHIOSI DI PORTA D'ADDA is not, being a historical place
    // already.
    EXPECT_EQ(d.Conteggi.SoppressiIstat, 5u);
    // No name between MONTONA and MONTONE; the others' neighbours are not there.
    EXPECT_EQ(d.Conteggi.CodiciSenzaComune,
              (std::vector<std::string>{"B130", "B931", "F684", "H469", "H524", "L853"}));
}

TEST(CostruzioneDati, StatiAggiuntiELuoghiStorici) {
    Aggiunte a;
    a.StatiIstat =
        "\"Stato(S)/Territorio(T)\";\"Codice ISTAT\";\"Denominazione IT\";\"Codice AT\"\n"
        "\"S\";\"201\";\"Albania\";\"Z100\"\n"
        "\"S\";\"100\";\"Italia\";\"n.d.\"\n"
        "\"T\";\"910\";\"Gibilterra\";\"Z113\"\n"
        "\"T\";\"958\";\"Isole Falkland (Malvine)\";\"Z609\"\n"
        "\"S\";\"215\";\"Corea del Sud/Corea, Repubblica (Asia)\";\"Z213\"\n"
        "\"S\";\"513\";\"Costa Rica\";\"Z503\"\n"
        "\"S\";\"615\";\"Per\xC3\xB9\";\"Z611\"\n";
    a.Stati = std::string(kStati) +
              "COSTARICA,Z503,01/01/1900,31/12/9999,STATO,S,CRI,Costa Rica\n"
              "PERU',Z611,01/01/1900,31/12/9999,STATO,S,PER,Per\xC3\xB9\n";
    // A ceased state ends on the last day of its end year, so 1975 gives 19751231. The Yemen row,
    // with code n.d, yields no place.
    a.StatiCessati =
        "end_date,region_type,registry_code,name_old,name_new\n"
        "1990,state,n.d,\"Yemen del Nord\",Yemen\n"
        "2003,state,Z118,\"Repubblica Socialista Federale di Jugoslavia\",Slovenia\n"
        "2003,state,Z118,\"Repubblica Socialista Federale di Jugoslavia\",Croazia\n"
        "1991,state,Z135,\"Unione Sovietica\",Estonia\n"
        "1975,state,Z998,\"Stato d'Esempio\",Altro\n";
    // Historical places get the period 0-0. Z100 clashes with ALBANIA's official code and its row
    // is dropped.
    a.Storici =
        "codice,nome,provincia\n"
        "Z221,HONG KONG,EE\n"
        "Z607,GUIANA FRANCESE,EE\n"
        "Z607,GUYANA FRANCESE,EE\n"
        "Z100,ALBANIA ANTICA,EE\n"
        "A030,ACQUA,SO\n";
    const DatiLuoghi d = CostruisciTutto("", a);

    EXPECT_EQ(Righe(d), (std::vector<std::string>{
                            "ACQUA/A030 0-0",
                            "ALBANIA/Z100 19000101-99991231",
                            "COREA DEL SUD/Z213 19000101-99991231",
                            "COREA, REPUBBLICA/Z213 V COREA DEL SUD 19000101-99991231",
                            "COSTA RICA/Z503 V COSTARICA 19000101-99991231",
                            "COSTARICA/Z503 19000101-99991231",
                            "GIBILTERRA/Z113 0-99991231",
                            "GUIANA FRANCESE/Z607 0-0",
                            "GUYANA FRANCESE/Z607 0-0",
                            "HONG KONG/Z221 0-0",
                            "ISOLE FALKLAND (MALVINE)/Z609 0-99991231",
                            "IUGOSLAVIA/Z118 V JUGOSLAVIA 0-20031231",
                            "JUGOSLAVIA/Z118 0-20031231",
                            "PERU'/Z611 19000101-99991231",
                            "STATO D'ESEMPIO/Z998 0-19751231",
                            "UNIONE SOVIETICA/Z135 0-19911231",
                            "URSS/Z135 V UNIONE SOVIETICA 0-19911231",
                        }))
        << "the official Yugoslav name, cut to 35 characters, is left out; ISTAT's name "
           "for Z213 takes the place of one that differs from it in its letters, one that "
           "differs in its blanks leads to the state, one that differs in its accent adds "
           "nothing";
    // A check of Z118, Z135 or Z213 finds the usual name, never the other names.
    for (const auto& [codice, nome] : {std::pair{"Z118", "JUGOSLAVIA"},
                                       {"Z135", "UNIONE SOVIETICA"},
                                       {"Z213", "COREA DEL SUD"}}) {
        std::vector<std::string> trovati;
        for (const TCodiceLocalita& c : d.Codici) {
            if (c.Codice == codice)
                trovati.push_back(d.Luoghi.at(static_cast<std::size_t>(c.Posizione - 1)).Nome);
        }
        EXPECT_EQ(trovati, std::vector<std::string>{nome});
    }
    const Resoconto& r = d.Conteggi;
    // GIBILTERRA and ISOLE FALKLAND, whose codes no ANPR state has; their periods run from 0 to
    // 99991231.
    EXPECT_EQ(r.StatiIstat, 2u);
    EXPECT_EQ(r.AltriNomiStati, 2u);
    // COREA DEL SUD, taking the place of COREA, REPUBBLICA.
    EXPECT_EQ(r.NomiIstatAlPosto, 1u);
    // COREA, REPUBBLICA, which leads to COREA DEL SUD.
    EXPECT_EQ(r.NotePerFonte.at("V: nome ANPR di uno stato rinominato dall'ISTAT"), 1u);
    // COSTA RICA, which leads to COSTARICA.
    EXPECT_EQ(r.NotePerFonte.at("V: nome ISTAT di uno stato"), 1u);
    EXPECT_EQ(r.StatiCessati, 5u);
    // HONG KONG, both GUIANA and GUYANA FRANCESE, and ACQUA.
    EXPECT_EQ(r.Storici, 4u);
    EXPECT_EQ(r.Scartate.at("luoghi-storici.csv: codice gia' in una tabella ufficiale"), 1u);
    EXPECT_EQ(r.Scartate.at("stati-esteri-istat-2023.csv: codice gia' in stati-esteri.csv"), 2u);
}

// Every row left out is counted once, under the first check it fails, and the rest
// go on: the report's counts add up to the rows of the table.
TEST(CostruzioneDati, RigaScartataUnaVoltaColPrimoMotivo) {
    Aggiunte a;
    // Of these ten rows only ACQUA and ACQUA TRE are kept. The "Acqua" row under A030 repeats the
    // place ACQUA in SO, and Z100 is ALBANIA's official code.
    a.Storici =
        "codice,nome,provincia\n"
        "A030,ACQUA,SO\n"
        "A031\n"
        "X1,NOME,SO\n"
        "X2,NOME,SOV\n"  // code and province: the code is looked at first
        "Z100,ALBANIA ANTICA,EE\n"
        "A032,ACQUA DUE,\n"
        "A033,\xE4\xB8\xAD,SO\n"  // a character with no Windows-1252 form
        "A034,,SO\n"
        "A030,Acqua,SO\n"
        "A035,ACQUA TRE,SO\n";
    const DatiLuoghi d = CostruisciTutto("", a);
    const std::string t = "luoghi-storici.csv: ";
    // Eight historical rows left out plus two kept make the table's ten; the one state row is
    // ANTARTIDE from the default states table.
    EXPECT_EQ(d.Conteggi.Scartate,
              (std::map<std::string, std::size_t>{
                  {t + "riga con meno colonne dell'intestazione", 1},
                  {t + "codice non formato da una lettera e tre cifre", 2},
                  {t + "codice gia' in una tabella ufficiale", 1},
                  {t + "sigla di provincia vuota o piu' lunga di due caratteri", 1},
                  {t + "nome vuoto o senza forma in Windows-1252", 2},
                  {t + "luogo ripetuto", 1},
                  {"stati-esteri.csv: stato senza codice", 1},
              }));
    EXPECT_EQ(d.Conteggi.Storici, 2u);
}

// A state's name cut to 35 characters loses what names the state: ISTAT's name takes
// its place, and the cut name leads to it. A cut name that ISTAT does not rename stays.
TEST(CostruzioneDati, NomeTroncatoDiUnoStatoSostituitoDalNomeIstat) {
    Aggiunte a;
    // The Korean name has 40 characters. Cut at 35 and stripped of its final blank, it becomes
    // "REPUBBLICA POPOLARE DEMOCRATICA DI", 34. The territory has no ISTAT name and keeps its cut
    // "TERRITORIO BRITANNICO DELL'OCEANO I", exactly 35.
    a.Stati =
        "DENOMINAZIONE,CODAT,DATAINIZIOVALIDITA,DATAFINEVALIDITA,TIPO,NASCITA,"
        "CODISO3166_1_ALPHA3,DENOMINAZIONEISTAT\n"
        "REPUBBLICA POPOLARE DEMOCRATICA DI COREA,Z214,01/01/1900,31/12/9999,STATO,S,PRK,\n"
        "TERRITORIO BRITANNICO DELL'OCEANO INDIANO,Z999,01/01/1900,31/12/9999,TERRITORIO,N,IOT,"
        "\n";
    a.StatiIstat =
        "\"Stato(S)/Territorio(T)\";\"Codice ISTAT\";\"Denominazione IT\";\"Codice AT\"\n"
        "\"S\";\"314\";\"Corea del Nord\";\"Z214\"\n";
    const DatiLuoghi d = CostruisciTutto("", a);

    EXPECT_EQ(Righe(d), (std::vector<std::string>{
                            "COREA DEL NORD/Z214 19000101-99991231",
                            "REPUBBLICA POPOLARE DEMOCRATICA DI/Z214 V COREA DEL NORD "
                            "19000101-99991231",
                            "TERRITORIO BRITANNICO DELL'OCEANO I/Z999 19000101-99991231",
                        }));
    // Only COREA DEL NORD and the cut territory name are in the code file; the cut Korean name
    // leads to its state through its note only.
    ASSERT_EQ(d.Codici.size(), 2u);
    EXPECT_EQ(d.Luoghi.at(static_cast<std::size_t>(d.Codici[0].Posizione - 1)).Nome,
              "COREA DEL NORD");
    EXPECT_EQ(d.Conteggi.NomiTroncatiSostituiti, 1u);
    // Both names were cut, and one of them replaced.
    EXPECT_EQ(d.Conteggi.NomiTroncati, 2u);
}

TEST(CostruzioneDati, PeriodiDeiLuoghiScrittiInNurvexPer) {
    const DatiLuoghi d = Costruisci(
        // Same name and province under two codes.
        Comune("1866-11-19", "2014-02-21", "E672", "LONGARONE", "BL") +
        Comune("2014-02-22", kFine, "M342", "LONGARONE", "BL") +
        // Moved to another province and back: two periods, with the code in force
        // elsewhere in between.
        Comune("1861-03-17", "1927-01-11", "D005", "CORIGLIANO CALABRO", "CS") +
        Comune("1927-01-12", "1930-06-30", "D005", "CORIGLIANO CALABRO", "XX") +
        Comune("1930-07-01", "2018-03-30", "D005", "CORIGLIANO CALABRO", "CS") +
        Comune("2018-03-31", kFine, "M403", "CORIGLIANO-ROSSANO", "CS") +
        // Rows that touch or overlap are one period.
        Comune("1861-03-17", "1900-12-31", "Q001", "QUARTO", "NA") +
        Comune("1901-01-01", "1950-06-30", "Q001", "QUARTO", "NA") +
        Comune("1950-06-01", kFine, "Q001", "QUARTO", "NA") +
        // A second name used only since a later period.
        Comune("1900-01-01", "1947-12-31", "A952", "BOLZANO", "BZ") +
        Comune("1948-01-01", kFine, "A952", "BOLZANO", "BZ", "", "BOZEN"));
    // CORIGLIANO CALABRO in XX is a place of its own, hence the filter on XX in the search below.
    const std::pair<std::pair<const char*, const char*>, const char*> attesi[] = {
        {{"LONGARONE", "E672"}, "18661119-20140221"},
        {{"LONGARONE", "M342"}, "20140222-99991231"},
        {{"CORIGLIANO CALABRO", "D005"}, "18610317-19270111 19300701-20180330"},
        {{"CORIGLIANO-ROSSANO", "M403"}, "20180331-99991231"},
        {{"QUARTO", "Q001"}, "18610317-99991231"},
        {{"BOZEN", "A952"}, "19480101-99991231"},
        {{"ALBANIA", "Z100"}, "19000101-99991231"},
    };
    for (const auto& [luogo, periodi] : attesi) {
        const auto it = std::find_if(d.Luoghi.begin(), d.Luoghi.end(), [&](const TLocalita& l) {
            return l.Nome == luogo.first && l.Codice == luogo.second && l.Provincia != "XX";
        });
        ASSERT_NE(it, d.Luoghi.end()) << luogo.first;
        EXPECT_EQ(PeriodiDi(d, static_cast<int>(it - d.Luoghi.begin() + 1)), periodi)
            << luogo.first << " " << luogo.second;
    }
    // Only CORIGLIANO CALABRO in CS has more than one period. Its gap is the one interval, and it
    // counts as same-code because D005 was in force in XX meanwhile.
    EXPECT_EQ(d.Conteggi.LuoghiConPiuPeriodi, 1u);
    EXPECT_EQ(d.Conteggi.Intervalli, 1u);
    EXPECT_EQ(d.Conteggi.IntervalliStessoCodice, 1u);

    // The seventh file: every place's periods, in the order of nurvex.loc.
    CartellaProva cartella;
    // ScriviDati writes its files into the test's folder; nurvex.per holds one 12-byte record per
    // period, in the order of d.Periodi.
    ScriviDati(cartella.Percorso(), d);
    std::ifstream per(cartella / "nurvex.per", std::ios::binary);
    const std::string byte((std::istreambuf_iterator<char>(per)), {});
    ASSERT_EQ(byte.size(), d.Periodi.size() * TPeriodoLuogo::Dimensione);
    // Only CORIGLIANO CALABRO in CS has two periods, so there is exactly one more period than
    // there are places.
    ASSERT_EQ(d.Periodi.size(), d.Luoghi.size() + 1);
    for (std::size_t i = 0; i < d.Periodi.size(); ++i) {
        // Each record is decoded back and must equal its period, so writing and DecodificaPeriodo
        // agree byte for byte.
        const auto* inizio = reinterpret_cast<const std::byte*>(byte.data()) + i * 12;
        EXPECT_EQ(DecodificaPeriodo(std::span<const std::byte, 12>(inizio, 12)), d.Periodi[i]) << i;
    }
}

// A municipality suppressed and later made again: what it was part of in between,
// from the periods of the receiver, whose rows change on the days it left and came
// back, or from ISTAT's list of the suppression that made it again.
TEST(CostruzioneDati, PeriodoConUnIntervallo) {
    // MONSERRATO was suppressed on 1928-05-11 and made again on 1991-12-10, the very days
    // CAGLIARI's rows change, so CAGLIARI is what it was part of.
    const std::string comuni =
        ComuneIstat("092009", "1861-03-17", "1928-05-10", "B354", "CAGLIARI", "CA") +
        ComuneIstat("092009", "1928-05-11", "1991-12-09", "B354", "CAGLIARI", "CA") +
        ComuneIstat("092009", "1991-12-10", kFine, "B354", "CAGLIARI", "CA") +
        ComuneIstat("092883", "1888-03-19", "1928-05-11", "F383", "MONSERRATO", "CA") +
        ComuneIstat("092109", "1991-12-10", kFine, "F383", "MONSERRATO", "CA") +
        // Nothing else of its province changed when it was suppressed: unknown.
        ComuneIstat("092001", "1861-03-17", "1927-01-11", "A001", "ASSEMINI", "CA") +
        ComuneIstat("092001", "1946-01-01", kFine, "A001", "ASSEMINI", "CA") +
        // Split in two, and made again of both: ANPR alone cannot tell, ISTAT names both.
        ComuneIstat("029052", "1932-12-18", "1938-02-10", "G926", "PORTO VIRO", "RO") +
        ComuneIstat("029052", "1995-01-01", kFine, "G926", "PORTO VIRO", "RO") +
        ComuneIstat("029016", "1938-02-10", "1994-12-31", "C967", "CONTARINA", "RO") +
        ComuneIstat("029020", "1938-02-10", "1994-12-31", "D337", "DONADA", "RO") +
        // ANPR's receiver starts a year late; ISTAT names it.
        ComuneIstat("016068", "1861-03-17", "1927-11-30", "C456", "CENATE SOPRA", "BG") +
        ComuneIstat("016068", "1947-06-24", kFine, "C456", "CENATE SOPRA", "BG") +
        ComuneIstat("016816", "1929-05-18", "1947-06-23", "C455", "CENATE D'ARGON", "BG");
    // Each row names the receiver of a suppression that made a municipality again: CONTARINA and
    // DONADA went into PORTO VIRO on 01/01/1995, and CENATE D'ARGON went into CENATE SOPRA on
    // 24/06/1947.
    Aggiunte a;
    a.Soppressi =
        std::string(kIntestazioneSoppressi) +
        Soppresso("RO", "029016", "Contarina", false, "01/01/1995", "029052", "Porto Viro", "RO") +
        Soppresso("RO", "029020", "Donada", false, "01/01/1995", "029052", "Porto Viro", "RO") +
        Soppresso("BG", "016816", "Cenate d'Argon", true, "24/06/1947", "016068", "Cenate Sopra",
                  "BG");
    const auto periodi = [](const DatiLuoghi& d, const std::string& nome,
                            const std::string& sigla) {
        const auto l = Cerca(d, nome, sigla);
        return l ? PeriodiDi(d, l->Numero) : "nessun luogo";
    };
    // Built with and without ISTAT's list: the periods stay the same, and only the parts that the
    // list supplies differ.
    for (const bool conIstat : {false, true}) {
        const DatiLuoghi d = conIstat ? CostruisciTutto(comuni, a) : Costruisci(comuni);
        EXPECT_EQ(periodi(d, "MONSERRATO", "CA"), "18880319-19280511 (CAGLIARI) 19911210-99991231");
        EXPECT_EQ(periodi(d, "ASSEMINI", "CA"), "18610317-19270111 19460101-99991231");
        EXPECT_EQ(periodi(d, "PORTO VIRO", "RO"),
                  conIstat ? "19321218-19380210 (CONTARINA) 19950101-99991231"
                           : "19321218-19380210 19950101-99991231");
        EXPECT_EQ(periodi(d, "CENATE SOPRA", "BG"),
                  conIstat ? "18610317-19271130 (CENATE D'ARGON) 19470624-99991231"
                           : "18610317-19271130 19470624-99991231");
        // MONSERRATO, ASSEMINI, PORTO VIRO and CENATE SOPRA, each with one gap; none of their
        // codes was in force elsewhere meanwhile.
        EXPECT_EQ(d.Conteggi.LuoghiConPiuPeriodi, 4u);
        EXPECT_EQ(d.Conteggi.Intervalli, 4u);
        EXPECT_EQ(d.Conteggi.IntervalliStessoCodice, 0u);
        // The part's record comes after the notes, and names every municipality.
        const auto porto = Cerca(d, "PORTO VIRO", "RO");
        ASSERT_TRUE(porto);
        // Without the list no period of PORTO VIRO has a part, so this loop checks nothing then.
        for (const TPeriodoLuogo& p : d.Periodi) {
            if (p.Luogo == porto->Numero && p.Parte > 0) {
                const TVariazione& v = d.Variazioni.at(static_cast<std::size_t>(p.Parte - 1));
                // Nome1 is CONTARINA, as PeriodiDi shows; DONADA takes the second slot and the
                // slots after it stay empty.
                EXPECT_EQ(v.Nome2 + " (" + v.Provincia2 + ")", "DONADA (RO)");
                EXPECT_EQ(v.Nome3, "");
            }
        }
        // Without the list only MONSERRATO's part is known, found from the ANPR periods.
        EXPECT_EQ(d.Conteggi.IntervalliConParte,
                  conIstat ? (std::map<std::string, std::size_t>{
                                 {"periodi ANPR", 1},
                                 {"periodi ANPR e comuni-soppressi-istat.csv", 1},
                                 {"comuni-soppressi-istat.csv", 1}})
                           : (std::map<std::string, std::size_t>{{"periodi ANPR", 1}}));
        const std::string resoconto = TestoResoconto(d.Conteggi);
        // The printed report carries the same count of places with more than one period.
        EXPECT_NE(resoconto.find("Luoghi con pi\xC3\xB9 periodi: 4"), std::string::npos)
            << resoconto;
    }
}

}  // namespace
