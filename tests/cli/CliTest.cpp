// brevando-cli run as a process over a small set of data files written by the test.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../places/CartellaProva.h"
#include "Csv.h"
#include "Esecuzione.h"
#include "engine/Calcolo.h"
#include "engine/Tabelle.h"
#include "places/ScritturaDati.h"

using namespace brevando::motore;
using namespace brevando::luoghi;
using namespace brevando::cli;

// The expected texts and the tables of cases below are laid out by hand, a case a line.
// clang-format off

namespace fs = std::filesystem;

namespace {

// Places in name order; texts are Windows-1252 (\xCC is Ì).
std::vector<TLocalita> Luoghi() {
    return {
        {"FORL\xCC", "FC", "D704", "", 0},
        {"FORL\xCC", "FO", "D704", "C", 3},
        {"MILANO", "MI", "F205", "", 0},
        {"NUOVO COMUNE", "YY", "L101", "", 0},
        {"ROMA", "RM", "H501", "", 0},
        {"ROMA ANTICA", "RM", "H501", "O", 2},
        {"SAN MARTINO", "AL", "I100", "", 0},
        {"SAN MARTINO", "TO", "I101", "", 0},
        {"VECCHIO COMUNE", "XX", "L100", "A", 1},
    };
}

std::vector<TVariazione> Variazioni() {
    TVariazione aggregato;
    aggregato.Nome1 = "NUOVO COMUNE";
    aggregato.Provincia1 = "YY";
    TVariazione rinominato;
    rinominato.Nome1 = "ROMA";
    rinominato.Provincia1 = "RM";
    TVariazione provincia;
    provincia.Provincia1 = "FC";
    return {aggregato, rinominato, provincia};
}

std::vector<TProvincia> Province() {
    return {{"AL", "ALESSANDRIA"}, {"FC", "FORLI'-CESENA"}, {"MI", "MILANO"}, {"RM", "ROMA"},
            {"TO", "TORINO"},      {"XX", "VECCHIA"},       {"YY", "NUOVA"}};
}

// A folder with a copy of the program and the data files: the program reads the
// files that lie beside it.
fs::path PreparaCartella(const std::string& nome) {
    const fs::path cartella =
        fs::temp_directory_path() / ("brevando-cli-" + nome + "-" + std::to_string(::getpid()));
    fs::remove_all(cartella);
    fs::create_directories(cartella);
    fs::copy_file(BREVANDO_CLI, cartella / "brevando-cli");
    fs::permissions(cartella / "brevando-cli", fs::perms::owner_all);
    ScriviArchivio(cartella, Luoghi(), Variazioni(), Province());
    return cartella;
}

class Cli : public ::testing::Test {
protected:
    static void SetUpTestSuite() { cartella_ = PreparaCartella("prova"); }
    static void TearDownTestSuite() { fs::remove_all(cartella_); }

    static Uscita Cmd(const std::vector<std::string>& argomenti, const std::string& ingresso = {}) {
        return Esegui(cartella_ / "brevando-cli", argomenti, ingresso);
    }

    static fs::path cartella_;
};

fs::path Cli::cartella_;

// Records of a CSV text, read with the program's own reader.
std::vector<std::vector<std::string>> LeggiCsv(const std::string& testo) {
    std::FILE* f = fmemopen(const_cast<char*>(testo.data()), testo.size(), "rb");
    LettoreCsv lettore(f);
    std::vector<std::vector<std::string>> righe;
    std::vector<std::string> campi;
    while (lettore.Leggi(campi)) righe.push_back(campi);
    std::fclose(f);
    return righe;
}

// --- calcola ---------------------------------------------------------------

TEST_F(Cli, CalcolaScriveIlCodice) {
    const Uscita u = Cmd({"calcola", "ROSSI", "MARIO", "M", "01/01/1970", "ROMA", "RM"});
    EXPECT_EQ(u.stato, 0);
    EXPECT_EQ(u.out, "RSSMRA70A01H501S\n");
    EXPECT_EQ(u.err, "");
}

TEST_F(Cli, CalcolaAccettaMinuscoleAccentiECodiceDelLuogo) {
    struct Caso {
        std::vector<std::string> argomenti;
        std::string atteso;
    };
    const Caso casi[] = {
        // Letters become capitals, as in the window's fields.
        {{"rossi", "mario", "m", "01/01/70", "roma"}, "RSSMRA70A01H501S"},
        // The place by its code; a one-digit day and month.
        {{"ROSSI", "MARIO", "M", "1/1/1970", "H501"}, "RSSMRA70A01H501S"},
        // Accents in UTF-8: Ò and È are vowels and fold to plain letters; Forlì is found.
        {{"Fò", "Èva", "F", "29/02/2000", "Forlì", "fc"},
         CalcolaCodice("F\xD2", "\xC8VA", "D704", "00", "02", "29", 40)},
        // Two places bear the name with one code: one fiscal code, no province needed.
        {{"ROSSI", "MARIO", "M", "01/01/1970", "FORLI'"},
         CalcolaCodice("ROSSI", "MARIO", "D704", "70", "01", "01", 0)},
        // A name shared by two provinces, narrowed by the province.
        {{"ROSSI", "MARIO", "M", "01/01/1970", "SAN MARTINO", "TO"},
         CalcolaCodice("ROSSI", "MARIO", "I101", "70", "01", "01", 0)},
    };
    for (const auto& c : casi) {
        std::vector<std::string> argomenti = {"calcola"};
        argomenti.insert(argomenti.end(), c.argomenti.begin(), c.argomenti.end());
        const Uscita u = Cmd(argomenti);
        EXPECT_EQ(u.stato, 0) << c.argomenti[0] << " " << u.err;
        EXPECT_EQ(u.out, c.atteso + "\n") << c.argomenti[0];
    }
}

TEST_F(Cli, CalcolaRiportaIlPrimoErroreComeLaFinestra) {
    struct Caso {
        std::vector<std::string> argomenti;
        std::string messaggio;
    };
    const Caso casi[] = {
        {{"", "MARIO", "M", "01/01/1970", "ROMA"}, "Inserire il Cognome !"},
        // The sex comes before the length of the first name.
        {{"ROSSI", "M", "", "01/01/1970", "ROMA"}, "Inserire il Sesso !"},
        {{"ROSSI", "MARIO", "X", "01/01/1970", "ROMA"}, "Il Sesso deve essere M o F !"},
        // Line breaks of the message become blanks on one line.
        {{"ROSSI-BIANCHI", "MARIO", "M", "01/01/1970", "ROMA"},
         "Il Cognome contiene caratteri non ammessi ! I caratteri ammessi sono A-Z "
         "ÀÁÂÄÃÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜ blank apostrofo"},
        // The place is checked before the date.
        {{"ROSSI", "MARIO", "M", "31/04/1975", "ATLANTIDE"},
         "Il Luogo di Nascita ATLANTIDE non esiste nel database dei comuni !"},
        {{"ROSSI", "MARIO", "M", "01/01/1970", "ROMA", "MI"},
         "Il Luogo di Nascita ROMA (MI) non esiste nel database dei comuni !"},
        {{"ROSSI", "MARIO", "M", "01/01/1970", "SAN MARTINO"},
         "Il Luogo di Nascita SAN MARTINO corrisponde a più località: SAN MARTINO (AL) I100 "
         "SAN MARTINO (TO) I101 Indicare la provincia o il codice del luogo !"},
        // Bytes that are not UTF-8 become a character that no name allows.
        {{"ROSS\xFF", "MARIO", "M", "01/01/1970", "ROMA"},
         "Il Cognome contiene caratteri non ammessi ! I caratteri ammessi sono A-Z "
         "ÀÁÂÄÃÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜ blank apostrofo"},
        {{"ROSSI", "MARIO", "M", "31/04/1975", "ROMA"}, "La Data di Nascita è errata !"},
        // A full year is checked as given; 1900 was no leap year.
        {{"ROSSI", "MARIO", "M", "29/02/1900", "ROMA"}, "La Data di Nascita è errata !"},
        {{"ROSSI", "MARIO", "M", "1970-01-01", "ROMA"}, "La Data di Nascita è errata !"},
        // A year before 1800 is a slip; a day after today is no birth.
        {{"ROSSI", "MARIO", "M", "01/01/0000", "ROMA"}, "La Data di Nascita è errata !"},
        {{"ROSSI", "MARIO", "M", "31/12/1799", "ROMA"}, "La Data di Nascita è errata !"},
        {{"ROSSI", "MARIO", "M", "01/01/9999", "ROMA"},
         "La Data di nascita è successiva alla data odierna !"},
    };
    for (const auto& c : casi) {
        std::vector<std::string> argomenti = {"calcola"};
        argomenti.insert(argomenti.end(), c.argomenti.begin(), c.argomenti.end());
        const Uscita u = Cmd(argomenti);
        EXPECT_EQ(u.stato, 1) << c.messaggio;
        EXPECT_EQ(u.out, "") << c.messaggio;
        EXPECT_EQ(u.err, c.messaggio + "\n");
    }
}

TEST_F(Cli, CalcolaMostraLaNotaDiVariazioneSulloStandardError) {
    const Uscita u = Cmd({"calcola", "ROSSI", "MARIO", "M", "01/01/1970", "VECCHIO COMUNE"});
    EXPECT_EQ(u.stato, 0);
    EXPECT_EQ(u.out, CalcolaCodice("ROSSI", "MARIO", "L100", "70", "01", "01", 0) + "\n");
    EXPECT_EQ(u.err, "VECCHIO COMUNE (XX) è stato aggregato a NUOVO COMUNE (YY)\n");
}

TEST_F(Cli, CalcolaPerCodiceSceglieIlLuogoSenzaVariazione) {
    // ROMA and ROMA ANTICA share H501; ROMA ANTICA carries a change note.
    const Uscita u = Cmd({"calcola", "ROSSI", "MARIO", "M", "01/01/1970", "H501"});
    EXPECT_EQ(u.out, "RSSMRA70A01H501S\n");
    EXPECT_EQ(u.err, "");
    const Uscita antica = Cmd({"calcola", "ROSSI", "MARIO", "M", "01/01/1970", "ROMA ANTICA"});
    EXPECT_EQ(antica.out, "RSSMRA70A01H501S\n");
    EXPECT_EQ(antica.err, "ROMA ANTICA (RM) ha cambiato denominazione in ROMA (RM)\n");
}

// --- controlla ---------------------------------------------------------------

TEST_F(Cli, ControllaMostraIDatiDelCodice) {
    const Uscita u = Cmd({"controlla", "RSSMRA70A01H501S"});
    EXPECT_EQ(u.stato, 0);
    EXPECT_EQ(u.out,
              "RSSMRA70A01H501S: corretto\n"
              "  Cognome: RSS\n"
              "  Nome: MRA\n"
              "  Data di nascita: 01/01/1970\n"
              "  Sesso: M\n"
              "  Luogo di nascita: ROMA (RM)\n"
              "  Provincia: ROMA\n");
}

TEST_F(Cli, ControllaCarattereDiControlloErrato) {
    const Uscita u = Cmd({"controlla", "RSSMRA70A01H501A"});
    EXPECT_EQ(u.stato, 1);
    EXPECT_EQ(u.out,
              "RSSMRA70A01H501A: errato\n"
              "  Avviso: Il sedicesimo carattere * A * (carattere di controllo del codice) è "
              "errato ! Dovrebbe essere * S *\n");
}

TEST_F(Cli, ControllaPiuCodiciNotaOmocodiaEMessaggi) {
    const std::string vecchio = CalcolaCodice("ROSSI", "MARIO", "L100", "70", "01", "01", 0);
    // The last digit of the place code replaced by its letter (1 -> M).
    std::string omocodice = "RSSMRA70A01H50M";
    omocodice += CarattereControllo(omocodice);
    const Uscita u = Cmd({"controlla", "rssmra70a01h501s", vecchio, omocodice, "RSSMRA70A01", "",
                          "RSSMRA70A01Z999X"});
    EXPECT_EQ(u.stato, 1);
    const std::string atteso =
        "RSSMRA70A01H501S: corretto\n  Cognome: RSS\n  Nome: MRA\n  Data di nascita: 01/01/1970\n"
        "  Sesso: M\n  Luogo di nascita: ROMA (RM)\n  Provincia: ROMA\n\n" +
        vecchio +
        ": corretto\n  Cognome: RSS\n  Nome: MRA\n  Data di nascita: 01/01/1970\n  Sesso: M\n"
        "  Luogo di nascita: VECCHIO COMUNE (XX)\n  Provincia: VECCHIA\n"
        "  Nota: VECCHIO COMUNE (XX) è stato aggregato a NUOVO COMUNE (YY)\n\n" +
        omocodice +
        ": corretto\n  Cognome: RSS\n  Nome: MRA\n  Data di nascita: 01/01/1970\n  Sesso: M\n"
        "  Luogo di nascita: ROMA (RM)\n  Provincia: ROMA\n"
        "  Avviso: Il CODICE FISCALE è corretto. Si tratta di codice differenziato "
        "dall'Ufficio Imposte in quanto l'espressione alfanumerica relativa ai primi quindici "
        "caratteri del codice è risultata comune a due o più soggetti!\n\n"
        "RSSMRA70A01: errato\n"
        "  Errore: La lunghezza del Codice Fiscale è errata ! Deve essere di sedici caratteri.\n\n"
        ": errato\n  Errore: Manca il Codice Fiscale da controllare !\n\n"
        "RSSMRA70A01Z999X: errato\n"
        "  Errore: Il COMUNE DI NASCITA (caratteri dal 12 al 15 del codice) non esiste nel "
        "database dei comuni !\n";
    EXPECT_EQ(u.out, atteso);
}

TEST_F(Cli, ControllaLunghezzaEBlanchiAiLati) {
    const Uscita lungo = Cmd({"controlla", "RSSMRA70A01H501SX"});
    EXPECT_EQ(lungo.stato, 1);
    EXPECT_EQ(lungo.out,
              "RSSMRA70A01H501SX: errato\n"
              "  Errore: La lunghezza del Codice Fiscale è errata ! Deve essere di sedici "
              "caratteri.\n");
    const Uscita blanchi = Cmd({"controlla", "  RSSMRA70A01H501S "});
    EXPECT_EQ(blanchi.stato, 0);
    EXPECT_EQ(Righe(blanchi.out).at(0), "RSSMRA70A01H501S: corretto");
}

// --- CSV ---------------------------------------------------------------------

TEST_F(Cli, CalcolaCsvDaStandardInput) {
    const Uscita u = Cmd({"calcola", "--csv", "-"},
                         "cognome,nome,sesso,data,luogo,provincia\n"
                         "ROSSI,MARIO,M,01/01/1970,ROMA,RM\n");
    EXPECT_EQ(u.stato, 0);
    EXPECT_EQ(u.out,
              "cognome,nome,sesso,data,luogo,provincia,codice,nota,errore\n"
              "ROSSI,MARIO,M,01/01/1970,ROMA,RM,RSSMRA70A01H501S,,\n");
}

// The six columns are written back as the writer would write each of them, whether
// they stand in the input next to one another and unquoted (copied whole), or not:
// quotes dropped where no byte needs them and kept where one does, columns before and
// after them left out, CR LF line ends, empty fields.
TEST_F(Cli, CalcolaCsvColonneRiscritteComeLoScrittore) {
    const Uscita u = Cmd({"calcola", "--csv", "-"},
                         "id,cognome,nome,sesso,data,luogo,provincia,altro\r\n"
                         "1,ROSSI,MARIO,M,01/01/1970,ROMA,RM,x\r\n"
                         "2,\"ROSSI\",MARIO,M,01/01/1970,ROMA,RM,\"y\"\r\n"
                         "3,ROSSI,MARIO,M,01/01/1970,ROMA,\"RM\",z\r\n"
                         "4,ROSSI,\"MA,RIO\",M,01/01/1970,ROMA,RM,\r\n"
                         "5,ROSSI,,M,01/01/1970,ROMA,RM,\n"
                         "6,ROSSI,MARIO,M,01/01/1970,ROMA,,\n");
    const std::vector<std::string> righe = Righe(u.out);
    const std::string inizi[] = {
        "cognome,nome,sesso,data,luogo,provincia,codice,",
        "ROSSI,MARIO,M,01/01/1970,ROMA,RM,RSSMRA70A01H501S,",
        "ROSSI,MARIO,M,01/01/1970,ROMA,RM,RSSMRA70A01H501S,",
        "ROSSI,MARIO,M,01/01/1970,ROMA,RM,RSSMRA70A01H501S,",
        "ROSSI,\"MA,RIO\",M,01/01/1970,ROMA,RM,",
        "ROSSI,,M,01/01/1970,ROMA,RM,,",
        "ROSSI,MARIO,M,01/01/1970,ROMA,,RSSMRA70A01H501S,",
    };
    ASSERT_EQ(righe.size(), std::size(inizi)) << u.out;
    for (std::size_t i = 0; i < righe.size(); ++i)
        EXPECT_EQ(righe[i].substr(0, inizi[i].size()), inizi[i]) << righe[i];
}

TEST_F(Cli, CalcolaCsvRigaErrataInMezzoCampiTraVirgoletteEAccenti) {
    // Columns in another order, CRLF line ends, a quoted field holding the quote
    // character, a comma and a line break, accented letters in UTF-8.
    const std::string ingresso =
        "\xEF\xBB\xBF"
        "luogo,provincia,cognome,nome,sesso,data\r\n"
        "ROMA,RM,ROSSI,MARIO,M,01/01/1970\r\n"
        "ROMA,RM,\"DE \"\"LUCA\"\", JR\",\"MA\nRIA\",F,05/12/1985\r\n"
        "Forlì,FC,Fò,Èva,F,29/02/2000\r\n"
        "VECCHIO COMUNE,,ROSSI,MARIO,M,01/01/1970\r\n";
    ScriviTutto(cartella_ / "persone.csv", ingresso);
    const Uscita u = Cmd({"calcola", "--csv", (cartella_ / "persone.csv").string()});
    EXPECT_EQ(u.stato, 1);
    EXPECT_EQ(u.err, "");
    const auto righe = LeggiCsv(u.out);
    ASSERT_EQ(righe.size(), 5u);
    EXPECT_EQ(righe[0], (std::vector<std::string>{"cognome", "nome", "sesso", "data", "luogo",
                                                  "provincia", "codice", "nota", "errore"}));
    EXPECT_EQ(righe[1], (std::vector<std::string>{"ROSSI", "MARIO", "M", "01/01/1970", "ROMA", "RM",
                                                  "RSSMRA70A01H501S", "", ""}));
    // The bad row keeps its fields as given and gets its message.
    EXPECT_EQ(righe[2][0], "DE \"LUCA\", JR");
    EXPECT_EQ(righe[2][1], "MA\nRIA");
    EXPECT_EQ(righe[2][6], "");
    EXPECT_EQ(righe[2][8].substr(0, 45), "Il Cognome contiene caratteri non ammessi ! I");
    // The run goes on after it.
    EXPECT_EQ(righe[3],
              (std::vector<std::string>{
                  "Fò", "Èva", "F", "29/02/2000", "Forlì", "FC",
                  CalcolaCodice("F\xD2", "\xC8VA", "D704", "00", "02", "29", 40), "", ""}));
    EXPECT_EQ(righe[4][6], CalcolaCodice("ROSSI", "MARIO", "L100", "70", "01", "01", 0));
    EXPECT_EQ(righe[4][7], "VECCHIO COMUNE (XX) è stato aggregato a NUOVO COMUNE (YY)");
    // The quoted fields are written back quoted, exactly.
    EXPECT_NE(u.out.find("\"DE \"\"LUCA\"\", JR\",\"MA\nRIA\",F,05/12/1985,ROMA,RM,,,"),
              std::string::npos);
}

TEST_F(Cli, ControllaCsv) {
    const Uscita u = Cmd({"controlla", "--csv", "-"},
                         "nome,codice\n"
                         "a,RSSMRA70A01H501S\n"
                         "b,RSSMRA70A01H501A\n"
                         "c,\"rssmra70a01h501s\"\n");
    EXPECT_EQ(u.stato, 1);
    EXPECT_EQ(u.out,
              "codice,esito,cognome,nome,data,sesso,luogo,provincia,messaggio\n"
              "RSSMRA70A01H501S,corretto,RSS,MRA,01/01/1970,M,ROMA,RM,\n"
              "RSSMRA70A01H501A,errato,,,,,,,Il sedicesimo carattere * A * (carattere di "
              "controllo del codice) è errato ! Dovrebbe essere * S *\n"
              "rssmra70a01h501s,corretto,RSS,MRA,01/01/1970,M,ROMA,RM,\n");

    const Uscita tutti = Cmd({"controlla", "--csv", "-"}, "codice\nRSSMRA70A01H501S\n");
    EXPECT_EQ(tutti.stato, 0);
}

TEST_F(Cli, CsvMalformatoSiFermaConIlNumeroDiRiga) {
    struct Caso {
        std::string ingresso;
        std::string riga;
        std::size_t recordScritti;  // output records, header included
    };
    const Caso casi[] = {
        {"codice\nRSSMRA70A01H501S\n\"RSSMRA70A01H501S\nRSSMRA70A01H501S\n", "riga 3", 2},
        {"codice\nRSSMRA70A01H501S\nRSSMRA\"70A01H501S\n", "riga 3", 2},
        {"codice\n\"RSSMRA70A01H501S\"X\n", "riga 2", 1},
        {"codice\n\"A\nB\"\nRSSMRA70A01H501S,X\n", "riga 4", 2},
        {"nome,cognome\nROSSI,MARIO\n", "manca la colonna codice\n", 0},
        {"", "manca la riga di intestazione", 0},
    };
    for (const auto& c : casi) {
        const Uscita u = Cmd({"controlla", "--csv", "-"}, c.ingresso);
        EXPECT_EQ(u.stato, 2) << c.ingresso;
        EXPECT_NE(u.err.find(c.riga), std::string::npos) << u.err;
        EXPECT_EQ(LeggiCsv(u.out).size(), c.recordScritti) << c.ingresso;
    }
    // A semicolon header is read as such (tests/cli/CsvFormeTest.cpp), unless the comma
    // is given.
    const Uscita virgola = Cmd({"controlla", "--csv", "-", "--separatore", ","},
                               "codice;nome\nRSSMRA70A01H501S;MARIO\n");
    EXPECT_EQ(virgola.stato, 2);
    EXPECT_NE(virgola.err.find("riga 1: manca la colonna codice: le colonne vanno separate da "
                               "virgole, non da punti e virgola\n"),
              std::string::npos)
        << virgola.err;
    EXPECT_EQ(virgola.out, "");
    // A calculation batch too writes the rows before the fault.
    std::string persone = "cognome,nome,sesso,data,luogo,provincia\n";
    for (int i = 0; i < 20; ++i) persone += "ROSSI,MARIO,M,01/01/1970,ROMA,RM\n";
    for (const std::string guasto : {"ROSSI,MARIO\n", "ROSSI,\"MARIO\n"}) {
        const Uscita u = Cmd({"calcola", "--csv", "-"}, persone + guasto + "ROSSI,MARIO,M,,,\n");
        EXPECT_EQ(u.stato, 2) << guasto;
        EXPECT_NE(u.err.find("riga 22"), std::string::npos) << u.err;
        EXPECT_EQ(LeggiCsv(u.out).size(), 21U) << guasto;
    }
    EXPECT_EQ(Cmd({"calcola", "--csv", (cartella_ / "manca.csv").string()}).stato, 2);
}

// Every kind of row of a checked batch, byte for byte: place names that the writer
// quotes or converts, two places of one code, and codes that are written as they
// are, or that ask for quotes, blanks kept, around or within sixteen characters.
TEST(CliControllaCsv, OgniRigaComeLaScriveLoScrittore) {
    const CartellaProva prova;
    const fs::path& cartella = prova.Percorso();
    fs::copy_file(BREVANDO_CLI, cartella / "brevando-cli");
    // Windows-1252: \xCC is Ì.
    ScriviArchivio(cartella,
                   {{"BORGO, NUOVO", "AA", "A001", "", 0},
                    {"FORL\xCC", "FC", "D704", "", 0},
                    {"FORL\xCC", "FO", "D704", "", 0},
                    {"IL \"PAESE\"", "BB", "B002", "", 0},
                    {"ROMA", "RM", "H501", "", 0}},
                   {}, {{"AA", "ALFA"}, {"FC", "FORLI'"}, {"RM", "ROMA"}});
    const auto codice = [](std::string_view luogo, std::string_view giorno) {
        return CalcolaCodice("ROSSI", "MARIA", luogo, "85", "12", giorno, 40);
    };
    const std::string roma = codice("H501", "05");
    std::string sbagliato = roma;
    sbagliato[15] = sbagliato[15] == 'A' ? 'B' : 'A';
    std::string minuscolo = codice("B002", "31");
    for (char& c : minuscolo) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string ingresso = "altro,codice\n"
                                 "1," + roma + "\n" +
                                 "2," + codice("A001", "01") + "\n" +
                                 "3," + codice("D704", "02") + "\n" +
                                 "4," + minuscolo + "\n" +
                                 "5,\" " + roma + "  \"\n" +
                                 "6,\"" + roma.substr(0, 12) + ",\"\"01\"\n" +
                                 "7,\"" + roma + ",\"\n" +
                                 "8," + sbagliato + "\n" +
                                 "9,\n";
    const Uscita u = Esegui(cartella / "brevando-cli", {"controlla", "--csv", "-"}, ingresso);
    EXPECT_EQ(u.stato, 1);
    const std::string dati = ",corretto,RSS,MRA,";
    const std::string controllo = std::string(1, CarattereControllo(sbagliato));
    EXPECT_EQ(u.out,
              "codice,esito,cognome,nome,data,sesso,luogo,provincia,messaggio\n" +
                  roma + dati + "05/12/1985,F,ROMA,RM,\n" +
                  codice("A001", "01") + dati + "01/12/1985,F,\"BORGO, NUOVO\",AA,\n" +
                  codice("D704", "02") + dati + "02/12/1985,F,FORL\xC3\x8C,FC,\n" +
                  minuscolo + dati + "31/12/1985,F,\"IL \"\"PAESE\"\"\",BB,\n" +
                  " " + roma + "  " + dati + "05/12/1985,F,ROMA,RM,\n" +
                  "\"" + roma.substr(0, 12) + ",\"\"01\",errato,,,,,,,Il sedicesimo carattere del "
                  "codice (CARATTERE DI CONTROLLO) deve essere alfabetico !\n" +
                  "\"" + roma + ",\",errato,,,,,,,La lunghezza del Codice Fiscale \xC3\xA8 errata ! "
                  "Deve essere di sedici caratteri.\n" +
                  sbagliato + ",errato,,,,,,,Il sedicesimo carattere * " + sbagliato.substr(15) +
                  " * (carattere di controllo del codice) \xC3\xA8 errato ! Dovrebbe essere * " +
                  controllo + " *\n" +
                  ",errato,,,,,,,Manca il Codice Fiscale da controllare !\n");
}

// --- luoghi e varianti ------------------------------------------------------------

TEST_F(Cli, LuoghiComeLElencoDellaFinestra) {
    const Uscita u = Cmd({"luoghi", "ro"});
    EXPECT_EQ(u.stato, 0);
    EXPECT_EQ(u.out,
              "ROMA\tRM\tH501\t-\n"
              "ROMA ANTICA\tRM\tH501\tO\n"
              "SAN MARTINO\tAL\tI100\t-\n"
              "SAN MARTINO\tTO\tI101\t-\n"
              "VECCHIO COMUNE\tXX\tL100\tA\n");

    // A text that no name begins with is cut back, as in the place field.
    const Uscita corto = Cmd({"luoghi", "ROMAX", "-n", "2"});
    EXPECT_EQ(corto.stato, 1);
    EXPECT_EQ(corto.out, "ROMA\tRM\tH501\t-\nROMA ANTICA\tRM\tH501\tO\n");
    EXPECT_EQ(corto.err, "Nessun luogo comincia con ROMAX: elenco da ROMA\n");

    // UTF-8 in and out; the list stops at the end of the file.
    const Uscita accento = Cmd({"luoghi", "forlì", "--righe", "20"});
    EXPECT_EQ(accento.stato, 0);
    EXPECT_EQ(Righe(accento.out).size(), 9u);
    EXPECT_EQ(Righe(accento.out)[0], "FORLÌ\tFC\tD704\t-");
    EXPECT_EQ(Righe(accento.out)[1], "FORLÌ\tFO\tD704\tC");

    const Uscita nessuno = Cmd({"luoghi", "QUARTO"});
    EXPECT_EQ(nessuno.stato, 1);
    EXPECT_EQ(nessuno.out, "");
}

TEST_F(Cli, VariantiDiOmocodia) {
    const Uscita u = Cmd({"varianti", "RSSMRA70A01H501S"});
    EXPECT_EQ(u.stato, 0);
    const auto righe = Righe(u.out);
    ASSERT_EQ(righe.size(), 8u);
    EXPECT_EQ(righe[0], "RSSMRA70A01H501S");
    // Each variant replaces one more digit, from the right, by its letter.
    const std::size_t posizioni[] = {15, 14, 13, 11, 10, 8, 7};
    for (std::size_t i = 1; i < righe.size(); ++i) {
        std::string attesa = righe[i - 1];
        char& c = attesa[posizioni[i - 1] - 1];
        c = Omocodici[static_cast<std::size_t>(c - '0')];
        attesa[15] = CarattereControllo(attesa);
        EXPECT_EQ(righe[i], attesa);
    }
    // Every variant leads back to the same list, and each one passes the check.
    EXPECT_EQ(Cmd({"varianti", righe[7]}).out, u.out);
    EXPECT_EQ(Cmd({"controlla", righe[3]}).stato, 0);

    const Uscita errato = Cmd({"varianti", "RSSMRA70A01H501A"});
    EXPECT_EQ(errato.stato, 1);
    EXPECT_EQ(errato.out, "");
    EXPECT_NE(errato.err.find("Dovrebbe essere * S *"), std::string::npos);
}

// --- uso, versione, file dei dati ------------------------------------------------------

TEST_F(Cli, UsoEVersione) {
    EXPECT_EQ(Cmd({"--version"}).out, "brevando-cli " BREVANDO_VERSIONE "\n");
    EXPECT_EQ(Cmd({"--version"}).stato, 0);
    const Uscita aiuto = Cmd({"calcola", "--help"});
    EXPECT_EQ(aiuto.stato, 0);
    EXPECT_NE(aiuto.out.find("GG/MM/AAAA"), std::string::npos);
    EXPECT_EQ(Cmd({}).stato, 2);
    const Uscita sconosciuto = Cmd({"somma", "1"});
    EXPECT_EQ(sconosciuto.stato, 2);
    EXPECT_NE(sconosciuto.err.find("comando sconosciuto: somma"), std::string::npos)
        << sconosciuto.err;
    EXPECT_EQ(Cmd({"calcola", "ROSSI", "MARIO", "M", "01/01/1970"}).stato, 2);
    EXPECT_EQ(Cmd({"calcola", "--csv", "-", "ROSSI"}).stato, 2);
    EXPECT_EQ(Cmd({"controlla"}).stato, 2);
    EXPECT_EQ(Cmd({"luoghi"}).stato, 2);
}

TEST(CliFileDeiDati, MancantiNellOrdineDellaFinestra) {
    const fs::path cartella = PreparaCartella("mancanti");
    const auto programma = cartella / "brevando-cli";
    const std::vector<std::string> calcola = {"calcola", "ROSSI",      "MARIO",
                                              "M",       "01/01/1970", "ROMA"};

    fs::remove(cartella / "nurvex.cod");
    // Computing needs no code files; checking does.
    EXPECT_EQ(Esegui(programma, calcola).stato, 0);
    Uscita u = Esegui(programma, {"controlla", "RSSMRA70A01H501S"});
    EXPECT_EQ(u.stato, 2);
    EXPECT_EQ(u.err,
              "Il file nurvex.cod è mancante! Non è possibile eseguire il Controllo del Codice "
              "Fiscale.\n");

    fs::remove(cartella / "nurvex.lox");
    fs::remove(cartella / "nurvex.vec");
    u = Esegui(programma, calcola);
    EXPECT_EQ(u.stato, 2);
    EXPECT_EQ(u.err, "Il file nurvex.vec è mancante o corrotto! Applicazione non eseguibile.\n");
    EXPECT_EQ(u.out, "");
    fs::remove_all(cartella);
}

// The program in the bin folder with the place database built from the official tables.
TEST(CliDatiReali, CalcoloEControlloDiRossiMario) {
    const fs::path programma = BREVANDO_CLI;
    if (!fs::exists(programma.parent_path() / "nurvex.loc")) {
        GTEST_SKIP() << "the data files are not built beside " << programma;
    }
    const Uscita csv = Esegui(programma, {"calcola", "--csv", "-"},
                              "cognome,nome,sesso,data,luogo,provincia\n"
                              "ROSSI,MARIO,M,01/01/1970,ROMA,RM\n");
    EXPECT_EQ(csv.stato, 0);
    EXPECT_EQ(Righe(csv.out).at(1), "ROSSI,MARIO,M,01/01/1970,ROMA,RM,RSSMRA70A01H501S,,");

    const Uscita giusto = Esegui(programma, {"controlla", "RSSMRA70A01H501S"});
    EXPECT_EQ(giusto.stato, 0);
    EXPECT_NE(giusto.out.find("Luogo di nascita: ROMA (RM)\n"), std::string::npos);

    const Uscita sbagliato = Esegui(programma, {"controlla", "RSSMRA70A01H501A"});
    EXPECT_EQ(sbagliato.stato, 1);
    EXPECT_NE(sbagliato.out.find("Il sedicesimo carattere * A * (carattere di controllo del "
                                 "codice) è errato ! Dovrebbe essere * S *"),
              std::string::npos);
}

// A person born in a real place: the code computed for ROSSI MARIO, with no warning.
struct CodiceAtteso {
    const char* data;
    const char* luogo;
    const char* provincia;
    const char* codice;
};

void CodiciSenzaAvviso(const fs::path& programma, std::initializer_list<CodiceAtteso> casi) {
    for (const auto& c : casi) {
        const Uscita u =
            Esegui(programma, {"calcola", "ROSSI", "MARIO", "M", c.data, c.luogo, c.provincia});
        EXPECT_EQ(u.stato, 0) << c.luogo << " " << c.data << " " << u.err;
        EXPECT_EQ(u.out, c.codice) << c.luogo << " " << c.data;
        EXPECT_EQ(u.err.find("Attenzione"), std::string::npos) << u.err;
    }
}

// Names given otherwise than the place files hold them. Three official names are
// longer than the 35 characters the files keep: given whole, in capitals or not, they
// find their place; the message of a place that is still not found names it as it was
// given.
TEST(CliDatiReali, NomiScrittiAltrimenti) {
    const fs::path programma = BREVANDO_CLI;
    if (!fs::exists(programma.parent_path() / "nurvex.per")) {
        GTEST_SKIP() << "nurvex.per is not built beside " << programma;
    }
    CodiciSenzaAvviso(
        programma,
        {
            {"01/01/1900", "CASTELVECCHIO DI SANTA MARIA MAGGIORE", "IM", "RSSMRA00A01C277N\n"},
            {"01/06/1946", "CHALLANT SAINT ANSELME ET CHALLANT SAINT VICTOR", "AO",
             "RSSMRA46H01C592P\n"},
            {"01/01/1900", "santo stefano del monte degli angeli", "bg", "RSSMRA00A01I358V\n"},
        });
    // A final accent written with an apostrophe, as older lists write it, left out, or
    // where the table has an apostrophe.
    CodiciSenzaAvviso(programma, {
                                     {"01/01/1995", "FORLI'", "FC", "RSSMRA95A01D704K\n"},
                                     {"01/01/1990", "cantu", "", "RSSMRA90A01B639Q\n"},
                                     {"01/01/1990", "PERÙ", "EE", "RSSMRA90A01Z611R\n"},
                                 });

    const Uscita altrove =
        Esegui(programma, {"calcola", "ROSSI", "MARIO", "M", "01/06/1946",
                           "CHALLANT SAINT ANSELME ET CHALLANT SAINT VICTOR", "TO"});
    EXPECT_EQ(altrove.stato, 1);
    EXPECT_EQ(altrove.err,
              "Il Luogo di Nascita CHALLANT SAINT ANSELME ET CHALLANT SAINT VICTOR (TO) non "
              "esiste nel database dei comuni !\n");
}

// Spellings and other names in the real data: the name as written wins; an apostrophe
// after a final vowel is its accent; the province narrows every spelling; places of
// different codes left are named, never one of them taken. Another name of a state
// computes as the state, with nothing to tell; another name of a municipality says
// where it leads, and a warning names a place by its Italian name.
TEST(CliDatiReali, GrafieEAltriNomi) {
    const fs::path programma = BREVANDO_CLI;
    if (!fs::exists(programma.parent_path() / "nurvex.per")) {
        GTEST_SKIP() << "nurvex.per is not built beside " << programma;
    }
    const struct {
        const char* luogo;
        const char* provincia;
        const char* codice;  // empty: an error
        const char* messaggio;
    } casi[] = {
        {"PATERNO'", "", "G371", ""},
        {"PATERNO'", "CT", "G371", ""},
        {"PATERNO", "", "M269", ""},
        {"PATERNO", "CT", "G371", ""},
        {"VIGANO'", "", "L866", ""},
        {"VIGANO", "", "L867", ""},
        {"PALU", "VR", "G297", ""},
        {"PALU", "", "",
         "Il Luogo di Nascita PALU corrisponde a più località: PALÙ (TN) G296 PALÙ (VR) G297 "
         "Indicare la provincia o il codice del luogo !"},
        {"VILLNOSS", "BZ", "D821", "VILLNÖSS (BZ) vedi FUNES (BZ)"},
        {"villnöß", "", "D821", "VILLNÖß (BZ) vedi FUNES (BZ)"},
        {"CINA", "", "Z210", ""},
        {"REPUBBLICA POPOLARE CINESE", "EE", "Z210", ""},
        {"USA", "", "Z404", ""},
        {"RUSSIA", "", "Z154", ""},
        {"OLANDA", "", "Z126", ""},
        {"INGHILTERRA", "", "Z114", ""},
        {"SWAZILAND", "", "Z349", ""},
    };
    for (const auto& c : casi) {
        const Uscita u = Esegui(programma, {"calcola", "ROSSI", "MARIO", "M", "01/01/1995", c.luogo,
                                            c.provincia});
        const std::string codice(c.codice);
        EXPECT_EQ(u.stato, codice.empty() ? 1 : 0) << c.luogo << " " << c.provincia;
        EXPECT_EQ(u.out, codice.empty() ? ""
                                        : CalcolaCodice("ROSSI", "MARIO", codice, "95", "01", "01",
                                                        0) + "\n")
            << c.luogo << " " << c.provincia;
        EXPECT_EQ(u.err, c.messaggio + std::string(*c.messaggio ? "\n" : ""))
            << c.luogo << " " << c.provincia;
    }

    const Uscita doberdo =
        Esegui(programma, {"calcola", "ROSSI", "MARIO", "M", "01/01/2015", "DOBERDÒ DEL LAGO", "GO"});
    EXPECT_EQ(doberdo.out, "RSSMRA15A01D312C\n");
    EXPECT_NE(doberdo.err.find("il luogo era DOBERDÒ DEL LAGO-DOBERDOB (GO), codice D312"),
              std::string::npos)
        << doberdo.err;
}

// Dates of validity of the real data: one name and province under two codes is
// chosen by the day of birth, and an old code checked for a later day warns.
TEST(CliDatiReali, DateDiValidita) {
    const fs::path programma = BREVANDO_CLI;
    if (!fs::exists(programma.parent_path() / "nurvex.per")) {
        GTEST_SKIP() << "nurvex.per is not built beside " << programma;
    }
    CodiciSenzaAvviso(programma, {
                                     {"01/03/2024", "SOVIZZO", "VI", "RSSMRA24C01M436H\n"},
                                     {"01/03/1990", "SOVIZZO", "VI", "RSSMRA90C01I879J\n"},
                                     {"01/01/1990", "LONGARONE", "BL", "RSSMRA90A01E672H\n"},
                                     {"01/01/2020", "LONGARONE", "BL", "RSSMRA20A01M342O\n"},
                                 });

    // The year of a code has two digits: an E672 code of 20 is of 1920, when that
    // LONGARONE was in force; the M342 LONGARONE began in 2014, so its code of 10 is
    // of 2010 and warns.
    const Uscita u = Esegui(programma, {"controlla", "RSSMRA20A01E672R", "RSSMRA10A01M342J",
                                        "RSSMRA70A01H501S"});
    EXPECT_EQ(u.stato, 0);
    const auto nuovo = u.out.find("RSSMRA10A01M342J");
    const auto roma = u.out.find("RSSMRA70A01H501S");
    EXPECT_NE(u.out.find("  Data di nascita: 01/01/1920\n"), std::string::npos) << u.out;
    EXPECT_EQ(u.out.find("Avviso"), u.out.find("Avviso", nuovo)) << u.out;
    const auto avviso = u.out.find(
        "  Avviso: Attenzione: alla data di nascita (01/01/2010) il "
        "luogo LONGARONE (BL) non era in vigore.");
    EXPECT_LT(avviso, roma) << u.out;
    EXPECT_NE(u.out.find("Alla data di nascita il luogo era LONGARONE (BL), codice E672.\n"),
              std::string::npos)
        << u.out;
    EXPECT_EQ(u.out.find("Avviso", roma), std::string::npos) << u.out;

    // Codes of places in force only in the century before today's rule: POLA (ceded in
    // 1947), CECOSLOVACCHIA (1918-1992) and JUGOSLAVIA of the 1920s.
    const struct {
        const char* codice;
        const char* data;
    } secolo[] = {
        {"RSSMRA25A01G778O", "01/01/1925"},
        {"RSSMRA20A01Z105Y", "01/01/1920"},
        {"RSSMRA24A01Z118J", "01/01/1924"},
    };
    for (const auto& c : secolo) {
        const Uscita v = Esegui(programma, {"controlla", c.codice});
        EXPECT_EQ(v.stato, 0) << c.codice;
        EXPECT_NE(v.out.find(std::string("  Data di nascita: ") + c.data + "\n"), std::string::npos)
            << v.out;
        EXPECT_EQ(v.out.find("Avviso"), std::string::npos) << v.out;
    }
}

}  // namespace
// clang-format on
