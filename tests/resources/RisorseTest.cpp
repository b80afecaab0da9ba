#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <cstdlib>

#include "Disegno.h"
#include "resources/Risorse.h"

using namespace brevando::risorse;

namespace {

// Counts the pixels of the picture that are close to the given colour.
int PixelSimili(const QImage& immagine, QColor colore, int tolleranza = 24) {
    int conta = 0;
    for (int y = 0; y < immagine.height(); ++y) {
        for (int x = 0; x < immagine.width(); ++x) {
            const QColor c = immagine.pixelColor(x, y);
            if (std::abs(c.red() - colore.red()) < tolleranza &&
                std::abs(c.green() - colore.green()) < tolleranza &&
                std::abs(c.blue() - colore.blue()) < tolleranza) {
                ++conta;
            }
        }
    }
    return conta;
}

struct CasoEmblema {
    const char* nome;
    QImage (*crea)();
    QColor tratto;
    QColor fondo;
    QColor assente;
};
// ctest and failure reports name the case, not its bytes.
void PrintTo(const CasoEmblema& caso, std::ostream* os) {
    *os << caso.nome;
}

class EmblemaTest : public ::testing::TestWithParam<CasoEmblema> {};

TEST_P(EmblemaTest, MisuraEColoriDellaCoppia) {
    const CasoEmblema& caso = GetParam();
    const QImage emblema = caso.crea();
    ASSERT_FALSE(emblema.isNull());
    EXPECT_EQ(emblema.size(), QSize(60, 66));
    EXPECT_FALSE(emblema.hasAlphaChannel());

    const int area = 60 * 66;
    const int fondo = PixelSimili(emblema, caso.fondo);
    const int tratto = PixelSimili(emblema, caso.tratto);
    // Mostly ground, with a real drawing on it: lines cover a fair share.
    EXPECT_GT(fondo, area / 3);
    EXPECT_GT(tratto, area / 20);
    EXPECT_LT(tratto, fondo);
    // The other pair's ground colour never shows (blends along the lines may come near it).
    EXPECT_EQ(PixelSimili(emblema, caso.assente, 3), 0);
    // The corners are plain ground; the star's centre is line colour.
    EXPECT_EQ(emblema.pixelColor(0, 0), caso.fondo);
    EXPECT_EQ(emblema.pixelColor(59, 0), caso.fondo);
    EXPECT_EQ(emblema.pixelColor(30, 31), caso.tratto);
}

INSTANTIATE_TEST_SUITE_P(
    Coppie, EmblemaTest,
    ::testing::Values(CasoEmblema{"Bianco", &EmblemaBianco, QColor(255, 255, 255),
                                  QColor(0, 128, 0), QColor(192, 192, 192)},
                      CasoEmblema{"Verde", &EmblemaVerde, QColor(0, 128, 0), QColor(192, 192, 192),
                                  QColor(255, 255, 255)}),
    [](const ::testing::TestParamInfo<CasoEmblema>& caso) { return std::string(caso.param.nome); });

TEST(IconeTest, IconaProgrammaInPiuMisure) {
    const QIcon icona = IconaProgramma();
    const QList<QSize> misure = icona.availableSizes();
    for (int lato : {16, 32, 48, 256}) {
        EXPECT_TRUE(misure.contains(QSize(lato, lato))) << lato;
        const QImage immagine = icona.pixmap(QSize(lato, lato)).toImage();
        EXPECT_EQ(immagine.size(), QSize(lato, lato));
        // The card's green shows in the middle of the icon.
        EXPECT_GT(PixelSimili(immagine, QColor(0, 128, 0)), lato * lato / 10) << lato;
    }
}

// The pixels the program carries are those of the drawings, to the last bit.
TEST(IconeTest, FigureUgualiAiDisegni) {
    EXPECT_EQ(EmblemaBianco(), DisegnaEmblema("#FFFFFF", "#008000"));
    EXPECT_EQ(EmblemaVerde(), DisegnaEmblema("#008000", "#C0C0C0"));
    const struct {
        QIcon icona;
        const char* svg;
        int lato;
    } casi[] = {{IconaProgramma(), "icona.svg", 22},
                {IconaProgramma(), "icona.svg", 256},
                {GlifoCalcola(), "glifo_calcola.svg", 16},
                {GlifoAltroCodice(), "glifo_altro_codice.svg", 20},
                {GlifoOk(), "glifo_ok.svg", 32}};
    for (const auto& c : casi) {
        const QImage carico = c.icona.pixmap(QSize(c.lato, c.lato)).toImage();
        EXPECT_EQ(carico.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  DisegnaIcona(QString::fromLatin1(c.svg), c.lato))
            << c.svg << " " << c.lato;
    }
}

TEST(IconeTest, GlifiDeiPulsantiDisegnati) {
    struct Glifo {
        const char* nome;
        QIcon icona;
    };
    for (const Glifo& glifo : {Glifo{"Calcola", GlifoCalcola()},
                               Glifo{"AltroCodice", GlifoAltroCodice()}, Glifo{"Ok", GlifoOk()}}) {
        ASSERT_FALSE(glifo.icona.isNull()) << glifo.nome;
        EXPECT_TRUE(glifo.icona.availableSizes().contains(QSize(16, 16))) << glifo.nome;
        const QImage immagine =
            glifo.icona.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
        int coperti = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                if (qAlpha(immagine.pixel(x, y)) > 128)
                    ++coperti;
            }
        }
        // A glyph is a shape on a transparent ground: neither empty nor a full square.
        EXPECT_GT(coperti, 16) << glifo.nome;
        EXPECT_LT(coperti, 16 * 16) << glifo.nome;
    }
}

// The help file as the program's help window reads it: HTML in UTF-8.
class GuidaTest : public ::testing::Test {
protected:
    void SetUp() override {
        QFile file(QStringLiteral(BREVANDO_GUIDA));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << BREVANDO_GUIDA;
        sorgente = QString::fromUtf8(file.readAll());
        documento.setHtml(sorgente);
    }
    // Anchor names that the rich-text engine attached to the text.
    QSet<QString> Ancore() const {
        QSet<QString> nomi;
        for (QTextBlock blocco = documento.begin(); blocco.isValid(); blocco = blocco.next()) {
            for (auto it = blocco.begin(); !it.atEnd(); ++it) {
                for (const QString& nome : it.fragment().charFormat().anchorNames()) {
                    nomi.insert(nome);
                }
            }
        }
        return nomi;
    }
    QString sorgente;
    QTextDocument documento;
};

TEST_F(GuidaTest, OgniVoceDellIndicePortaAUnaSezione) {
    const QSet<QString> ancore = Ancore();
    const QRegularExpression collegamento(QStringLiteral("href=\"#([a-z]+)\""));
    int collegamenti = 0;
    for (const auto& trovato : collegamento.globalMatch(sorgente)) {
        ++collegamenti;
        EXPECT_TRUE(ancore.contains(trovato.captured(1))) << trovato.captured(1).toStdString();
    }
    EXPECT_GE(collegamenti, 12);
    for (const char* sezione : {"calcolo", "luogo", "elenco", "controllo", "messaggi", "omocodici",
                                "stampa", "appunti", "dati"}) {
        EXPECT_TRUE(ancore.contains(QString::fromLatin1(sezione))) << sezione;
    }
}

TEST_F(GuidaTest, TestoInItalianoConLaFonteDeiDati) {
    const QString testo = documento.toPlainText();
    EXPECT_EQ(documento.metaInformation(QTextDocument::DocumentTitle), "Brevando - Guida");
    for (const char* frase :
         {"Dati: ANPR - Ministero dell'Interno (CC BY 4.0)", "Fonte: ISTAT (CC BY)",
          "codice-fiscale-js (CC BY-SA 4.0)", "Calcolare un codice fiscale",
          "Controllo Codice Fiscale", "Il Cognome contiene caratteri non ammessi !",
          "La Data di Nascita \u00E8 errata !", "Manca il Codice Fiscale da controllare !",
          "Pagina gi\u00F9", "barra di scorrimento", "Stampa tesserino",
          "Copia il Codice Fiscale negli appunti", "L per 0, M per 1"}) {
        EXPECT_TRUE(testo.contains(QString::fromUtf8(frase))) << frase;
    }
    // Every entity was understood: no raw markup leaks into the text.
    EXPECT_FALSE(testo.contains(QLatin1Char('&')));
    EXPECT_FALSE(testo.contains(QLatin1Char('<')));
}

}  // namespace

int main(int argc, char** argv) {
    // Also when the test list is read with no display: these tests draw offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
