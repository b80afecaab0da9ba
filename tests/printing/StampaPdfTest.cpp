// Both commands through a real QPrinter writing a PDF file, read back with
// the poppler tools.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "printing/FoglioDati.h"
#include "printing/Stampa.h"
#include "printing/TTessera.h"

using namespace brevando::stampa;

namespace {

DatiStampa Persona() {
    return {"ROSSI", "MARIO", "M", "ROMA", "RM", "ROMA", "01/02/03", "RSSMRA03B01H501U", 2026};
}

// Stands for the user choosing "print to a PDF file", or cancelling.
class DialogoFinto : public DialogoStampa {
public:
    DialogoFinto(QString file, bool conferma) : file_(std::move(file)), conferma_(conferma) {}
    bool Esegui(QPrinter& stampante, QWidget*) override {
        ++chiamate;
        titolo = stampante.docName();
        if (risoluzione > 0)
            stampante.setResolution(risoluzione);
        stampante.setOutputFormat(QPrinter::PdfFormat);
        stampante.setOutputFileName(file_);
        margini = stampante.pageLayout().paintRect(QPageLayout::Point).topLeft();
        pagina = QSize(stampante.width(), stampante.height());
        dpi = stampante.logicalDpiY();
        return conferma_;
    }
    int risoluzione = 0;  // the printer's own when 0
    int chiamate = 0;
    QString titolo;  // what the dialog would propose as the PDF file's name
    // The chosen page: printable area's corner in points, its size in pixels.
    QPointF margini;
    QSize pagina;
    int dpi = 0;

private:
    QString file_;
    bool conferma_;
};

QString Esegui(const QString& programma, const QStringList& argomenti) {
    QProcess processo;
    processo.start(programma, argomenti);
    if (!processo.waitForFinished(30000) || processo.exitCode() != 0) {
        ADD_FAILURE() << programma.toStdString()
                      << " failed: " << processo.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(processo.readAllStandardOutput());
}

// A word's box in points, as pdftotext -bbox finds it.
QRectF Parola(const QString& bbox, const QString& parola) {
    const QRegularExpression riga(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">)re" +
        QRegularExpression::escape(parola) + "</word>");
    const auto trovato = riga.match(bbox);
    if (!trovato.hasMatch()) {
        ADD_FAILURE() << "no word " << parola.toStdString();
        return {};
    }
    return QRectF(QPointF(trovato.captured(1).toDouble(), trovato.captured(2).toDouble()),
                  QPointF(trovato.captured(3).toDouble(), trovato.captured(4).toDouble()));
}

int Pagine(const QString& info) {
    const auto trovato = QRegularExpression(R"(Pages:\s+(\d+))").match(info);
    return trovato.hasMatch() ? trovato.captured(1).toInt() : -1;
}

class StampaPdf : public testing::Test {
protected:
    // BREVANDO_PDF_DIR keeps the files for a look (pdftoppm); a temporary folder otherwise.
    QString Percorso(const QString& nome) const {
        const QString cartella = qEnvironmentVariable("BREVANDO_PDF_DIR", temporanea_.path());
        return QDir(cartella).filePath(nome);
    }
    QTemporaryDir temporanea_;
};

TEST_F(StampaPdf, FoglioDatiUnaPaginaConTuttiITesti) {
    const QString file = Percorso("foglio.pdf");
    DialogoFinto dialogo(file, true);
    StampaDatiAnagrafici(Persona(), dialogo, nullptr);
    EXPECT_EQ(dialogo.titolo, "Stampa Dati Anagrafici");
    ASSERT_TRUE(QFileInfo::exists(file));

    const QString info = Esegui("pdfinfo", {file});
    EXPECT_EQ(Pagine(info), 1);
    EXPECT_TRUE(info.contains(QRegularExpression(R"(Title:\s+Stampa Dati Anagrafici)")))
        << info.toStdString();

    const QString testo = Esegui("pdftotext", {"-layout", file, "-"});
    for (const char* atteso :
         {"Calcolo Codice Fiscale", "Cognome :", "Nome :", "Sesso :", "Luogo di nascita :",
          "Provincia di nascita :", "Data di nascita :", "Codice fiscale :", "ROSSI", "MARIO",
          "01/02/2003", "RSSMRA03B01H501U"}) {
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n"
                                                               << testo.toStdString();
    }
    EXPECT_TRUE(testo.contains(QRegularExpression(R"(RM\s+-\s+ROMA)"))) << testo.toStdString();
}

// On the real printer each text's cell starts at its point, and the heading and
// the rows keep their 14 : 12 sizes.
TEST_F(StampaPdf, FoglioDatiTestiAlloroPosto) {
    const QString file = Percorso("foglio-posizioni.pdf");
    DialogoFinto dialogo(file, true);
    StampaDatiAnagrafici(Persona(), dialogo, nullptr);
    const QString bbox = Esegui("pdftotext", {"-bbox", file, "-"});

    const ScalaFoglio scala = ScalaFoglio::DaPagina(false, dialogo.pagina);
    ASSERT_LT(scala.Sx, 1.0);
    const double punto = 72.0 / dialogo.dpi;
    auto inPunti = [&](int x, int y) { return dialogo.margini + QPointF(x * punto, y * punto); };
    const int hT = AltezzaCarattere(14, dialogo.dpi);
    const int hL = AltezzaCarattere(12, dialogo.dpi);
    struct Caso {
        const char* parola;
        QPointF angolo;
    };
    for (const Caso& c :
         {Caso{"Calcolo", inPunti(scala.X(200), scala.Y(200) - hT)},
          Caso{"Cognome", inPunti(scala.X(200), scala.Y(350) + scala.Y(40) - hL)},
          Caso{"ROSSI", inPunti(scala.X(800), scala.Y(350) + scala.Y(40) - hL)},
          Caso{"RSSMRA03B01H501U", inPunti(scala.X(800), scala.Y(350) + scala.Y(640) - hL)}}) {
        const QRectF box = Parola(bbox, c.parola);
        EXPECT_NEAR(box.left(), c.angolo.x(), 1.0) << c.parola;
        EXPECT_NEAR(box.top(), c.angolo.y(), 0.5) << c.parola;
    }
    EXPECT_NEAR(Parola(bbox, "Calcolo").height() / Parola(bbox, "Cognome").height(), 14.0 / 12,
                0.02);
}

// The page rendered by pdftoppm, or the part of it from (x, y) on, w x h pixels.
QImage Pagina(const QString& file, int dpi, QRect parte = {}) {
    QStringList argomenti{"-r", QString::number(dpi), "-gray", "-png", "-singlefile"};
    if (!parte.isNull()) {
        argomenti << "-x" << QString::number(parte.x()) << "-y" << QString::number(parte.y())
                  << "-W" << QString::number(parte.width()) << "-H"
                  << QString::number(parte.height());
    }
    const QString base = file + QStringLiteral("-%1").arg(dpi);
    Esegui("pdftoppm", argomenti << file << base);
    return QImage(base + ".png").convertToFormat(QImage::Format_Grayscale8);
}

// Both rules are one device pixel thick and solid black, on a fine and on a coarse
// printer: rendered at the printer's resolution, the middle of each rule is exactly
// one row of black pixels.
class RigheDelFoglio : public StampaPdf, public testing::WithParamInterface<int> {};

TEST_P(RigheDelFoglio, UnPixelDiStampantePieno) {
    const QString file = Percorso(QStringLiteral("foglio-%1.pdf").arg(GetParam()));
    DialogoFinto dialogo(file, true);
    dialogo.risoluzione = GetParam();
    StampaDatiAnagrafici(Persona(), dialogo, nullptr);
    ASSERT_EQ(dialogo.dpi, GetParam());

    const ScalaFoglio scala = ScalaFoglio::DaPagina(false, dialogo.pagina);
    const QPoint margine = (dialogo.margini * dialogo.dpi / 72.0).toPoint();
    for (const int y : {250, 1100}) {
        // A band 21 rows high around the rule, in the middle of its length.
        const QPoint centro = margine + QPoint(scala.X(850), scala.Y(y));
        const QImage banda =
            Pagina(file, dialogo.dpi, QRect(centro - QPoint(5, 10), QSize(11, 21)));
        ASSERT_EQ(banda.size(), QSize(11, 21));
        int righeScure = 0;
        int piuScura = 255;
        for (int r = 0; r < banda.height(); ++r) {
            const int valore = qGray(banda.pixel(5, r));
            righeScure += valore < 128;
            piuScura = std::min(piuScura, valore);
        }
        EXPECT_EQ(righeScure, 1) << "rule at " << y;
        EXPECT_LT(piuScura, 32) << "rule at " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Risoluzioni, RigheDelFoglio, testing::Values(300, 1200));

// The card is drawn at the printer's resolution: its texts are text in the PDF, no
// picture stands in for it, and it keeps its true size in the top-left corner.
TEST_F(StampaPdf, TesserinoDisegnatoComeTestoEFormeAllaMisuraVera) {
    const QString file = Percorso("tessera.pdf");
    DialogoFinto dialogo(file, true);
    StampaTesserino(Persona(), dialogo, nullptr);
    EXPECT_EQ(dialogo.titolo, "Stampa Tesserino");
    ASSERT_TRUE(QFileInfo::exists(file));

    EXPECT_EQ(Pagine(Esegui("pdfinfo", {file})), 1);
    const QString testo = Esegui("pdftotext", {"-layout", file, "-"});
    for (const char* atteso :
         {"RSSMRA03B01H501U", "REPUBBLICA", "COGNOME", "ROSSI", "01/02/2003"}) {
        EXPECT_TRUE(testo.contains(QString::fromLatin1(atteso))) << atteso << "\n"
                                                                 << testo.toStdString();
    }
    const QStringList immagini =
        Esegui("pdfimages", {"-list", file}).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(immagini.size(), 2) << "only the listing's two heading lines";

    // 332 x 211 pixels at 96 per inch: rendered at 96 per inch, the card's outline
    // covers that many pixels from the printable area's corner.
    const QImage pagina = Pagina(file, 96);
    QRect carta;
    for (int y = 0; y < pagina.height(); ++y) {
        for (int x = 0; x < pagina.width(); ++x) {
            if (qGray(pagina.pixel(x, y)) < 250)
                carta |= QRect(x, y, 1, 1);
        }
    }
    const QPointF angolo = dialogo.margini * 96 / 72.0;
    EXPECT_NEAR(carta.left(), angolo.x(), 1.0);
    EXPECT_NEAR(carta.top(), angolo.y(), 1.0);
    EXPECT_NEAR(carta.width(), 332, 1);
    EXPECT_NEAR(carta.height(), 211, 1);
    for (QWidget* finestra : QApplication::topLevelWidgets()) {
        EXPECT_EQ(qobject_cast<TTessera*>(finestra), nullptr);
    }
}

// Cancelling the dialog: no file, and no card ever shown.
TEST_F(StampaPdf, AnnullareNonStampaNulla) {
    struct Spia : QObject {
        int carte = 0;
        bool eventFilter(QObject* oggetto, QEvent* evento) override {
            carte += evento->type() == QEvent::Show && qobject_cast<TTessera*>(oggetto) != nullptr;
            return false;
        }
    } spia;
    qApp->installEventFilter(&spia);

    const QString foglio = Percorso("annullato-foglio.pdf");
    DialogoFinto dialogoFoglio(foglio, false);
    StampaDatiAnagrafici(Persona(), dialogoFoglio, nullptr);
    const QString tessera = Percorso("annullato-tessera.pdf");
    DialogoFinto dialogoTessera(tessera, false);
    StampaTesserino(Persona(), dialogoTessera, nullptr);

    qApp->removeEventFilter(&spia);
    EXPECT_EQ(dialogoFoglio.chiamate, 1);
    EXPECT_EQ(dialogoTessera.chiamate, 1);
    EXPECT_FALSE(QFileInfo::exists(foglio));
    EXPECT_FALSE(QFileInfo::exists(tessera));
    EXPECT_EQ(spia.carte, 0);
}

}  // namespace
