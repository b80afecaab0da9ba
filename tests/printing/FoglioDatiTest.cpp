/*
 * Runs DisegnaDatiAnagrafici on a SuperficieFinta of a given pixel size, dpi and orientation, then
 * compares the texts, lines and job calls the fake recorded with values worked out by hand. A
 * parameterized suite checks where the heading, the seven label and value rows, and the two rules
 * land on six pages. The smaller tests pin down the pieces that placement rests on: scale
 * rounding, font sizes and heights, the province value, the printed date, shrinking of over-long
 * values, and how a refused or failing job ends.
 */
#include "printing/FoglioDati.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "SuperficieFinta.h"

using namespace brevando::stampa;

namespace {

DatiStampa Persona() {
    // The date has a two-digit year, so the sheet is expected to show it as 01/02/2003 (see
    // TestiAttesi).
    return {"ROSSI", "MARIO", "M", "ROMA", "RM", "ROMA", "01/02/03", "RSSMRA03B01H501U", 2026};
}

// Heading, labels and values are all expected in this one font.
const QString Times = QStringLiteral("Times New Roman");

// Where the sheet should land on one page, worked out by hand.
struct Foglio {
    // Gives the generated test its name and is what PrintTo writes.
    const char* nome;
    // Page size in pixels, handed with dpi and orientation to SuperficieFinta.
    QSize pagina;
    int dpi;
    bool orizzontale;
    // Top-left of the heading; it may be negative, as in RigheADueTermini where y is -5.
    QPoint intestazione;
    // Point sizes of the heading and of the rows; 14 and 12 unless the horizontal factor is above
    // 1.
    int puntiTitolo;
    int puntiRighe;
    // Labels all start at one x and values at another; each row shares its top from alti.
    int xEtichette;
    int xValori;
    std::array<int, 7> alti;  // tops of the seven rows
    // Both rules run from xInizioRegole to xFineRegole, one at each of the two heights.
    int xInizioRegole;
    int xFineRegole;
    int yRegolaAlta;
    int yRegolaBassa;
    int puntiCodice = 0;  // 0: the rows' size
};
// ctest and failure reports name the case, not its bytes.
void PrintTo(const Foglio& caso, std::ostream* os) {
    *os << caso.nome;
}

// Expected order is heading, the seven labels, then the seven values, so index 8 to 14 are values:
// 11 is the place and 12 the province, as the later tests rely on.
std::vector<Scritto> TestiAttesi(const Foglio& f, const DatiStampa& d) {
    const std::array<QString, 7> etichette{"Cognome :",
                                           "Nome :",
                                           "Sesso :",
                                           "Luogo di nascita :",
                                           "Provincia di nascita :",
                                           "Data di nascita :",
                                           "Codice fiscale :"};
    const std::array<QString, 7> valori{
        d.Cognome,    d.Nome,  d.Sesso, d.Luogo, d.Sigla + "  -  " + d.NomeProvincia,
        "01/02/2003", d.Codice};
    std::vector<Scritto> testi{
        {f.intestazione, "Calcolo Codice Fiscale", Times, true, f.puntiTitolo}};
    for (int i = 0; i < 7; ++i) {
        testi.push_back({{f.xEtichette, f.alti[i]}, etichette[i], Times, false, f.puntiRighe});
    }
    for (int i = 0; i < 7; ++i) {
        // Only the code row may take its own size, and only when the case sets puntiCodice.
        const bool codice = i == 6 && f.puntiCodice != 0;
        testi.push_back({{f.xValori, f.alti[i]},
                         valori[i],
                         Times,
                         true,
                         codice ? f.puntiCodice : f.puntiRighe});
    }
    return testi;
}

class FoglioSuPagina : public testing::TestWithParam<Foglio> {};

TEST_P(FoglioSuPagina, TestiERegoleAlPostoGiusto) {
    const Foglio& f = GetParam();
    SuperficieFinta pagina(f.pagina, f.dpi, f.orizzontale);
    // The page must be begun once, ended once and never interrupted, besides getting its title.
    DisegnaDatiAnagrafici(Persona(), pagina);

    EXPECT_EQ(pagina.titolo, "Stampa Dati Anagrafici");
    EXPECT_EQ(pagina.inizi, 1);
    EXPECT_EQ(pagina.fini, 1);
    EXPECT_EQ(pagina.interruzioni, 0);
    EXPECT_EQ(pagina.testi, TestiAttesi(f, Persona()));
    // Two horizontal rules with the same x span, one above and one below the rows.
    const std::vector<Tratto> regole{
        {{f.xInizioRegole, f.yRegolaAlta}, {f.xFineRegole, f.yRegolaAlta}},
        {{f.xInizioRegole, f.yRegolaBassa}, {f.xFineRegole, f.yRegolaBassa}}};
    EXPECT_EQ(pagina.linee, regole);
}

// 300 dpi: one unit per pixel, heading height 58, row height 50.
// 600 dpi: two pixels per unit, same point sizes, heights 117 and 100.
// Landscape: the reference page turns too, so a page of 3357 x 2331 pixels
// gets the sheet at the same size and place as the portrait one.
// 1166 x 1679 at 150 dpi: Sx is about 2, so 28 and 24 points.
// 700 x 1000 at 100 dpi: Y(350) + Y(240) = 104 + 71, one pixel above Y(590) = 176.
INSTANTIATE_TEST_SUITE_P(Esempi, FoglioSuPagina,
                         testing::Values(Foglio{"Verticale300",
                                                {2331, 3357},
                                                300,
                                                false,
                                                {200, 142},
                                                14,
                                                12,
                                                200,
                                                800,
                                                {340, 440, 540, 640, 740, 840, 940},
                                                200,
                                                1500,
                                                250,
                                                1100},
                                         Foglio{"Verticale600",
                                                {4662, 6714},
                                                600,
                                                false,
                                                {400, 283},
                                                14,
                                                12,
                                                400,
                                                1600,
                                                {680, 880, 1080, 1280, 1480, 1680, 1880},
                                                400,
                                                3000,
                                                500,
                                                2200},
                                         Foglio{"Orizzontale300",
                                                {3357, 2331},
                                                300,
                                                true,
                                                {200, 142},
                                                14,
                                                12,
                                                200,
                                                800,
                                                {340, 440, 540, 640, 740, 840, 940},
                                                200,
                                                1500,
                                                250,
                                                1100},
                                         Foglio{"Orizzontale600",
                                                {6714, 4662},
                                                600,
                                                true,
                                                {400, 283},
                                                14,
                                                12,
                                                400,
                                                1600,
                                                {680, 880, 1080, 1280, 1480, 1680, 1880},
                                                400,
                                                3000,
                                                500,
                                                2200},
                                         Foglio{"ScalaDoppia",
                                                {1166, 1679},
                                                150,
                                                false,
                                                {100, 42},
                                                28,
                                                24,
                                                100,
                                                400,
                                                {145, 195, 245, 295, 345, 395, 445},
                                                100,
                                                750,
                                                125,
                                                550},
                                         Foglio{"RigheADueTermini",
                                                {700, 1000},
                                                100,
                                                false,
                                                {60, -5},
                                                47,
                                                40,
                                                60,
                                                240,
                                                {60, 90, 119, 149, 179, 209, 239},
                                                60,
                                                450,
                                                74,
                                                328,
                                                // At 40 points the code would run past
                                                // this narrow page's right edge.
                                                33}),
                         [](const testing::TestParamInfo<Foglio>& caso) {
                             // The case name becomes the test's name suffix.
                             return caso.param.nome;
                         });

// X and Y divide a reference coordinate by the factor and send exact halves to the even neighbour:
// 5 / 2 = 2.5 gives 2, 7 / 2 = 3.5 gives 4.
TEST(ScalaFoglio, MezziAlPariPiuVicino) {
    const ScalaFoglio scala{2.0, 2.0};
    EXPECT_EQ(scala.X(3), 2);   // 1.5
    EXPECT_EQ(scala.X(5), 2);   // 2.5
    EXPECT_EQ(scala.X(7), 4);   // 3.5
    EXPECT_EQ(scala.Y(9), 4);   // 4.5
    EXPECT_EQ(scala.Y(11), 6);  // 5.5
}

// Factors are the reference sheet, 2331 x 3357, over the page's pixels; in landscape the reference
// turns to 3357 x 2331, so Sx becomes 3357 / 4000.
TEST(ScalaFoglio, FattoriDallOrientamento) {
    const ScalaFoglio verticale = ScalaFoglio::DaPagina(false, {4000, 5000});
    EXPECT_DOUBLE_EQ(verticale.Sx, 2331.0 / 4000);
    EXPECT_DOUBLE_EQ(verticale.Sy, 3357.0 / 5000);
    const ScalaFoglio orizzontale = ScalaFoglio::DaPagina(true, {4000, 5000});
    EXPECT_DOUBLE_EQ(orizzontale.Sx, 3357.0 / 4000);
    EXPECT_DOUBLE_EQ(orizzontale.Sy, 2331.0 / 5000);
}

// Up to Sx 1 the sizes stay 14 and 12; above it they grow, to 15 and 13 at 2331 / 2200, about
// 1.06, and to 28 and 24 at 2.
TEST(Caratteri, GrandezzeCresconoSoloConScalaAlmenoUno) {
    struct Caso {
        double sx;
        int titolo;
        int righe;
    };
    for (const Caso& c : {Caso{0.5, 14, 12}, Caso{0.9, 14, 12}, Caso{1.0, 14, 12},
                          Caso{2331.0 / 2200, 15, 13}, Caso{2.0, 28, 24}}) {
        EXPECT_EQ(PuntiIntestazione(c.sx), c.titolo) << "Sx " << c.sx;
        EXPECT_EQ(PuntiRighe(c.sx), c.righe) << "Sx " << c.sx;
    }
}

// Height follows points over 72 times the vertical dpi: 14 / 72 * 300 is 58.3, so 58; 14 at 600 is
// 116.7, so 117.
TEST(Caratteri, AltezzaDallaRisoluzioneVerticale) {
    EXPECT_EQ(AltezzaCarattere(14, 300), 58);
    EXPECT_EQ(AltezzaCarattere(12, 300), 50);
    EXPECT_EQ(AltezzaCarattere(14, 600), 117);
    EXPECT_EQ(AltezzaCarattere(12, 600), 100);
    EXPECT_EQ(AltezzaCarattere(28, 150), 58);
}

TEST(Provincia, SeparatoreAncheSenzaNome) {
    DatiStampa dati = Persona();
    // The separator is kept even with an empty name, so the text ends in two spaces.
    EXPECT_EQ(ValoreProvincia(dati), "RM  -  ROMA");
    dati.NomeProvincia.clear();
    EXPECT_EQ(ValoreProvincia(dati), "RM  -  ");

    SuperficieFinta pagina({2331, 3357}, 300);
    DisegnaDatiAnagrafici(dati, pagina);
    // Fifteen texts: the heading, seven labels and seven values.
    ASSERT_EQ(pagina.testi.size(), 15u);
    EXPECT_EQ(pagina.testi[12].testo, "RM  -  ");
    // The empty name moves nothing: the value keeps its column and the fifth row's top at 300 dpi.
    EXPECT_EQ(pagina.testi[12].punto, QPoint(800, 740));
}

// The year with four digits, whether the date field gave two or four; two are placed
// in the century of the current year, as the date field places them.
TEST(DataStampata, AnnoSempreDiQuattroCifre) {
    // With current year 2026, "27" gives 1927 because 2027 would be later; "26" stays in 2026,
    // four digits pass unchanged, "-" separators are kept and an empty date stays empty.
    const struct {
        const char* data;
        int anno;
        const char* stampata;
    } casi[] = {
        {"01/02/03", 2026, "01/02/2003"},   {"31/12/26", 2026, "31/12/2026"},
        {"01/01/27", 2026, "01/01/1927"},   {"01/01/99", 2100, "01/01/2099"},
        {"15-03-85", 2026, "15-03-1985"},   {"15/03/1985", 2026, "15/03/1985"},
        {"15/03/1920", 2026, "15/03/1920"}, {"", 2026, ""},
    };
    for (const auto& c : casi) {
        DatiStampa dati;
        dati.Data = QString::fromLatin1(c.data);
        dati.AnnoCorrente = c.anno;
        EXPECT_EQ(DataStampata(dati), QString::fromLatin1(c.stampata)) << c.data;
    }
}

// A value that would run past the page's edge is written whole, smaller; the others
// keep the rows' size.
TEST(ValoriLunghi, InteriInUnaMisuraMinore) {
    // The page grows with the dpi, 4662 x 6714 at 600, so the reference grid is the same at both
    // resolutions.
    for (const int dpi : {300, 600}) {
        DatiStampa dati = Persona();
        // Forty W make the place too wide for the value column at 12 points.
        dati.Luogo = QStringLiteral("CASTELVECCHIO DI SANTA MARIA MAGGIORE ") + QString(40, 'W');
        SuperficieFinta pagina(QSize(2331, 3357) * dpi / 300, dpi);
        DisegnaDatiAnagrafici(dati, pagina);
        ASSERT_EQ(pagina.testi.size(), 15u);
        const Scritto& luogo = pagina.testi[11];
        EXPECT_EQ(luogo.testo, dati.Luogo);
        EXPECT_LT(luogo.punti, 12);
        EXPECT_GT(luogo.punti, 4);
        // A second surface measures the text at the chosen size and one point more: the first fits
        // within the page width, the second does not, so the size is the largest that fits.
        SuperficieFinta misura(pagina.Pagina(), dpi);
        misura.Carattere(luogo.carattere, true, luogo.punti);
        EXPECT_LE(luogo.punto.x() + misura.Larghezza(luogo.testo), pagina.Pagina().width());
        misura.Carattere(luogo.carattere, true, luogo.punti + 1);
        EXPECT_GT(luogo.punto.x() + misura.Larghezza(luogo.testo), pagina.Pagina().width());
        // The other six values keep 12 points.
        for (const int i : {8, 9, 10, 12, 13, 14}) EXPECT_EQ(pagina.testi[i].punti, 12) << i;
    }
}

// A surface that refuses the job gets no text or line, and no end or interruption of the page.
TEST(LavoroFoglio, RifiutatoNonDisegnaNulla) {
    SuperficieFinta pagina({2331, 3357}, 300);
    pagina.rifiutaLavoro = true;
    DisegnaDatiAnagrafici(Persona(), pagina);
    EXPECT_TRUE(pagina.testi.empty());
    EXPECT_TRUE(pagina.linee.empty());
    EXPECT_EQ(pagina.fini, 0);
    EXPECT_EQ(pagina.interruzioni, 0);
}

TEST(LavoroFoglio, GuastoAMetaChiudeIlLavoro) {
    SuperficieFinta pagina({2331, 3357}, 300);
    // The fake fails partway through the texts; DisegnaDatiAnagrafici then throws GuastoStampante
    // after interrupting the job once, and never ends it.
    pagina.guastoAlTesto = 5;
    EXPECT_THROW(DisegnaDatiAnagrafici(Persona(), pagina), GuastoStampante);
    EXPECT_EQ(pagina.inizi, 1);
    EXPECT_EQ(pagina.interruzioni, 1);
    EXPECT_EQ(pagina.fini, 0);
}

}  // namespace
