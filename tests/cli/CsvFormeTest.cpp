// The batches over CSV files in the forms spreadsheets save them: comma or semicolon,
// UTF-8 with or without a byte-order mark or Windows-1252, CR LF or LF line ends. The
// answer comes back in the form of the file. The writer's own forms are tested first.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../places/CartellaProva.h"
#include "Csv.h"
#include "Esecuzione.h"
#include "engine/Calcolo.h"
#include "places/ScritturaDati.h"
#include "places/Windows1252.h"

using namespace brevando::motore;
using namespace brevando::luoghi;
using namespace brevando::cli;

namespace fs = std::filesystem;

namespace {

using Record = std::vector<std::string>;

// --- the writer ----------------------------------------------------------------

template <typename Scrivi>
std::string Scritto(const FormaCsv& forma, Scrivi scrivi) {
    char* dati = nullptr;
    std::size_t dimensione = 0;
    std::FILE* f = open_memstream(&dati, &dimensione);
    {
        ScrittoreCsvScelto s(f, FormaScelta(forma));
        scrivi(s);
        s.Svuota();
    }
    std::fclose(f);
    std::string testo(dati, dimensione);
    std::free(dati);
    return testo;
}

// The usual form chosen when the program runs is written as its own writer writes it.
TEST(ScrittoreCsvScelto, FormaUsualeComeLoScrittoreUsuale) {
    const auto scrivi = [](auto& s) {
        s.Campo("a,b");
        s.Campo("c;d");
        s.CampoW1252("FORL\xCC");
        s.CampoMessaggio("riga\runo,\xE8");
        s.FineRiga();
    };
    char* dati = nullptr;
    std::size_t dimensione = 0;
    std::FILE* f = open_memstream(&dati, &dimensione);
    {
        ScrittoreCsv s(f);
        scrivi(s);
        s.Svuota();
    }
    std::fclose(f);
    const std::string usuale(dati, dimensione);
    std::free(dati);
    EXPECT_EQ(usuale, "\"a,b\",c;d,FORL\xC3\x8C,\"riga uno,\xC3\xA8\"\n");
    EXPECT_EQ(Scritto(FormaCsv{}, scrivi), usuale);
}

// With semicolons a field is quoted for a semicolon, not for a comma; in Windows-1252
// the texts given as Windows-1252 are written as they are, and those given as UTF-8 are
// turned ('?' for a character that Windows-1252 lacks); CR LF ends the records; a UTF-8
// form may start with a byte-order mark.
TEST(ScrittoreCsvScelto, PuntoEVirgolaWindows1252CrLf) {
    const auto scrivi = [](auto& s) {
        s.Campo("a,b");
        s.Campo("c;d");
        s.Campo("NICCOL\xC3\x92 \xE2\x82\xAC \xC5\x81");  // Ò € Ł
        s.CampoW1252("CANT\xD9");
        s.FineRiga();
        s.CampoMessaggio("riga\runo;\xE8");
        s.CampoMessaggio("riga\r\"due\",\xE8");
        const std::string_view messaggi[] = {"uno; due", "tre\r\xE8"};
        s.CampoMessaggi(messaggi);
        s.CampoMessaggi({});
        s.FineRiga();
    };
    EXPECT_EQ(Scritto(FormaCsv{';', CodificaCsv::Windows1252, false, "\r\n"}, scrivi),
              "a,b;\"c;d\";NICCOL\xD2 \x80 ?;CANT\xD9\r\n"
              "\"riga uno;\xE8\";\"riga \"\"due\"\",\xE8\";\"uno; due | tre \xE8\";\r\n");
    // A byte-order mark is never written before Windows-1252.
    EXPECT_EQ(Scritto(FormaCsv{';', CodificaCsv::Windows1252, true, "\r"}, scrivi).substr(0, 4),
              "a,b;");
    EXPECT_EQ(
        Scritto(FormaCsv{';', CodificaCsv::Utf8, true, "\r\n"}, scrivi),
        "\xEF\xBB\xBF"
        "a,b;\"c;d\";NICCOL\xC3\x92 \xE2\x82\xAC \xC5\x81;CANT\xC3\x99\r\n"
        "\"riga uno;\xC3\xA8\";\"riga \"\"due\"\",\xC3\xA8\";\"uno; due | tre \xC3\xA8\";\r\n");
}

// A field of every length, with a semicolon or a quote at every place, in quotes.
TEST(ScrittoreCsvScelto, PuntoEVirgolaInOgniPunto) {
    for (std::size_t n = 0; n <= 17; ++n) {
        for (std::size_t k = 0; k <= n; ++k) {
            for (const char* pezzo : {";", "\"", ",", "\xE8"}) {
                // Appended piece by piece: the sums trip GCC 12's -Wrestrict at -O3.
                std::string testo(k, 'a');
                testo.append(pezzo).append(n - k, 'b');
                std::string atteso;
                const bool virgolette = testo.find_first_of(";\"") != std::string::npos;
                if (virgolette)
                    atteso += '"';
                for (const char c : testo) {
                    atteso += c;
                    if (c == '"')
                        atteso += c;
                }
                if (virgolette)
                    atteso += '"';
                std::string riga = atteso;
                riga.append(";").append(atteso).append("\n");
                const FormaCsv forma{';', CodificaCsv::Windows1252, false, "\n"};
                EXPECT_EQ(Scritto(forma,
                                  [&](auto& s) {
                                      s.CampoW1252(testo);
                                      s.CampoMessaggio(testo);
                                      s.FineRiga();
                                  }),
                          riga)
                    << n << " " << k << " " << pezzo;
            }
        }
    }
}

TEST(Utf8DaCampoW1252, OgniByteIlSuoCarattereMaIByteNonDefiniti) {
    std::string spazio;
    EXPECT_EQ(Utf8DaCampoW1252("ROSSI", spazio), "ROSSI");
    EXPECT_EQ(Utf8DaCampoW1252("NICCOL\xD2 CANT\xD9 \x80", spazio),
              "NICCOL\xC3\x92 CANT\xC3\x99 \xE2\x82\xAC");
    // The five bytes that Windows-1252 leaves undefined stay bytes that are no UTF-8.
    EXPECT_EQ(Utf8DaCampoW1252("A\x81\x8D\x8F\x90\x9D", spazio), "A\x81\x8D\x8F\x90\x9D");
}

// --- the batches -------------------------------------------------------------------

// The places of the batches; texts are Windows-1252 (\xD9 is Ù, \xCC is Ì).
void ScriviDati(const fs::path& cartella) {
    TVariazione aggregato;
    aggregato.Nome1 = "NUOVO COMUNE";
    aggregato.Provincia1 = "YY";
    ScriviArchivio(cartella,
                   {{"BORGO, NUOVO", "AA", "A001", "", 0},
                    {"CANT\xD9", "CO", "B639", "", 0},
                    {"FORL\xCC", "FC", "D704", "", 0},
                    {"NUOVO COMUNE", "YY", "L101", "", 0},
                    {"ROMA", "RM", "H501", "", 0},
                    {"VECCHIO COMUNE", "XX", "L100", "A", 1}},
                   {aggregato},
                   {{"AA", "ALFA"},
                    {"CO", "COMO"},
                    {"FC", "FORLI'-CESENA"},
                    {"RM", "ROMA"},
                    {"XX", "VECCHIA"},
                    {"YY", "NUOVA"}});
}

// How a test writes a CSV file: the separator, the encoding, a byte-order mark, the
// line end.
struct Forma {
    char separatore;
    bool w1252;
    bool bom;
    std::string aCapo;

    std::string Nome() const {
        return std::string(separatore == ',' ? "virgola" : "puntoevirgola") +
               (w1252 ? "-w1252"
                : bom ? "-utf8bom"
                      : "-utf8") +
               (aCapo == "\n" ? "-lf" : "-crlf");
    }
};

// Records given in UTF-8 as a spreadsheet saves them in the form: a field in quotes
// when it holds the separator, a quote or a line break.
std::string Csv(const std::vector<Record>& righe, const Forma& f) {
    std::string testo = f.bom ? "\xEF\xBB\xBF" : "";
    const std::string speciali = std::string(1, f.separatore) + "\"\r\n";
    for (const Record& r : righe) {
        for (std::size_t i = 0; i < r.size(); ++i) {
            if (i > 0)
                testo += f.separatore;
            const std::string campo = f.w1252 ? *Windows1252DaUtf8(r[i]) : r[i];
            if (campo.find_first_of(speciali) == std::string::npos) {
                testo += campo;
                continue;
            }
            testo += '"';
            for (const char c : campo) testo += c == '"' ? std::string("\"\"") : std::string(1, c);
            testo += '"';
        }
        testo += f.aCapo;
    }
    return testo;
}

// The records of a text in the form, in UTF-8, read with the program's own reader.
std::vector<Record> Letti(const std::string& testo, const Forma& f) {
    LettoreCsv lettore(testo, f.separatore);
    std::vector<Record> righe;
    std::vector<std::string> campi;
    while (lettore.Leggi(campi)) {
        if (f.w1252) {
            for (std::string& c : campi) c = Utf8DaWindows1252(c);
        }
        righe.push_back(campi);
    }
    return righe;
}

const std::vector<Forma>& Forme() {
    static const std::vector<Forma> forme = [] {
        std::vector<Forma> f;
        for (const char s : {',', ';'}) {
            for (const std::string a : {"\n", "\r\n"}) {
                f.push_back({s, false, false, a});
                f.push_back({s, false, true, a});
                f.push_back({s, true, false, a});
            }
        }
        return f;
    }();
    return forme;
}

const std::string kAmmessi =
    " contiene caratteri non ammessi ! I caratteri ammessi sono A-Z "
    "ÀÁÂÄÃÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜ blank apostrofo";

class CsvForme : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        cartella_ = new CartellaProva;
        fs::copy_file(BREVANDO_CLI, *cartella_ / "brevando-cli");
        ScriviDati(cartella_->Percorso());
    }
    static void TearDownTestSuite() {
        delete cartella_;
        cartella_ = nullptr;
    }

    // The command over the text given as a file, and the same through a pipe: both
    // answers must be the same.
    static Uscita Cmd(const std::string& comando, const std::string& ingresso,
                      const std::vector<std::string>& opzioni = {}) {
        const fs::path file = *cartella_ / "ingresso.csv";
        ScriviTutto(file, ingresso);
        std::vector<std::string> argomenti = {comando, "--csv", file.string()};
        argomenti.insert(argomenti.end(), opzioni.begin(), opzioni.end());
        const Uscita daFile = Esegui(*cartella_ / "brevando-cli", argomenti);
        std::string tubo = "cat " + TraApici(file.string()) + " | " +
                           TraApici((*cartella_ / "brevando-cli").string()) + " " + comando +
                           " --csv -";
        for (const std::string& o : opzioni) tubo += " " + TraApici(o);
        const Uscita daTubo = Esegui("/bin/sh", {"-c", tubo});
        EXPECT_EQ(daTubo.stato, daFile.stato) << comando;
        EXPECT_EQ(daTubo.out, daFile.out) << comando;
        EXPECT_EQ(daTubo.err, daFile.err) << comando;
        return daFile;
    }

    static CartellaProva* cartella_;
};

CartellaProva* CsvForme::cartella_ = nullptr;

const std::vector<Record> kPersone = {
    {"cognome", "nome", "sesso", "data", "luogo", "provincia"},
    {"ROSSI", "NICCOLÒ", "M", "01/01/1970", "CANTÙ", "CO"},
    {"ROSSI", "MARIO", "M", "01/01/1970", "VECCHIO COMUNE", "XX"},
    {"DE LUCA, JR", "ANNA; MARIA", "F", "05/12/1985", "FORLÌ", "FC"},
    {"O\"NEIL", "MARIA", "F", "05/12/1985", "Forlì", "fc"},
    {"BIANCHI", "MARIA", "F", "05/12/1985", "FORLÌ", "FC"},
};

std::vector<Record> CodiciCalcolati() {
    const std::string nota = "VECCHIO COMUNE (XX) è stato aggregato a NUOVO COMUNE (YY)";
    return {
        {"cognome", "nome", "sesso", "data", "luogo", "provincia", "codice", "nota", "errore"},
        {"ROSSI", "NICCOLÒ", "M", "01/01/1970", "CANTÙ", "CO", "RSSNCL70A01B639V", "", ""},
        {"ROSSI", "MARIO", "M", "01/01/1970", "VECCHIO COMUNE", "XX",
         CalcolaCodice("ROSSI", "MARIO", "L100", "70", "01", "01", 0), nota, ""},
        {"DE LUCA, JR", "ANNA; MARIA", "F", "05/12/1985", "FORLÌ", "FC", "", "",
         "Il Cognome" + kAmmessi},
        {"O\"NEIL", "MARIA", "F", "05/12/1985", "Forlì", "fc", "", "", "Il Cognome" + kAmmessi},
        {"BIANCHI", "MARIA", "F", "05/12/1985", "FORLÌ", "FC",
         CalcolaCodice("BIANCHI", "MARIA", "D704", "85", "12", "05", 40), "", ""},
    };
}

// Every form: the same codes and messages, and the answer in the form of the file.
TEST_F(CsvForme, CalcolaInOgniForma) {
    const std::vector<Record> attesi = CodiciCalcolati();
    for (const Forma& f : Forme()) {
        const Uscita u = Cmd("calcola", Csv(kPersone, f));
        EXPECT_EQ(u.stato, 1) << f.Nome() << u.err;
        EXPECT_EQ(u.err, "") << f.Nome();
        EXPECT_EQ(u.out, Csv(attesi, f)) << f.Nome();
        EXPECT_EQ(Letti(u.out, f), attesi) << f.Nome();
    }
}

// The usual form, and the form of a spreadsheet's staff list, byte for byte.
TEST_F(CsvForme, CalcolaByteDopoByte) {
    const Uscita virgola = Cmd("calcola",
                               "cognome,nome,sesso,data,luogo,provincia\n"
                               "ROSSI,NICCOL\xC3\x92,M,01/01/1970,CANT\xC3\x99,CO\n"
                               "ROSSI,MARIO,M,01/01/1970,VECCHIO COMUNE,XX\n");
    EXPECT_EQ(virgola.stato, 0) << virgola.err;
    EXPECT_EQ(virgola.out,
              "cognome,nome,sesso,data,luogo,provincia,codice,nota,errore\n"
              "ROSSI,NICCOL\xC3\x92,M,01/01/1970,CANT\xC3\x99,CO,RSSNCL70A01B639V,,\n"
              "ROSSI,MARIO,M,01/01/1970,VECCHIO COMUNE,XX," +
                  CalcolaCodice("ROSSI", "MARIO", "L100", "70", "01", "01", 0) +
                  ",VECCHIO COMUNE (XX) \xC3\xA8 stato aggregato a NUOVO COMUNE (YY),\n");

    const std::string elenco =
        "cognome;nome;sesso;data;luogo;provincia\r\n"
        "ROSSI;NICCOL\xD2;M;01/01/1970;CANT\xD9;CO\r\n"
        "ROSSI;MARIO;M;01/01/1970;VECCHIO COMUNE;XX\r\n";
    const std::string codice = CalcolaCodice("ROSSI", "MARIO", "L100", "70", "01", "01", 0);
    const Uscita w1252 = Cmd("calcola", elenco);
    EXPECT_EQ(w1252.stato, 0) << w1252.err;
    EXPECT_EQ(w1252.out,
              "cognome;nome;sesso;data;luogo;provincia;codice;nota;errore\r\n"
              "ROSSI;NICCOL\xD2;M;01/01/1970;CANT\xD9;CO;RSSNCL70A01B639V;;\r\n"
              "ROSSI;MARIO;M;01/01/1970;VECCHIO COMUNE;XX;" +
                  codice + ";VECCHIO COMUNE (XX) \xE8 stato aggregato a NUOVO COMUNE (YY);\r\n");

    // --uscita utf-8: the same answer in UTF-8, with a byte-order mark.
    const Uscita utf8 = Cmd("calcola", elenco, {"--uscita", "utf-8"});
    EXPECT_EQ(utf8.stato, 0) << utf8.err;
    EXPECT_EQ(utf8.out,
              "\xEF\xBB\xBF"
              "cognome;nome;sesso;data;luogo;provincia;codice;nota;errore\r\n"
              "ROSSI;NICCOL\xC3\x92;M;01/01/1970;CANT\xC3\x99;CO;RSSNCL70A01B639V;;\r\n"
              "ROSSI;MARIO;M;01/01/1970;VECCHIO COMUNE;XX;" +
                  codice +
                  ";VECCHIO COMUNE (XX) \xC3\xA8 stato aggregato a NUOVO COMUNE (YY);\r\n");
    EXPECT_EQ(Cmd("calcola", Csv(kPersone, {',', false, true, "\n"}), {"--uscita", "UTF-8"}).out,
              Csv(CodiciCalcolati(), {',', false, true, "\n"}));
}

TEST_F(CsvForme, ControllaInOgniForma) {
    const std::string cantu = "RSSNCL70A01B639V";
    const std::string borgo = CalcolaCodice("ROSSI", "MARIA", "A001", "85", "12", "01", 40);
    std::string sbagliato = cantu;
    sbagliato[15] = 'A';
    const std::vector<Record> codici = {
        {"nome", "codice"}, {"NICCOLÒ", cantu},       {"x;y, z", borgo},
        {"è", sbagliato},   {"", "RSSMRA70A01H50;S"},
    };
    const std::vector<Record> attesi = {
        {"codice", "esito", "cognome", "nome", "data", "sesso", "luogo", "provincia", "messaggio"},
        {cantu, "corretto", "RSS", "NCL", "01/01/1970", "M", "CANTÙ", "CO", ""},
        {borgo, "corretto", "RSS", "MRA", "01/12/1985", "F", "BORGO, NUOVO", "AA", ""},
        {sbagliato, "errato", "", "", "", "", "", "",
         "Il sedicesimo carattere * A * (carattere di controllo del codice) è errato ! Dovrebbe "
         "essere * V *"},
        {"RSSMRA70A01H50;S", "errato", "", "", "", "", "", "",
         "Il COMUNE DI NASCITA (caratteri dal 12 al 15 del codice) non esiste nel database "
         "dei comuni !"},
    };
    for (const Forma& f : Forme()) {
        const Uscita u = Cmd("controlla", Csv(codici, f));
        EXPECT_EQ(u.stato, 1) << f.Nome() << u.err;
        EXPECT_EQ(u.out, Csv(attesi, f)) << f.Nome();
        EXPECT_EQ(Letti(u.out, f), attesi) << f.Nome();
    }
}

// The encoding is known from the first block of the file; a semicolon file all ASCII
// there is looked at further, as far as the first byte that is not ASCII (through a pipe
// too). A comma file is told by its first block: all ASCII, UTF-8, unless the encoding
// is given.
TEST_F(CsvForme, Windows1252DopoMoltiRigheAscii) {
    std::string elenco = "cognome;nome;sesso;data;luogo;provincia\r\n";
    std::string risposta = "cognome;nome;sesso;data;luogo;provincia;codice;nota;errore\r\n";
    for (int i = 0; i < 3000; ++i) {
        elenco += "ROSSI;MARIO;M;01/01/1970;ROMA;RM\r\n";
        risposta += "ROSSI;MARIO;M;01/01/1970;ROMA;RM;RSSMRA70A01H501S;;\r\n";
    }
    ASSERT_GT(elenco.size(), 65536U);
    elenco += "ROSSI;NICCOL\xD2;M;01/01/1970;CANT\xD9;CO\r\n";
    risposta += "ROSSI;NICCOL\xD2;M;01/01/1970;CANT\xD9;CO;RSSNCL70A01B639V;;\r\n";
    const Uscita u = Cmd("calcola", elenco);
    EXPECT_EQ(u.stato, 0) << u.err;
    EXPECT_EQ(u.out, risposta);

    std::string virgole = elenco;
    std::replace(virgole.begin(), virgole.end(), ';', ',');
    std::string rispostaVirgole = risposta;
    std::replace(rispostaVirgole.begin(), rispostaVirgole.end(), ';', ',');
    const Uscita utf8 = Cmd("calcola", virgole);
    EXPECT_EQ(utf8.stato, 1);
    EXPECT_NE(utf8.out.find("ROSSI,NICCOL\xD2,M,01/01/1970,CANT\xD9,CO,,,Il Nome contiene "
                            "caratteri non ammessi !"),
              std::string::npos);
    const Uscita data = Cmd("calcola", virgole, {"--codifica", "windows-1252"});
    EXPECT_EQ(data.stato, 0) << data.err;
    EXPECT_EQ(data.out, rispostaVirgole);
}

// The separator and the encoding given: what the file's start would tell is not asked.
TEST_F(CsvForme, SeparatoreECodificaDate) {
    const std::string elenco =
        "cognome;nome;sesso;data;luogo;provincia;note, varie\r\n"
        "ROSSI;NICCOL\xD2;M;01/01/1970;CANT\xD9;CO;x\r\n";
    // A header with both separators is read with commas, as ever, and the columns are
    // missing.
    const Uscita entrambi = Cmd("calcola", elenco);
    EXPECT_EQ(entrambi.stato, 2);
    EXPECT_EQ(entrambi.err,
              "brevando-cli: CSV non valido, riga 1: manca la colonna cognome: l'intestazione ha "
              "sia virgole sia punti e virgola (--separatore indica quale separa le colonne)\n");
    EXPECT_EQ(entrambi.out, "");
    const Uscita dato = Cmd("calcola", elenco, {"--separatore", ";"});
    EXPECT_EQ(dato.stato, 0) << dato.err;
    EXPECT_EQ(dato.out,
              "cognome;nome;sesso;data;luogo;provincia;codice;nota;errore\r\n"
              "ROSSI;NICCOL\xD2;M;01/01/1970;CANT\xD9;CO;RSSNCL70A01B639V;;\r\n");
    // A comma file read with semicolons has one column.
    const Uscita punto =
        Cmd("controlla", "codice,nome\nRSSNCL70A01B639V,X\n", {"--separatore", ";"});
    EXPECT_EQ(punto.stato, 2);
    EXPECT_NE(punto.err.find("riga 1: manca la colonna codice: le colonne vanno separate da punti "
                             "e virgola, non da virgole\n"),
              std::string::npos)
        << punto.err;

    // A Windows-1252 file read as UTF-8: its letters are bytes that are no UTF-8, as in
    // a UTF-8 file that has them, and the answer is UTF-8 with them as they were.
    const Uscita utf8 = Cmd("calcola",
                            "cognome;nome;sesso;data;luogo;provincia\r\n"
                            "ROSSI;NICCOL\xD2;M;01/01/1970;ROMA;RM\r\n",
                            {"--codifica", "utf-8"});
    EXPECT_EQ(utf8.stato, 1);
    EXPECT_EQ(utf8.out,
              "cognome;nome;sesso;data;luogo;provincia;codice;nota;errore\r\n"
              "ROSSI;NICCOL\xD2;M;01/01/1970;ROMA;RM;;;Il Nome" +
                  kAmmessi + "\r\n");
    // A UTF-8 file read as Windows-1252: each byte a letter of its own.
    const Uscita w1252 =
        Cmd("controlla", "codice\nRSSNCL70A01B639V\xC3\xA0\n", {"--codifica", "windows-1252"});
    EXPECT_EQ(w1252.stato, 1);
    EXPECT_EQ(w1252.out,
              "codice,esito,cognome,nome,data,sesso,luogo,provincia,messaggio\n"
              "RSSNCL70A01B639V\xC3\xA0,errato,,,,,,,La lunghezza del Codice Fiscale \xE8 errata ! "
              "Deve essere di sedici caratteri.\n");
}

// The bytes that Windows-1252 leaves undefined are no letters, as bytes that are no
// UTF-8 are none in a UTF-8 file, and go back as they were.
TEST_F(CsvForme, ByteNonDefinitiInWindows1252) {
    const Uscita u = Cmd("calcola",
                         "cognome;nome;sesso;data;luogo;provincia\r\n"
                         "ROSSI;NICCOL\xD2\x81;M;01/01/1970;CANT\xD9;CO\r\n");
    EXPECT_EQ(u.stato, 1);
    EXPECT_EQ(u.out,
              "cognome;nome;sesso;data;luogo;provincia;codice;nota;errore\r\n"
              "ROSSI;NICCOL\xD2\x81;M;01/01/1970;CANT\xD9;CO;;;Il Nome" +
                  *Windows1252DaUtf8(kAmmessi) + "\r\n");
}

TEST_F(CsvForme, SoloIntestazioneOVuoto) {
    EXPECT_EQ(Cmd("calcola", "cognome;nome;sesso;data;luogo;provincia\r\n").out,
              "cognome;nome;sesso;data;luogo;provincia;codice;nota;errore\r\n");
    EXPECT_EQ(Cmd("controlla",
                  "\xEF\xBB\xBF"
                  "codice")
                  .out,
              "\xEF\xBB\xBF"
              "codice,esito,cognome,nome,data,sesso,luogo,provincia,messaggio\n");
    const Uscita vuoto = Cmd("controlla", "");
    EXPECT_EQ(vuoto.stato, 2);
    EXPECT_NE(vuoto.err.find("riga 1: manca la riga di intestazione"), std::string::npos);
}

TEST_F(CsvForme, OpzioniSoloConCsvEValoriAmmessi) {
    const fs::path cli = *cartella_ / "brevando-cli";
    const Uscita senzaCsv =
        Esegui(cli, {"calcola", "ROSSI", "MARIO", "M", "01/01/1970", "ROMA", "--separatore", ";"});
    EXPECT_EQ(senzaCsv.stato, 2);
    EXPECT_EQ(senzaCsv.err,
              "brevando-cli: --separatore, --codifica e --uscita valgono solo con --csv FILE "
              "(--help per l'aiuto)\n");
    EXPECT_EQ(senzaCsv.out, "");
    // The option, the value given, the values allowed.
    for (const std::vector<std::string>& opzione :
         {std::vector<std::string>{"--separatore", "|", ", ;"},
          {"--codifica", "latin1", "utf-8 windows-1252"},
          {"--uscita", "windows-1252", "utf-8"}}) {
        std::vector<std::string> argomenti = {"controlla", "--csv", "-"};
        argomenti.insert(argomenti.end(), opzione.begin(), opzione.begin() + 2);
        const Uscita u = Esegui(cli, argomenti, "codice\n");
        EXPECT_EQ(u.stato, 2) << opzione[0];
        EXPECT_EQ(u.err, "brevando-cli: valore non ammesso per " + opzione[0] + ": \"" +
                             opzione[1] + "\" (valori ammessi: " + opzione[2] +
                             ") (--help per l'aiuto)\n");
        EXPECT_EQ(u.out, "");
    }
}

}  // namespace
