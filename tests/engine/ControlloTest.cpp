#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Controllo.h"

using namespace brevando::motore;

namespace {

// Messages as the user reads them (Windows-1252: \xE8 is "è", \xF9 is "ù").
const std::string M1 =
    "I primi sei caratteri del codice\r(COGNOME e NOME)\rdevono essere alfabetici !";
const std::string M2 =
    "Il settimo e ottavo carattere del codice\r(ANNO DI NASCITA)\rdevono essere numerici !";
const std::string M3 = "Il nono carattere del codice\r(MESE DI NASCITA)\rdeve essere alfabetico !";
const std::string M4 =
    "Il decimo e undicesimo carattere del codice\r(GIORNO DI NASCITA)\rdevono essere numerici !";
const std::string M5 =
    "Il sedicesimo carattere del codice\r(CARATTERE DI CONTROLLO)\rdeve essere alfabetico !";
const std::string M6 = "Il MESE DI NASCITA\r(nono carattere del codice)\r\xE8 errato !";
const std::string M7 =
    "Il GIORNO DI NASCITA\r(decimo e undicesimo carattere del codice)\r\xE8 errato !";
const std::string M8 =
    "Il COMUNE DI NASCITA\r(caratteri dal 12 al 15 del codice)\rnon esiste nel database dei "
    "comuni !";
const std::string M10 =
    "Il CODICE FISCALE \xE8 corretto.\rSi tratta di codice differenziato dall'Ufficio "
    "Imposte\rin quanto l'espressione alfanumerica relativa\rai primi quindici caratteri del "
    "codice\r\xE8 risultata comune a due o pi\xF9 soggetti!";

std::string M9(char digitato, char calcolato) {
    return std::string("Il sedicesimo carattere * ") + digitato +
           " *\r(carattere di controllo del codice) \xE8 errato !\rDovrebbe essere * " + calcolato +
           " *";
}

std::string Errore(const std::string& t) {
    return "Errore: " + t;
}
std::string Avviso(const std::string& t) {
    return "Avviso: " + t;
}
std::string Informazione(const std::string& t) {
    return "Informazione: " + t;
}

// Records every call of the view, and the place lookups of the sources, in one log.
class VistaRegistrata : public VistaControllo {
public:
    explicit VistaRegistrata(std::vector<std::string>& registro) : registro_(registro) {}
    void MostraMessaggio(std::string_view testo, TipoMessaggio tipo) override {
        const char* nomi[] = {"Errore: ", "Informazione: ", "Avviso: "};
        registro_.push_back(nomi[static_cast<int>(tipo)] + std::string(testo));
    }
    void MostraLuogo(std::string_view nome, std::string_view provincia) override {
        registro_.push_back("Luogo " + std::string(nome) + " " + std::string(provincia));
    }
    void MostraProvincia(std::string_view nome) override {
        registro_.push_back("Provincia " + std::string(nome));
    }
    void CancellaLuogo() override { registro_.push_back("CancellaLuogo"); }
    void MostraDati(std::string_view cognome, std::string_view nome, std::string_view data,
                    std::string_view sesso) override {
        registro_.push_back("Dati " + std::string(cognome) + " " + std::string(nome) + " " +
                            std::string(data) + " " + std::string(sesso));
    }

private:
    std::vector<std::string>& registro_;
};

// A small place database in memory: ROMA (no change) and ALFA, which has moved to
// another province and whose abbreviation names no known province.
class FontiInMemoria : public FontiControllo {
public:
    explicit FontiInMemoria(std::vector<std::string>& registro) : registro_(registro) {}
    std::optional<int> CercaCodice(std::string_view codice) override {
        registro_.push_back("CercaCodice " + std::string(codice));
        const auto it = codici_.find(std::string(codice));
        if (it == codici_.end())
            return std::nullopt;
        return it->second;
    }
    LuogoControllo LeggiLocalita(int numero) override { return luoghi_.at(numero - 1); }
    std::string_view NotaVariazione(const LuogoControllo& luogo) override {
        nota_ = "nota " + std::string(luogo.Nome) + " " + std::string(luogo.Variazione) +
                std::to_string(luogo.NumVariazione);
        return nota_;
    }
    std::optional<std::string_view> CercaProvincia(std::string_view sigla) override {
        const auto it = province_.find(std::string(sigla));
        if (it == province_.end())
            return std::nullopt;
        return it->second;
    }

private:
    std::vector<std::string>& registro_;
    std::string nota_;
    std::map<std::string, int> codici_ = {{"H501", 1}, {"A001", 2}};
    std::vector<LuogoControllo> luoghi_ = {{"ROMA", "RM", "", 0}, {"ALFA", "XX", "C", 3}};
    std::map<std::string, std::string> province_ = {{"RM", "ROMA"}};
};

const DataOggi k2026{2026, 6, 15};

struct Caso {
    std::string codice;
    bool esito;
    std::vector<std::string> chiamate;
    DataOggi oggi = k2026;
};

const std::string kRoma[] = {"CercaCodice H501", "Luogo ROMA RM", "Provincia ROMA"};

std::vector<std::string> Roma(std::vector<std::string> poi) {
    std::vector<std::string> tutte(std::begin(kRoma), std::end(kRoma));
    tutte.insert(tutte.end(), poi.begin(), poi.end());
    return tutte;
}

// Check characters below were computed independently of the program.
const Caso kCasi[] = {
    // A correct code: the data appear, no message.
    {"RSSMRA70A01H501S", true, Roma({"Dati RSS MRA 01/01/1970 M"})},
    // Only the first 16 characters count.
    {"RSSMRA70A01H501SXYZ", true, Roma({"Dati RSS MRA 01/01/1970 M"})},
    // One substituted digit (L for 0) with the check character of the plain code: the
    // check character is computed on the letters, so it should be D.
    {"RSSMRA70A01H5L1S", false, Roma({"CancellaLuogo", Avviso(M9('S', 'D'))})},
    {"RSSMRA70A01H5L1D", true, Roma({Avviso(M10), "Dati RSS MRA 01/01/1970 M"})},
    // Position 7 replaced alone, no pattern required.
    {"RSSMRAT0A01H501P", true, Roma({Avviso(M10), "Dati RSS MRA 01/01/1970 M"})},
    // Every substitutable position replaced.
    {"RSSMRAVLALMHRLMX", true, Roma({Avviso(M10), "Dati RSS MRA 01/01/1990 M"})},
    // A letter outside the substitutes (O) at 15 stops the substitution at once.
    {"RSSMRA7LA01H50OD", false, {Errore(M2)}},
    {"RSSMRA70A01H5LOO", false, {"CercaCodice H5LO", Errore(M8)}},
    // Lower case is never a substitute and fails wherever a letter is required.
    {"RSSMRA70A01H50mD", false, {"CercaCodice H50m", Errore(M8)}},
    {"RSSMRA7lA01H501S", false, {Errore(M2)}},
    {"rSSMRA70A01H501S", false, {Errore(M1)}},
    {"RSSMRA70a01H501S", false, {Errore(M3)}},
    {"RSSMRA70A01H501s", false, {Errore(M5)}},
    // Structure checks in their order.
    {"RSSMR470A01H501S", false, {Errore(M1)}},
    {"RSS MRA70A01H501S", false, {Errore(M1)}},
    {"RSSMRA70101H501S", false, {Errore(M3)}},
    {"RSSMRA70A0XH501S", false, {Errore(M4)}},
    {"RSSMRA70AX1H501S", false, {Errore(M4)}},
    {"RSSMRA70F01H5011", false, {Errore(M5)}},  // M5 before the wrong month
    {"RSSMRA70F01H501S", false, {Errore(M6)}},
    {"RSSMRA70Z01H501S", false, {Errore(M6)}},
    // Day digits: 41 and 71 are women; 31 April does not exist.
    {"RSSMRA70A41H501W", true, Roma({"Dati RSS MRA 01/01/1970 F"})},
    {"RSSMRA70A71H501Z", true, Roma({"Dati RSS MRA 31/01/1970 F"})},
    {"RSSMRA70D71H501F", false, {Errore(M7)}},
    {"RSSMRA70D31H501B", false, {Errore(M7)}},
    {"RSSMRA70A00H501S", false, {Errore(M7)}},
    // 29 February of year 00 exists in a century that begins with a leap year.
    {"RSSMRA00B69H501C", true, Roma({"Dati RSS MRA 29/02/2000 F"})},
    {"RSSMRA00B69H501C", false, {Errore(M7)}, DataOggi{1950, 1, 1}},
    // A person is born before today (15/06/2026): a day of 26 still to come is of 1926.
    {"RSSMRA26H15H501Q", true, Roma({"Dati RSS MRA 15/06/2026 M"})},
    {"RSSMRA26H16H501S", true, Roma({"Dati RSS MRA 16/06/1926 M"})},
    // Unknown place codes, a digit at position 12 included.
    {"RSSMRA70A01Z999S", false, {"CercaCodice Z999", Errore(M8)}},
    {"RSSMRA70A011501S", false, {"CercaCodice 1501", Errore(M8)}},
    // A place with a change note: the note, then the data (its province is unknown).
    {"RSSMRA70A01A001Z",
     true,
     {"CercaCodice A001", "Luogo ALFA XX", Informazione("nota ALFA C3"),
      "Dati RSS MRA 01/01/1970 M"}},
    // ... and with a wrong check character: the note, then the place cleared and M9.
    {"RSSMRA70A01A001A",
     false,
     {"CercaCodice A001", "Luogo ALFA XX", Informazione("nota ALFA C3"), "CancellaLuogo",
      Avviso(M9('A', 'Z'))}},
    // Shorter than 16 characters: a defined failure, never a read past the end.
    {"RSSMRA70A01H501", false, {Errore(M5)}},
    {"RSSMRA70", false, {Errore(M3)}},
    {"", false, {Errore(M1)}},
};

TEST(ControllaCodice, TabellaDeiCasi) {
    for (const Caso& c : kCasi) {
        std::vector<std::string> registro;
        VistaRegistrata vista(registro);
        FontiInMemoria fonti(registro);
        EXPECT_EQ(ControllaCodice(c.codice, vista, fonti, c.oggi), c.esito) << c.codice;
        EXPECT_EQ(registro, c.chiamate) << c.codice;
    }
}

// Characters just outside the letters and the digits, with and without the top bit,
// refused at every place of the layout with that place's message.
TEST(ControllaCodice, OgniPostoRifiutaICaratteriAiMarginiDellaSuaClasse) {
    const struct {
        int posto;
        const std::string& messaggio;
    } posti[] = {{0, M1}, {3, M1}, {5, M1}, {6, M2}, {7, M2}, {8, M3}, {9, M4}, {10, M4}, {15, M5}};
    for (const auto& p : posti) {
        for (const char c : std::string("@[`{/:a\x7F\x80\xB0\xB9\xC1\xDA")) {
            std::string codice = "RSSMRA70A01H501S";
            codice[static_cast<size_t>(p.posto)] = c;
            std::vector<std::string> registro;
            VistaRegistrata vista(registro);
            FontiInMemoria fonti(registro);
            EXPECT_FALSE(ControllaCodice(codice, vista, fonti, k2026)) << p.posto << " " << c;
            EXPECT_EQ(registro, std::vector<std::string>{Errore(p.messaggio)})
                << p.posto << " " << static_cast<int>(static_cast<unsigned char>(c));
        }
    }
}

TEST(ControllaCodice, GiorniDa32A40SonoErrati) {
    for (int giorno = 32; giorno <= 40; ++giorno) {
        const std::string codice = "RSSMRA70A" + std::to_string(giorno) + "H501S";
        std::vector<std::string> registro;
        VistaRegistrata vista(registro);
        FontiInMemoria fonti(registro);
        EXPECT_FALSE(ControllaCodice(codice, vista, fonti, k2026)) << codice;
        EXPECT_EQ(registro, std::vector<std::string>{Errore(M7)}) << codice;
    }
}

// A read error of the place files ends the check without a result.
TEST(ControllaCodice, ErroreDiLetturaInterrompeIlControllo) {
    class FontiGuaste : public FontiInMemoria {
    public:
        using FontiInMemoria::FontiInMemoria;
        LuogoControllo LeggiLocalita(int) override { throw std::runtime_error("lettura"); }
    };
    std::vector<std::string> registro;
    VistaRegistrata vista(registro);
    FontiGuaste fonti(registro);
    EXPECT_THROW(ControllaCodice("RSSMRA70A01H501S", vista, fonti, k2026), std::runtime_error);
    EXPECT_EQ(registro, std::vector<std::string>{"CercaCodice H501"});
}

// The warning on dates of validity comes after the decoded data of a correct code,
// which show the year with four digits; the check stays correct. The year is the
// latest one not after today, unless ROMA was in force on the day only a century
// before: then the code is of that century. A failed check never asks for it.
TEST(ControllaCodice, AvvisoDiVigoreESecoloDelCodice) {
    // ROMA in force from inizio to fine (YYYYMMDD, both included).
    class FontiConDate : public FontiInMemoria {
    public:
        FontiConDate(std::vector<std::string>& registro, int inizio, int fine)
            : FontiInMemoria(registro), inizio_(inizio), fine_(fine) {}
        std::string_view AvvisoVigore(int numero, int giorno) override {
            giorni.push_back(giorno);
            const bool inVigore = numero != 1 || (giorno >= inizio_ && giorno <= fine_);
            avviso = inVigore ? std::string() : "fuori vigore " + std::to_string(giorno);
            return avviso;
        }
        std::vector<int> giorni;
        std::string avviso;

    private:
        int inizio_, fine_;
    };
    constexpr int kSempre = 99991231;
    const struct {
        std::string codice;
        int inizio, fine;
        bool esito;
        std::vector<std::string> chiamate;
        std::vector<int> giorni;
    } casi[] = {
        // In force on the day of today's rule: nothing asked of the century before.
        {"RSSMRA27A01H501N", 0, kSempre, true, Roma({"Dati RSS MRA 01/01/1927 M"}), {19270101}},
        // In force only in the century before: the code is of 1926, without a warning.
        {"RSSMRA26A41H501Q",
         0,
         19991231,
         true,
         Roma({"Dati RSS MRA 01/01/1926 F"}),
         {20260101, 19260101}},
        // In force in neither century: today's rule, and its warning.
        {"RSSMRA26A41H501Q",
         19500101,
         19991231,
         true,
         Roma({"Dati RSS MRA 01/01/2026 F", Avviso("fuori vigore 20260101")}),
         {20260101, 19260101, 20260101}},
        // 29 February 1900 is no day: 2000 stays, with its warning.
        {"RSSMRA00B69H501C",
         0,
         19991231,
         true,
         Roma({"Dati RSS MRA 29/02/2000 F", Avviso("fuori vigore 20000229")}),
         {20000229, 20000229}},
        // Substituted letters: the shared-code warning first, then this one.
        {"RSSMRA7LA01H501D",
         20000101,
         kSempre,
         true,
         Roma({Avviso(M10), "Dati RSS MRA 01/01/1970 M", Avviso("fuori vigore 19700101")}),
         {19700101, 18700101, 19700101}},
        {"RSSMRA27A01H501X", 0, 0, false, Roma({"CancellaLuogo", Avviso(M9('X', 'N'))}), {}},
    };
    for (const auto& c : casi) {
        std::vector<std::string> registro;
        VistaRegistrata vista(registro);
        FontiConDate fonti(registro, c.inizio, c.fine);
        EXPECT_EQ(ControllaCodice(c.codice, vista, fonti, k2026), c.esito) << c.codice;
        EXPECT_EQ(registro, c.chiamate) << c.codice;
        EXPECT_EQ(fonti.giorni, c.giorni) << c.codice;
    }
}

TEST(DataOggi, CorrenteEUnaDataPlausibile) {
    const DataOggi oggi = DataOggi::Corrente();
    EXPECT_GE(oggi.anno, 2024);
    EXPECT_GE(oggi.mese, 1);
    EXPECT_LE(oggi.mese, 12);
    EXPECT_GE(oggi.giorno, 1);
    EXPECT_LE(oggi.giorno, 31);
}

}  // namespace
