// brevando-cli with dates of validity: the place in force on the day of birth among
// those of one name and province, and the warning for a place not in force then.
// Years are written with four digits, or with two that name the same year whatever
// today is, since the program reads today's date from the system.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "../places/CartellaProva.h"
#include "../places/FattiVigore.h"
#include "Calcolatore.h"
#include "Esecuzione.h"
#include "Verificatore.h"
#include "engine/Calcolo.h"
#include "places/Archivio.h"
#include "places/ScritturaDati.h"
#include "places/Sigillo.h"
#include "places/Windows1252.h"

using namespace brevando::motore;
using namespace brevando::luoghi;
using namespace brevando::cli;

namespace fs = std::filesystem;

namespace {

constexpr int32_t kSempre = TPeriodo::kInVigore;

// Places in name order, with their periods: a merger (CORIGLIANO CALABRO), one name
// and province under two codes (LONGARONE), the same under two codes with unknown
// dates (SAN ROCCO), a place with no dates (ROMA).
const std::vector<TLocalita> kLuoghi = {
    {"CORIGLIANO CALABRO", "CS", "D005", "A", 1},
    {"CORIGLIANO-ROSSANO", "CS", "M403", "", 0},
    {"LONGARONE", "BL", "E672", "A", 2},
    {"LONGARONE", "BL", "M342", "", 0},
    {"ROMA", "RM", "H501", "", 0},
    {"SAN ROCCO", "PV", "Z200", "", 0},
    {"SAN ROCCO", "PV", "Z201", "", 0},
};
const std::vector<TPeriodo> kPeriodi = {
    {18610317, 20180330},
    {20180331, kSempre},
    // From 1923 here, so that an E672 code of 20 is of neither 1920 nor 2020.
    {19230101, 20140221},
    {20140222, kSempre},
    {0, 0},
    {0, 0},
    {0, 0},
};

// The merger computes with the successor's code, and says so.
const std::string kAvvisoCorigliano =
    "Attenzione: alla data di nascita (01/01/2020) il luogo CORIGLIANO CALABRO (CS) non era "
    "in vigore. Era in vigore dal 17/03/1861 al 30/03/2018. Alla data di nascita il luogo era "
    "CORIGLIANO-ROSSANO (CS), codice M403: usato questo codice.";
// A check of the old code says what the place was, and computes nothing.
const std::string kAvvisoCoriglianoControllo =
    "Attenzione: alla data di nascita (01/01/2020) il luogo CORIGLIANO CALABRO (CS) non era "
    "in vigore. Era in vigore dal 17/03/1861 al 30/03/2018. Alla data di nascita il luogo era "
    "CORIGLIANO-ROSSANO (CS), codice M403.";
const std::string kNotaCorigliano =
    "CORIGLIANO CALABRO (CS) \xC3\xA8 stato aggregato a CORIGLIANO-ROSSANO (CS)";
const std::string kNotaLongarone =
    "LONGARONE (BL) codice E672 \xC3\xA8 stato aggregato a LONGARONE (BL) codice M342";
const std::string kAvvisoLongarone =
    "Attenzione: alla data di nascita (01/01/2020) il luogo LONGARONE (BL) non era in vigore. "
    "Era in vigore dal 01/01/1923 al 21/02/2014. Alla data di nascita il luogo era LONGARONE (BL), "
    "codice "
    "M342.";
const std::string kAvvisoE672 =
    "Attenzione: alla data di nascita (01/01/2020) il luogo LONGARONE (BL), codice E672, non era "
    "in vigore. Era in vigore dal 01/01/1923 al 21/02/2014. Alla data di nascita il luogo era "
    "LONGARONE "
    "(BL), codice M342: usato questo codice.";

class VigoreCli : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        cartella_ =
            fs::temp_directory_path() / ("brevando-cli-vigore-" + std::to_string(::getpid()));
        fs::remove_all(cartella_);
        fs::create_directories(cartella_);
        fs::copy_file(BREVANDO_CLI, cartella_ / "brevando-cli");
        fs::permissions(cartella_ / "brevando-cli", fs::perms::owner_all);
        ScriviArchivio(cartella_, kLuoghi, {{"CORIGLIANO-ROSSANO", "CS"}, {"LONGARONE", "BL"}}, {});
    }
    static void TearDownTestSuite() { fs::remove_all(cartella_); }
    void SetUp() override { ScriviPeriodi(cartella_ / "nurvex.per", kPeriodi); }

    static Uscita Cmd(const std::vector<std::string>& argomenti, const std::string& ingresso = {}) {
        return Esegui(cartella_ / "brevando-cli", argomenti, ingresso);
    }
    static fs::path cartella_;
};

fs::path VigoreCli::cartella_;

TEST_F(VigoreCli, IlGiornoDiNascitaSceglieTraLuoghiDelloStessoNomeEProvincia) {
    const struct {
        std::vector<std::string> luogo;
        std::string data;
        std::string codice;
        std::string err;
    } casi[] = {
        // E672 carries its merger note; neither place warns.
        {{"LONGARONE", "BL"}, "01/01/1990", "RSSMRA90A01E672H", kNotaLongarone + "\n"},
        {{"LONGARONE", "BL"}, "01/01/2020", "RSSMRA20A01M342O", ""},
        {{"LONGARONE", "BL"}, "01/01/90", "RSSMRA90A01E672H", kNotaLongarone + "\n"},
        {{"LONGARONE", "BL"}, "21/02/2014", "RSSMRA14B21E672R", kNotaLongarone + "\n"},
        {{"LONGARONE", "BL"}, "22/02/2014", "RSSMRA14B22M342T", ""},
        // One province only: the name is enough.
        {{"LONGARONE"}, "01/01/2020", "RSSMRA20A01M342O", ""},
        // The old code given for a day when the new one was in force, as choosing that
        // row in the window: the new code, and a word that it took the old one's place.
        {{"E672"}, "01/01/2020", "RSSMRA20A01M342O", kAvvisoE672 + "\n"},
    };
    for (const auto& c : casi) {
        std::vector<std::string> a = {"calcola", "ROSSI", "MARIO", "M", c.data};
        a.insert(a.end(), c.luogo.begin(), c.luogo.end());
        const Uscita u = Cmd(a);
        EXPECT_EQ(u.stato, 0) << c.data << " " << c.luogo[0];
        EXPECT_EQ(u.out, c.codice + "\n") << c.data << " " << c.luogo[0];
        EXPECT_EQ(u.err, c.err) << c.data << " " << c.luogo[0];
    }
}

TEST_F(VigoreCli, DateIgnoteOFileMancanteLascianoLaScelta) {
    Uscita u = Cmd({"calcola", "ROSSI", "MARIO", "M", "01/01/2020", "SAN ROCCO", "PV"});
    EXPECT_EQ(u.stato, 1);
    EXPECT_NE(u.err.find("SAN ROCCO (PV) corrisponde a pi"), std::string::npos) << u.err;
    u = Cmd({"calcola", "ROSSI", "MARIO", "M", "01/01/2020", "ROMA"});
    EXPECT_EQ(u.stato, 0);
    EXPECT_EQ(u.err, "");

    fs::remove(cartella_ / "nurvex.per");
    SigillaCartella(cartella_, 0);
    u = Cmd({"calcola", "ROSSI", "MARIO", "M", "01/01/2020", "LONGARONE", "BL"});
    EXPECT_EQ(u.stato, 1);
    EXPECT_NE(u.err.find("LONGARONE (BL) corrisponde a pi"), std::string::npos) << u.err;
    u = Cmd({"calcola", "ROSSI", "MARIO", "M", "01/01/2020", "CORIGLIANO CALABRO"});
    EXPECT_EQ(u.err, kNotaCorigliano + "\n");
    u = Cmd({"controlla", "RSSMRA20A01E672R"});
    EXPECT_EQ(u.out.find("Avviso"), std::string::npos) << u.out;
}

TEST_F(VigoreCli, AvvisoSuUnaRigaEStatoDiUnCodiceValido) {
    Uscita u = Cmd({"calcola", "ROSSI", "MARIO", "M", "01/01/2020", "CORIGLIANO CALABRO", "CS"});
    EXPECT_EQ(u.stato, 0);
    EXPECT_EQ(u.out, CalcolaCodice("ROSSI", "MARIO", "M403", "20", "01", "01", 0) + "\n");
    EXPECT_EQ(u.err, kAvvisoCorigliano + "\n");

    u = Cmd({"controlla", "RSSMRA20A01E672R", "RSSMRA70A01H501S"});
    EXPECT_EQ(u.stato, 0);
    const std::vector<std::string> righe = Righe(u.out);
    ASSERT_EQ(righe.size(), 15u) << u.out;
    EXPECT_EQ(righe[0], "RSSMRA20A01E672R: corretto");
    EXPECT_EQ(righe[6], "  Nota: " + kNotaLongarone);
    EXPECT_EQ(righe[7], "  Avviso: " + kAvvisoLongarone);
    EXPECT_EQ(righe[9], "RSSMRA70A01H501S: corretto");
    EXPECT_EQ(u.out.find("Avviso", u.out.find("RSSMRA70A01H501S")), std::string::npos);
}

TEST_F(VigoreCli, NeiLottiLAvvisoVaInNotaEMessaggio) {
    Uscita u = Cmd({"calcola", "--csv", "-"},
                   "cognome,nome,sesso,data,luogo,provincia\n"
                   "ROSSI,MARIO,M,01/01/2020,CORIGLIANO CALABRO,CS\n"
                   "ROSSI,MARIO,M,01/01/2020,LONGARONE,BL\n");
    EXPECT_EQ(u.stato, 0);
    EXPECT_EQ(Righe(u.out), (std::vector<std::string>{
                                "cognome,nome,sesso,data,luogo,provincia,codice,nota,errore",
                                "ROSSI,MARIO,M,01/01/2020,CORIGLIANO CALABRO,CS," +
                                    CalcolaCodice("ROSSI", "MARIO", "M403", "20", "01", "01", 0) +
                                    ",\"" + kAvvisoCorigliano + "\",",
                                "ROSSI,MARIO,M,01/01/2020,LONGARONE,BL,RSSMRA20A01M342O,,",
                            }));
    // Each row its own note and warning, from one row to the next and back.
    const std::string corigliano = CalcolaCodice("ROSSI", "MARIO", "D005", "20", "01", "01", 0);
    u = Cmd({"controlla", "--csv", "-"},
            "codice\nRSSMRA20A01E672R\n" + corigliano + "\nRSSMRA70A01H501S\nRSSMRA20A01E672R\n");
    EXPECT_EQ(u.stato, 0);
    const std::string longarone = "RSSMRA20A01E672R,corretto,RSS,MRA,01/01/2020,M,LONGARONE,BL,\"" +
                                  kNotaLongarone + " | " + kAvvisoLongarone + "\"";
    EXPECT_EQ(
        Righe(u.out),
        (std::vector<std::string>{
            "codice,esito,cognome,nome,data,sesso,luogo,provincia,messaggio",
            longarone,
            // Of 1920, when CORIGLIANO CALABRO was in force: its note alone.
            corigliano + ",corretto,RSS,MRA,01/01/1920,M,CORIGLIANO CALABRO,CS," + kNotaCorigliano,
            "RSSMRA70A01H501S,corretto,RSS,MRA,01/01/1970,M,ROMA,RM,",
            longarone,
        }));
}

// A two-digit year is the latest one with those digits not after today.
TEST_F(VigoreCli, AnnoADueCifreNonDopoOggi) {
    Archivio dati(cartella_, false);
    Calcolatore calcolatore(dati, DataOggi{2026, 12, 16});
    EsitoCalcolo esito;
    // "27" is 1927, not 2027: LONGARONE E672 was in force then.
    calcolatore.Calcola({"ROSSI", "MARIO", "M", "01/01/27", "LONGARONE", "BL"}, esito);
    EXPECT_EQ(esito.Codice, "RSSMRA27A01E672Y");
    EXPECT_EQ(esito.Avviso, "");
    // In 2012 "13" would have been 1913: before CORIGLIANO-ROSSANO existed.
    Calcolatore prima(dati, DataOggi{2012, 1, 1});
    prima.Calcola({"ROSSI", "MARIO", "M", "01/01/13", "CORIGLIANO-ROSSANO", "CS"}, esito);
    EXPECT_EQ(esito.Avviso,
              "Attenzione: alla data di nascita (01/01/1913) il luogo CORIGLIANO-ROSSANO (CS) non "
              "era in vigore. Era in vigore dal 31/03/2018.");
    // The next row of a batch, in force, keeps nothing of the warning before it.
    prima.Calcola({"ROSSI", "MARIO", "M", "01/01/1927", "LONGARONE", "BL"}, esito);
    EXPECT_EQ(esito.Codice, "RSSMRA27A01E672Y");
    EXPECT_EQ(esito.Avviso, "");
}

// The facts of the real data set, on the command line and in a batch: the code on
// standard output, the note and the warning on one line each on standard error, or
// in the nota column.
TEST(VigoreCliReale, FattiDelleDateDiValidita) {
    const fs::path programma(BREVANDO_CLI);
    if (!fs::exists(programma.parent_path() / "nurvex.per"))
        GTEST_SKIP() << "the data files are not built beside the program";
    const auto suUnaRiga = [](std::string_view testo) {
        std::string riga = Utf8DaWindows1252(testo);
        std::replace(riga.begin(), riga.end(), '\r', ' ');
        return riga;
    };
    std::string lotto = "cognome,nome,sesso,data,luogo,provincia\n";
    std::vector<std::string> attese = {
        "cognome,nome,sesso,data,luogo,provincia,codice,nota,errore"};
    for (const FattoVigore& f : kFattiVigore) {
        const std::string data(f.Data);
        const std::string codice = CalcolaCodice("ROSSI", "MARIO", f.Codice, data.substr(8, 2),
                                                 data.substr(3, 2), data.substr(0, 2), 0);
        std::vector<std::string> a = {"calcola", "ROSSI", "MARIO", "M", data};
        if (f.CodiceScelto.empty()) {
            a.emplace_back(f.Luogo);
            a.emplace_back(f.Provincia);
        } else {
            a.emplace_back(f.CodiceScelto);
        }
        const Uscita u = Esegui(programma, a);
        EXPECT_EQ(u.stato, 0) << f.Luogo << " " << f.Data << ": " << u.err;
        EXPECT_EQ(u.out, codice + "\n") << f.Luogo << " " << f.Data;
        std::string err;
        for (const std::string_view testo : {f.Nota, f.Avviso}) {
            if (!testo.empty())
                err += suUnaRiga(testo) + "\n";
        }
        EXPECT_EQ(u.err, err) << f.Luogo << " " << f.Data;

        const std::string luogo =
            Utf8DaWindows1252(f.CodiceScelto.empty() ? f.Luogo : f.CodiceScelto);
        const std::string provincia(f.CodiceScelto.empty() ? f.Provincia : "");
        const std::string riga = "ROSSI,MARIO,M," + data + "," + luogo + "," + provincia;
        lotto += riga + "\n";
        std::string nota = suUnaRiga(f.Nota);
        if (!f.Avviso.empty())
            nota += (nota.empty() ? "" : " | ") + suUnaRiga(f.Avviso);
        if (nota.find(',') != std::string::npos)
            nota = "\"" + nota + "\"";
        attese.push_back(riga + "," + codice + "," + nota + ",");
    }
    const Uscita u = Esegui(programma, {"calcola", "--csv", "-"}, lotto);
    EXPECT_EQ(u.stato, 0) << u.err;
    EXPECT_EQ(Righe(u.out), attese);

    // The code of a place suppressed then is correct, and its check says so.
    const std::string monserrato = CalcolaCodice("ROSSI", "MARIO", "F383", "60", "06", "01", 0);
    const Uscita c = Esegui(programma, {"controlla", monserrato});
    EXPECT_EQ(c.stato, 0);
    EXPECT_NE(c.out.find(": corretto\n"), std::string::npos) << c.out;
    EXPECT_NE(c.out.find("  Avviso: Attenzione: alla data di nascita (01/06/1960) il luogo "
                         "MONSERRATO (CA) non era in vigore. Era in vigore dal 19/03/1888 al "
                         "11/05/1928 e dal 10/12/1991. Alla data di nascita il luogo era parte di "
                         "CAGLIARI (CA), codice B354.\n"),
              std::string::npos)
        << c.out;
}

// The places by name and by code, grouped once, against the places taken one by one:
// every group whole and in file order, reached by text, by place and by the chains
// of the name lookup, codes of another shape included.
std::vector<int> Elenco(std::span<const int> numeri) {
    return {numeri.begin(), numeri.end()};
}

std::vector<int> Catena(int primo, const std::function<int(int)>& successivo) {
    std::vector<int> numeri;
    for (int n = primo; n != 0; n = successivo(n)) numeri.push_back(n);
    return numeri;
}

void VerificaGruppi(const Archivio& dati) {
    std::map<std::string, std::vector<int>, std::less<>> perNome, perCodice;
    for (int n = 1; n <= dati.NumLocalita(); ++n) {
        perNome[std::string(dati.Localita(n).Nome)].push_back(n);
        perCodice[std::string(dati.Localita(n).Codice)].push_back(n);
    }
    for (int n = 1; n <= dati.NumLocalita(); ++n) {
        const Luogo l = dati.Localita(n);
        const std::vector<int>& nome = perNome.find(l.Nome)->second;
        const std::vector<int>& codice = perCodice.find(l.Codice)->second;
        ASSERT_EQ(Elenco(dati.ConNome(l.Nome)), nome) << n;
        ASSERT_EQ(Elenco(dati.OmonimiDi(n)), nome) << n;
        ASSERT_EQ(Catena(dati.PrimoConNome(l.Nome), [&](int m) { return dati.Successivo(m); }),
                  nome)
            << n;
        ASSERT_EQ(Elenco(dati.ConCodice(l.Codice)), codice) << n;
        ASSERT_EQ(Elenco(dati.StessoCodiceDi(n)), codice) << n;
        ASSERT_EQ(Catena(dati.PrimoConCodice(l.Codice),
                         [&](int m) { return dati.SuccessivoConCodice(m); }),
                  dati.PrimoConCodice(l.Codice) == 0 ? std::vector<int>{} : codice)
            << n;
    }
    // Each name with one byte changed at every place, one byte short and one long:
    // found only when some place bears that very text.
    for (const auto& [nome, numeri] : perNome) {
        std::vector<std::string> vicini = {nome + "A"};
        if (!nome.empty())
            vicini.push_back(nome.substr(0, nome.size() - 1));
        for (std::size_t i = 0; i < nome.size(); ++i) {
            vicini.push_back(nome);
            vicini.back()[i] = static_cast<char>(nome[i] ^ 0x01);
        }
        for (const std::string& vicino : vicini) {
            const auto trovato = perNome.find(vicino);
            ASSERT_EQ(dati.PrimoConNome(vicino), trovato == perNome.end() ? 0 : trovato->second[0])
                << vicino;
        }
    }
    for (const std::string_view assente : {"", "NESSUNO", "LONGARONE ", "Z999", "A00"}) {
        EXPECT_EQ(Elenco(dati.ConNome(assente)), std::vector<int>{}) << assente;
        EXPECT_EQ(dati.PrimoConNome(assente), 0) << assente;
        EXPECT_EQ(Elenco(dati.ConCodice(assente)), std::vector<int>{}) << assente;
    }
}

TEST(GruppiDiLuoghi, PerNomeEPerCodice) {
    const CartellaProva prova;
    const fs::path& cartella = prova.Percorso();
    // Names and codes repeated apart from each other in file order; codes of a shape
    // the table of codes cannot hold.
    ScriviArchivio(cartella,
                   {{"ALFA", "AA", "A001"},
                    {"ALFA", "BB", "X1"},
                    {"BETA", "AA", "A001"},
                    {"ALFA", "AA", "a001"},
                    {"GAMMA", "CC", "X1"},
                    {"BETA", "CC", "Z99"},
                    {"ALFA", "CC", "A001"}},
                   {}, {});
    {
        Archivio dati(cartella, false);
        EXPECT_EQ(Elenco(dati.ConCodice("X1")), (std::vector<int>{2, 5}));
        EXPECT_EQ(dati.PrimoConCodice("X1"), 0);
        VerificaGruppi(dati);
    }
    const fs::path reali = fs::path(BREVANDO_CLI).parent_path();
    if (fs::exists(reali / "nurvex.loc"))
        VerificaGruppi(Archivio(reali, false));
}

// Each place as held in memory against the place archive's own reading of it: the
// texts, with length bytes above a field's capacity read as the capacity, and the
// dates, which the archive has for the first places only.
void VerificaLuoghi(const fs::path& cartella) {
    const Archivio dati(cartella, false);
    ArchivioLuoghi archivio(cartella);
    archivio.ApriLocalita();
    ASSERT_EQ(dati.NumLocalita(), archivio.NumLocalita());
    for (int n = 1; n <= dati.NumLocalita(); ++n) {
        const Luogo l = dati.Localita(n);
        const TLocalita r = archivio.LeggiLocalita(n);
        ASSERT_EQ(l.Nome, r.Nome) << n;
        ASSERT_EQ(l.Provincia, r.Provincia) << n;
        ASSERT_EQ(l.Codice, r.Codice) << n;
        ASSERT_EQ(l.Variazione, r.Variazione) << n;
        ASSERT_EQ(l.NumVariazione, r.NumVariazione) << n;
        const std::span<const TPeriodo> p = archivio.Periodi(n);
        ASSERT_TRUE(std::ranges::equal(dati.Periodi(n), p)) << n;
        ASSERT_EQ(dati.Vigore(n, 19500101), VigoreIl(p, 19500101)) << n;
    }
    EXPECT_TRUE(dati.Periodi(dati.NumLocalita() + 1).empty());
}

TEST(LuoghiTenuti, ComeLiLeggeLArchivio) {
    const CartellaProva prova;
    const fs::path& cartella = prova.Percorso();
    // Full fields, whose length bytes are then raised above their capacities; dates
    // for two places of three.
    ScriviArchivio(cartella,
                   {{"ALFA", "AA", "A001", "A", 1},
                    {std::string(35, 'B'), "BB", "B002", "S", -3},
                    {"GAMMA", "C", "C03", "", 0}},
                   {{"GAMMA", "C"}}, {});
    ScriviPeriodi(cartella / "nurvex.per", {{19000101, 20001231}, {0, TPeriodo::kInVigore}});
    {
        std::fstream f(cartella / "nurvex.loc", std::ios::in | std::ios::out | std::ios::binary);
        for (const int posto : {0, 36, 39, 44}) {
            f.seekp(static_cast<std::streamoff>(TLocalita::Dimensione + posto));
            f.put(static_cast<char>(0xC8));
        }
    }
    SigillaCartella(cartella, 0);
    VerificaLuoghi(cartella);
    EXPECT_EQ(Archivio(cartella, false).Localita(2).Nome, std::string(35, 'B'));
    const fs::path reali = fs::path(BREVANDO_CLI).parent_path();
    if (fs::exists(reali / "nurvex.loc"))
        VerificaLuoghi(reali);
}

// A place's texts and its province's name are known by where they lie, never by
// what they say: a copy, a piece, or the name of one place with the abbreviation
// of another is not the database's own. The check keeps them so, with no copy, and
// each check shows its own place.
TEST(LuoghiTenuti, TestiRiconosciutiDoveStanno) {
    const CartellaProva prova;
    const fs::path& cartella = prova.Percorso();
    ScriviArchivio(cartella,
                   {{"ALFA", "AA", "A001"},
                    {"ALFA", "AA", "A002"},
                    {"BETA", "BB", "B003"},
                    {"GAMMA", "", "C004"}},
                   {}, {{"AA", "ALFEA"}, {"BB", "BETICA"}});
    {
        Archivio dati(cartella, true);
        for (int n = 1; n <= dati.NumLocalita(); ++n) {
            const Luogo l = dati.Localita(n);
            EXPECT_EQ(dati.LuogoDeiTesti(l.Nome, l.Provincia), n);
            const std::string copia(l.Nome);
            EXPECT_EQ(dati.LuogoDeiTesti(copia, l.Provincia), 0) << n;
            EXPECT_EQ(dati.LuogoDeiTesti(l.Nome.substr(1), l.Provincia), 0) << n;
            EXPECT_EQ(dati.LuogoDeiTesti(l.Nome.substr(0, 3), l.Provincia), 0) << n;
            EXPECT_EQ(dati.LuogoDeiTesti(l.Provincia, l.Provincia), 0) << n;
        }
        // The same texts in another record.
        EXPECT_EQ(dati.LuogoDeiTesti(dati.Localita(1).Nome, dati.Localita(2).Provincia), 0);
        EXPECT_EQ(dati.LuogoDeiTesti({}, {}), 0);

        const std::string_view alfea = *dati.CercaProvincia("AA");
        EXPECT_TRUE(dati.ProvinciaTenuta(alfea));
        EXPECT_FALSE(dati.ProvinciaTenuta(std::string(alfea)));
        EXPECT_FALSE(dati.ProvinciaTenuta(alfea.substr(1)));
        EXPECT_FALSE(dati.ProvinciaTenuta(alfea.substr(0, 3)));
        // Only the name given last: any other is copied, never taken for its own.
        const std::string_view betica = *dati.CercaProvincia("BB");
        EXPECT_TRUE(dati.ProvinciaTenuta(betica));
        EXPECT_FALSE(dati.ProvinciaTenuta(alfea));
        EXPECT_EQ(dati.CercaProvincia("ZZ"), std::nullopt);
        EXPECT_FALSE(dati.ProvinciaTenuta(betica));
        EXPECT_FALSE(dati.ProvinciaTenuta("ALFEA"));

        Verificatore verificatore(dati, DataOggi{2026, 12, 16});
        EsitoControllo esito;
        const auto controlla = [&](std::string_view luogo) {
            const std::string codice = CalcolaCodice("ROSSI", "MARIO", luogo, "70", "01", "01", 0);
            verificatore.Controlla(codice, esito);
            return esito.Corretto;
        };
        ASSERT_TRUE(controlla("B003"));
        EXPECT_EQ(esito.Luogo, "BETA");
        EXPECT_EQ(esito.Provincia, "BB");
        EXPECT_EQ(esito.NomeProvincia, "BETICA");
        ASSERT_TRUE(controlla("A002"));
        EXPECT_EQ(esito.Luogo, "ALFA");
        EXPECT_EQ(esito.Provincia, "AA");
        EXPECT_EQ(esito.NomeProvincia, "ALFEA");
        EXPECT_EQ(esito.Luogo.data(), dati.Localita(2).Nome.data());
        ASSERT_TRUE(controlla("C004"));
        EXPECT_EQ(esito.Luogo, "GAMMA");
        EXPECT_EQ(esito.Provincia, "");
        EXPECT_EQ(esito.NomeProvincia, "");
        EXPECT_FALSE(controlla("Z999"));
        EXPECT_FALSE(esito.LuogoMostrato);
        EXPECT_EQ(esito.NomeProvincia, "");
    }
}

// The code files' answers, kept once found, are theirs each time the check asks them
// (always four characters), for codes found, codes that are not there and codes of
// another shape than a capital and three digits.
TEST(CodiciTenuti, ComeLiTrovaLArchivio) {
    const CartellaProva prova;
    const fs::path& cartella = prova.Percorso();
    ScriviArchivio(cartella,
                   {{"ALFA", "AA", "A001"},
                    {"BETA", "BB", "A001"},
                    {"GAMMA", "CC", "Z999"},
                    {"DELTA", "DD", "X1Y2"}},
                   {}, {});
    {
        Archivio dati(cartella, true);
        auto archivio =
            std::get<std::unique_ptr<ArchivioCodici>>(ArchivioCodici::ApriCodici(cartella));
        for (int volta = 0; volta < 3; ++volta) {
            for (const std::string_view codice : {"A001", "Z999", "X1Y2", "A002", "B001", "x1y2"})
                EXPECT_EQ(dati.CercaCodice(codice), archivio->CercaCodice(codice)) << codice;
        }
        EXPECT_EQ(dati.CercaCodice("A001"), 1);
    }
}

}  // namespace
