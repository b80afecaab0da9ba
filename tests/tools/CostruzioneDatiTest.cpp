#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "tools/CostruzioneDati.h"

namespace {

const char* const kIntestazioneComuni =
    "\xEF\xBB\xBF\"ID\",\"DATAISTITUZIONE\",\"DATACESSAZIONE\",\"CODISTAT\",\"CODCATASTALE\","
    "\"DENOMINAZIONE_IT\",\"DENOMTRASLITTERATA\",\"ALTRADENOMINAZIONE\","
    "\"ALTRADENOMTRASLITTERATA\",\"ID_PROVINCIA\",\"IDPROVINCIAISTAT\",\"IDREGIONE\","
    "\"IDPREFETTURA\",\"STATO\",\"SIGLAPROVINCIA\",\"FONTE\",\"DATAULTIMOAGG\",\"COD_DENOM\"\n";

// One municipality row with the columns that matter.
std::string Comune(const std::string& inizio, const std::string& fine, const std::string& codice,
                   const std::string& nome, const std::string& sigla,
                   const std::string& traslitterato = "", const std::string& altro = "",
                   const std::string& altroTraslitterato = "") {
    return "1,\"" + inizio + "\",\"" + fine + "\",\"000000\",\"" + codice + "\",\"" + nome +
           "\",\"" + (traslitterato.empty() ? nome : traslitterato) + "\",\"" + altro + "\",\"" +
           (altroTraslitterato.empty() ? altro : altroTraslitterato) +
           "\",1,\"001\",\"01\",\"\",\"A\",\"" + sigla + "\",\"\",\"2016-06-17\",\"\"\n";
}

const char* const kStati =
    "DENOMINAZIONE,CODAT,DATAINIZIOVALIDITA,DATAFINEVALIDITA,TIPO,NASCITA,CODISO3166_1_ALPHA3,"
    "DENOMINAZIONEISTAT\n"
    "ALBANIA,Z100,01/01/1900,31/12/9999,STATO,S,ALB,Albania\n"
    "ANTARTIDE,,01/01/1900,31/12/9999,TERRITORIO,N,ATA,\n"
    "\"COREA, REPUBBLICA\",Z213,01/01/1900,31/12/9999,STATO,S,KOR,\"Corea, Repubblica\"\n";

const char* const kProvince =
    "SIGLA,DENOMINAZIONE,DENOMINAZIONE_BREVE\n"
    "PD,PADOVA,\n"
    "BT,BARLETTA-ANDRIA-TRANI,BARLETTA-ANDRIA-TR.\n"
    "EE,STATO ESTERO,\n";

const char* const kFine = "9999-12-31";

DatiLuoghi Costruisci(const std::string& righe, const char* stati = kStati,
                      const char* province = kProvince) {
    return CostruisciDati(TabellaCsv::DaTesto(kIntestazioneComuni + righe, "comuni-anpr.csv"),
                          TabellaCsv::DaTesto(stati, "stati-esteri.csv"),
                          TabellaCsv::DaTesto(province, "province.csv"));
}

// The place of that name and province, with its note record when it has one.
struct Trovato {
    TLocalita Luogo;
    std::optional<TVariazione> Nota;
    int Numero = 0;
};

std::optional<Trovato> Cerca(const DatiLuoghi& d, const std::string& nome,
                             const std::string& sigla) {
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
    EXPECT_EQ(d.Conteggi.CessatiSenzaNota, 5u);
    EXPECT_EQ(d.Variazioni.size(), 5u);
}

TEST(CostruzioneDati, NomiInSecondaLinguaEStati) {
    const DatiLuoghi d = Costruisci(
        Comune("1900-01-01", "1999-12-31", "A952", "BOLZANO VECCHIO", "BZ", "", "BOZEN") +
        Comune("2000-01-01", kFine, "A952", "BOLZANO", "BZ", "", "BOZEN") +
        Comune("2000-01-01", kFine, "L111", "TERMENO", "BZ", "", "TERMENO") +
        Comune("2000-01-01", kFine, "ND", "SENZA CODICE", "BZ") +
        Comune("2000-01-01", kFine, "Z1", "CODICE CORTO", "BZ"));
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
    EXPECT_EQ(d.Conteggi.Scartate.at("stati-esteri.csv: stato senza codice"), 1u);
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
    std::vector<std::string> vedi;
    for (const TLocalita& l : d.Luoghi) {
        if (l.Variazione != "V")
            continue;
        const TVariazione& v = d.Variazioni.at(static_cast<std::size_t>(l.NumVariazione - 1));
        vedi.push_back(l.Nome + " (" + l.Provincia + ") -> " + v.Nome1 + " (" + v.Provincia1 + ")");
    }
    EXPECT_EQ(vedi, (std::vector<std::string>{
                        "DEVIN NABRE\x8EINA (TS) -> DUINO AURISINA-DEVIN NABRE\x8EINA (TS)",
                        "DOLINA (TS) -> SAN DORLIGO DELLA VALLE-DOLINA (TS)",
                        "SOVODNJE OB SOCI (GO) -> SAVOGNA D'ISONZO-SOVODNJE OB SOCI (GO)",
                        "ZGONIK (TS) -> SGONICO-ZGONIK (TS)"}));
    EXPECT_EQ(d.Conteggi.NomiTroncati, 0u);
    EXPECT_EQ(d.Conteggi.NomiTraslitterati, 2u) << "the Italian and the Slovene name of SAVOGNA";
}

TEST(CostruzioneDati, NomiOrdineEIndici) {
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
                   "DENOMINAZIONE,CODAT,DATAFINEVALIDITA\n");
    std::vector<std::string> nomi;
    for (const TLocalita& l : d.Luoghi) nomi.push_back(l.Nome + "/" + l.Provincia + "/" + l.Codice);
    EXPECT_EQ(nomi,
              (std::vector<std::string>{
                  "CHALLANT SAINT ANSELME ET CHALLANT/AO/C001", "ROMA/AA/R003", "ROMA/RM/R001",
                  "ROMA/RM/R002", "ROMANO/BG/R004", "SAVOGNA D'ISONZO-SOVODNJE OB SOCI/GO/S001",
                  "ZOLA/BO/Z999", "\xC8RBA/CO/E001"}))
        << "byte order puts the accented capital after Z; the blank left by the cut goes";
    EXPECT_EQ(d.Conteggi.NomiTroncati, 1u);
    EXPECT_EQ(d.Conteggi.NomiTraslitterati, 1u);

    std::vector<std::string> chiavi;
    for (const auto& i : d.Indice) chiavi.push_back(i.Chiave + "@" + std::to_string(i.Posizione));
    EXPECT_EQ(chiavi, (std::vector<std::string>{"CHALL@1", "ROMA@2", "ROMAN@5", "SAVOG@6", "ZOLA@7",
                                                "\xC8RBA@8"}));

    // Code file by code; the index by the first three characters.
    std::vector<std::string> codici;
    for (const auto& c : d.Codici) codici.push_back(c.Codice + "@" + std::to_string(c.Posizione));
    EXPECT_EQ(codici, (std::vector<std::string>{"C001@1", "E001@8", "R001@3", "R002@4", "R003@2",
                                                "R004@5", "S001@6", "Z999@7"}));
    std::vector<std::string> indice;
    for (const auto& i : d.IndiceCodici)
        indice.push_back(i.Chiave + "@" + std::to_string(i.Posizione));
    EXPECT_EQ(indice, (std::vector<std::string>{"C00@1", "E00@2", "R00@3", "S00@7", "Z99@8"}));

    const std::vector<std::string> province = {"PD/PADOVA", "BT/BARLETTA-ANDRIA-TR.",
                                               "EE/STATO ESTERO"};
    ASSERT_EQ(d.Province.size(), province.size());
    for (std::size_t i = 0; i < province.size(); ++i) {
        EXPECT_EQ(d.Province[i].Sigla + "/" + d.Province[i].Nome, province[i]);
    }
}

TEST(CostruzioneDati, CodiceInVigorePrima) {
    const DatiLuoghi d = Costruisci(Comune("1866-11-19", "1924-11-13", "A001", "ABANO", "PD") +
                                        Comune("1924-11-14", kFine, "A001", "ABANO TERME", "PD"),
                                    "DENOMINAZIONE,CODAT,DATAFINEVALIDITA\n");
    ASSERT_EQ(d.Codici.size(), 2u);
    EXPECT_EQ(d.Codici[0].Posizione, 2) << "ABANO TERME is in force";
    EXPECT_EQ(d.Codici[1].Posizione, 1);
}

TEST(CostruzioneDati, CodiceSenzaLuogoInVigoreMostraIlPiuRecente) {
    // Renamed twice and then suppressed: a check of the code shows the last name.
    const DatiLuoghi d = Costruisci(Comune("1861-03-17", "1900-01-01", "B001", "ALFA", "PD") +
                                        Comune("1900-01-02", "1950-01-01", "B001", "GAMMA", "PD") +
                                        Comune("1950-01-02", "1970-01-01", "B001", "BETA", "PD"),
                                    "DENOMINAZIONE,CODAT,DATAFINEVALIDITA\n");
    ASSERT_EQ(d.Codici.size(), 3u);
    const auto nome = [&](std::size_t i) {
        return d.Luoghi.at(static_cast<std::size_t>(d.Codici[i].Posizione - 1)).Nome;
    };
    EXPECT_EQ(nome(0), "BETA");
    EXPECT_EQ(nome(1), "GAMMA");
    EXPECT_EQ(nome(2), "ALFA");
}

TEST(CostruzioneDati, ErroriDichiarati) {
    EXPECT_THROW(Costruisci("", kStati,
                            "SIGLA,DENOMINAZIONE,DENOMINAZIONE_BREVE\n"
                            "BT,BARLETTA-ANDRIA-TRANI,\n"),
                 std::runtime_error);
    EXPECT_THROW(Costruisci("", "DENOMINAZIONE,DATAFINEVALIDITA\n"), std::runtime_error);

    std::string stati = "DENOMINAZIONE,CODAT,DATAFINEVALIDITA\n";
    for (int i = 0; i < 32768; ++i) stati += "S" + std::to_string(i) + ",Z100,31/12/9999\n";
    try {
        Costruisci("", stati.c_str());
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("nurvex.loc"), std::string::npos) << e.what();
    }
}

TEST(CostruzioneDati, AiutiSulTesto) {
    EXPECT_EQ(MaiuscoleWindows1252("abc \xE0\xE8\xEC\xF2\xF9\xE7 \x9A\x9E\xFF \xDF\xF7"),
              "ABC \xC0\xC8\xCC\xD2\xD9\xC7 \x8A\x8E\x9F \xDF\xF7");
    EXPECT_EQ(GiornoDopo("2016-02-28"), "2016-02-29");
    EXPECT_EQ(GiornoDopo("2015-02-28"), "2015-03-01");
    EXPECT_EQ(GiornoDopo("1900-02-28"), "1900-03-01");
    EXPECT_EQ(GiornoDopo("2000-02-28"), "2000-02-29");
    EXPECT_EQ(GiornoDopo("1999-12-31"), "2000-01-01");
    EXPECT_EQ(GiornoDopo("1861-03-17"), "1861-03-18");
    EXPECT_EQ(GiornoDopo("2018-3-30"), "");
}

}  // namespace
