#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "SuperficieFinta.h"
#include "printing/StampaTessera.h"
#include "printing/TTessera.h"

using namespace brevando::stampa;

namespace {

DatiStampa Persona() {
    return {"ROSSI", "MARIO", "M", "ROMA", "RM", "ROMA", "01/02/03", "RSSMRA03B01H501U", 2026};
}

int CarteAperte() {
    int carte = 0;
    for (QWidget* finestra : QApplication::topLevelWidgets()) {
        carte += qobject_cast<TTessera*>(finestra) != nullptr;
    }
    return carte;
}

TTessera* CartaVisibile() {
    for (QWidget* finestra : QApplication::topLevelWidgets()) {
        auto* carta = qobject_cast<TTessera*>(finestra);
        if (carta != nullptr && carta->isVisible()) {
            return carta;
        }
    }
    return nullptr;
}

bool Verde(QRgb c) {
    return qRed(c) < 40 && qGreen(c) > 100 && qGreen(c) < 160 && qBlue(c) < 40;
}
bool Bianco(QRgb c) {
    return qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240;
}
bool Scuro(QRgb c) {
    return qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100;
}

class TesseraSuStampante : public testing::TestWithParam<int> {};

// Whatever the printer's resolution, the card keeps its 332/96 x 211/96 inches,
// within half a device pixel, from the top-left corner of the printable area.
TEST_P(TesseraSuStampante, MisuraVeraInAltoASinistra) {
    const int dpi = GetParam();
    SuperficieFinta pagina({8 * dpi, 11 * dpi}, dpi);
    DisegnaTesserino(Persona(), pagina, nullptr);

    EXPECT_EQ(pagina.titolo, "Stampa Tesserino");
    EXPECT_EQ(pagina.inizi, 1);
    EXPECT_EQ(pagina.fini, 1);
    ASSERT_EQ(pagina.immagini.size(), 1u);
    const QRect dove = pagina.immagini[0].dove;
    EXPECT_EQ(dove.topLeft(), QPoint(0, 0));
    EXPECT_NEAR(static_cast<double>(dove.width()) / dpi, 332.0 / 96, 0.5 / dpi);
    EXPECT_NEAR(static_cast<double>(dove.height()) / dpi, 211.0 / 96, 0.5 / dpi);
    EXPECT_EQ(pagina.immagini[0].immagine.deviceIndependentSize(), QSizeF(332, 211));
    EXPECT_EQ(CarteAperte(), 0);
}

INSTANTIATE_TEST_SUITE_P(Risoluzioni, TesseraSuStampante, testing::Values(300, 600));

// The card is drawn from its design pixels, 96 to the inch, whatever the screen;
// each direction follows the printer's own resolution.
TEST(DimensioneStampata, DaiPixelDiProgettoAllaRisoluzioneDellaStampante) {
    EXPECT_EQ(DimensioneStampata(QSize(332, 211), 600, 600), QSize(2075, 1319));
    EXPECT_EQ(DimensioneStampata(QSize(332, 211), 600, 300), QSize(2075, 659));
}

TEST(StampaTesserino, CartaVisibileERiempitaMentreStampa) {
    SuperficieFinta pagina({2400, 3300}, 300);
    bool vista = false;
    pagina.mentreDisegnaImmagine = [&] {
        const TTessera* carta = CartaVisibile();
        ASSERT_NE(carta, nullptr);
        vista = true;
        EXPECT_EQ(carta->TCODICE->text(), "RSSMRA03B01H501U");
        EXPECT_EQ(carta->windowTitle(), "Tessera");
    };
    DisegnaTesserino(Persona(), pagina, nullptr);
    EXPECT_TRUE(vista);
    EXPECT_EQ(CarteAperte(), 0);
}

TEST(StampaTesserino, CartaDellaFinestraLiberataAncheConGuasto) {
    QWidget finestra;
    SuperficieFinta pagina({2400, 3300}, 300);
    pagina.guastoAllImmagine = true;
    pagina.mentreDisegnaImmagine = [&] { EXPECT_EQ(finestra.findChildren<TTessera*>().size(), 1); };
    EXPECT_THROW(DisegnaTesserino(Persona(), pagina, &finestra), GuastoStampante);
    EXPECT_EQ(pagina.interruzioni, 1);
    EXPECT_EQ(pagina.fini, 0);
    EXPECT_TRUE(finestra.findChildren<TTessera*>().empty());
    EXPECT_EQ(CarteAperte(), 0);
}

TEST(StampaTesserino, LavoroRifiutatoLiberaLaCarta) {
    SuperficieFinta pagina({2400, 3300}, 300);
    pagina.rifiutaLavoro = true;
    DisegnaTesserino(Persona(), pagina, nullptr);
    EXPECT_TRUE(pagina.immagini.empty());
    EXPECT_EQ(pagina.fini + pagina.interruzioni, 0);
    EXPECT_EQ(CarteAperte(), 0);
}

TEST(TTessera, RiempitaDaiDatiProvinciaSoloSigla) {
    TTessera carta;
    for (QLabel* valore : {carta.TCODICE, carta.TCOG, carta.TNOM, carta.TSESSO, carta.TLUONAS,
                           carta.TPV, carta.TDATNAS}) {
        EXPECT_TRUE(valore->text().isEmpty()) << valore->objectName().toStdString();
    }
    carta.Riempi(Persona());
    EXPECT_EQ(carta.TCODICE->text(), "RSSMRA03B01H501U");
    EXPECT_EQ(carta.TCOG->text(), "ROSSI");
    EXPECT_EQ(carta.TNOM->text(), "MARIO");
    EXPECT_EQ(carta.TSESSO->text(), "M");
    EXPECT_EQ(carta.TLUONAS->text(), "ROMA");
    EXPECT_EQ(carta.TPV->text(), "RM");
    EXPECT_EQ(carta.TDATNAS->text(), "01/02/2003");
}

// At a printer's scale the sides of the green body fall between device pixels. The
// white lower part lies over the body there, and must hide it whole: no green hairline
// may show along its sides.
TEST(TTessera, NessunFiloVerdeAiLatiDellaParteBassa) {
    TTessera carta;
    carta.Riempi(Persona());
    const double scala = 300.0 / 96;
    QImage img((QSizeF(332, 211) * scala).toSize(), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter pittore(&img);
        pittore.scale(scala, scala);
        carta.render(&pittore);
    }
    // Rows of the lower part without text; on the left up to the labels, on the right
    // from past the values to the card's edge.
    for (const int y : {100, 124, 170}) {
        const int riga = static_cast<int>(y * scala);
        std::vector<int> tinte;
        for (int x = static_cast<int>(2 * scala); x < static_cast<int>(6 * scala); ++x) {
            if (!Bianco(img.pixel(x, riga)))
                tinte.push_back(x);
        }
        for (int x = static_cast<int>(310 * scala); x < static_cast<int>(330 * scala); ++x) {
            if (!Bianco(img.pixel(x, riga)))
                tinte.push_back(x);
        }
        EXPECT_EQ(tinte, std::vector<int>{}) << "row " << riga;
    }
}

// The picture: white card edge with rounded corners, green body with the
// white emblem, white lower part.
TEST(TTessera, AspettoDellaCarta) {
    TTessera carta;
    carta.Riempi(Persona());
    const QImage img = carta.Immagine().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(img.size(), QSize(332, 211));
    EXPECT_TRUE(Bianco(img.pixel(1, 1)));   // outside the rounded corner
    EXPECT_TRUE(Scuro(img.pixel(166, 0)));  // the card's edge
    EXPECT_TRUE(Scuro(img.pixel(0, 105)));
    EXPECT_TRUE(Bianco(img.pixel(10, 10)));    // outside the body's rounded corner
    EXPECT_TRUE(Verde(img.pixel(200, 40)));    // body
    EXPECT_TRUE(Verde(img.pixel(8, 88)));      // body, just above the lower part
    EXPECT_TRUE(Bianco(img.pixel(300, 130)));  // lower part
    EXPECT_TRUE(Bianco(img.pixel(166, 205)));  // between lower part and edge

    int bianchi = 0;
    int verdi = 0;
    for (int y = 15; y < 76; ++y) {
        for (int x = 12; x < 70; ++x) {
            bianchi += Bianco(img.pixel(x, y));
            verdi += Verde(img.pixel(x, y));
        }
    }
    EXPECT_GT(bianchi, 100) << "emblem lines";
    EXPECT_GT(verdi, 100) << "emblem ground";

    int scuriCodice = 0;
    for (int y = 99; y < 121; ++y) {
        for (int x = 60; x < 321; ++x) {
            scuriCodice += Scuro(img.pixel(x, y));
        }
    }
    EXPECT_GT(scuriCodice, 200) << "the code is drawn";
}

// Values wider than their elements are written whole in a smaller size, on one line;
// the others keep the values' size, also on a card filled twice.
TEST(TTessera, ValoriLunghiInteriInUnaMisuraMinore) {
    TTessera carta;
    DatiStampa dati = Persona();
    dati.Cognome = QString(30, QLatin1Char('W'));
    dati.Nome = QString(30, QLatin1Char('M'));
    dati.Luogo = QString(35, QLatin1Char('W'));
    dati.Sigla.clear();
    dati.Data = QStringLiteral("15/03/1985");
    carta.Riempi(dati);
    for (QLabel* valore : {carta.TCOG, carta.TNOM, carta.TLUONAS}) {
        const std::string nome = valore->objectName().toStdString();
        EXPECT_LT(valore->font().pixelSize(), 11) << nome;
        EXPECT_GT(valore->font().pixelSize(), 4) << nome;
        EXPECT_LT(QFontMetricsF(valore->font()).horizontalAdvance(valore->text()), valore->width())
            << nome;
        QFont maggiore = valore->font();
        maggiore.setPixelSize(maggiore.pixelSize() + 1);
        EXPECT_GT(QFontMetricsF(maggiore).horizontalAdvance(valore->text()), valore->width() - 1)
            << nome;
    }
    EXPECT_EQ(carta.TDATNAS->text(), dati.Data);
    EXPECT_EQ(carta.TDATNAS->font().pixelSize(), 11);
    EXPECT_EQ(carta.TCODICE->font().pixelSize(), 19);

    // The place's last letter ends inside its element; nothing wraps below it.
    const QImage img = carta.Immagine().convertToFormat(QImage::Format_RGB32);
    int ultimoScuro = 0;
    for (int y = 162; y < 177; ++y) {
        for (int x = 60; x < 326; ++x) {
            if (Scuro(img.pixel(x, y)))
                ultimoScuro = std::max(ultimoScuro, x);
        }
    }
    EXPECT_GT(ultimoScuro, 60 + 261 * 3 / 4);
    EXPECT_LT(ultimoScuro, 60 + 261);
    for (int x = 60; x < 140; ++x) {
        EXPECT_TRUE(Bianco(img.pixel(x, 178))) << x;
        EXPECT_TRUE(Bianco(img.pixel(x, 185))) << x;
    }

    // Names that fit keep the size, after a card filled with longer ones too.
    dati.Nome = QStringLiteral("ANNA MARIA GIUSEPPINA");
    dati.Luogo = QStringLiteral("CASTELVECCHIO DI SANTA MARIA MAGGIO");
    carta.Riempi(dati);
    EXPECT_EQ(carta.TNOM->text(), dati.Nome);
    EXPECT_EQ(carta.TNOM->font().pixelSize(), 11);
    EXPECT_EQ(carta.TLUONAS->font().pixelSize(), 11);
}

// The emblem is drawn whole: its lowest lines (the ribbon under the wreath) lie below
// where a 58 x 61 box would end, and its rightmost (the olive branch) beyond. Only the
// emblem's lines there are lighter than the green body.
TEST(TTessera, EmblemaIntero) {
    TTessera carta;
    carta.Riempi(Persona());
    const QImage img = carta.Immagine().convertToFormat(QImage::Format_RGB32);
    auto chiari = [&](const QRect& parte) {
        int n = 0;
        for (int y = parte.top(); y <= parte.bottom(); ++y) {
            for (int x = parte.left(); x <= parte.right(); ++x) n += !Verde(img.pixel(x, y));
        }
        return n;
    };
    EXPECT_GT(chiari({12, 76, 60, 5}), 20) << "below a 61-pixel box";
    EXPECT_GT(chiari({70, 15, 2, 66}), 2) << "right of a 58-pixel box";
}

}  // namespace
