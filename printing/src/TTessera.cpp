#include "printing/TTessera.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include "resources/Risorse.h"

namespace brevando::stampa {

using namespace brevando::risorse;

namespace {

const QColor Verde(0, 128, 0);
const QColor Bianco(Qt::white);
const QColor Nero(Qt::black);

// The card's fonts have sizes in pixels. Liberation Sans stands in for the
// classic "MS Sans Serif", its narrow cut for the compact "Small Fonts".
QFont Carattere(const char* famiglia, int pixel, bool grassetto) {
    QFont carattere(QString::fromLatin1(famiglia));
    carattere.setPixelSize(pixel);
    carattere.setBold(grassetto);
    return carattere;
}
QFont CarattereTitoli() {
    return Carattere("Liberation Sans", 8, false);
}
QFont CarattereVoci() {
    return Carattere("Liberation Sans Narrow", 7, true);
}
QFont CarattereValori() {
    return Carattere("Liberation Sans", 11, false);
}
QFont CarattereCodice() {
    return Carattere("Liberation Sans", 19, true);
}

// A filled shape with a one-pixel outline. Rounded corners are quarter-ellipses
// as wide and high as a quarter of the shorter side, in whole pixels.
class Forma : public QWidget {
public:
    Forma(QWidget* genitore, const QRect& posto, QColor riempimento, QColor bordo, bool arrotondata)
        : QWidget(genitore), riempimento_(riempimento), bordo_(bordo), arrotondata_(arrotondata) {
        setGeometry(posto);
    }
    // The part of the shape that a later sibling covers whole (in the parent's
    // coordinates) is left unpainted. At a printer's scale the edges of both fall
    // between device pixels, and paint under the sibling's edge would show through
    // it as a hairline.
    void Coperta(const QRect& parte) { coperta_ = parte.translated(-pos()); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter pittore(this);
        if (!coperta_.isEmpty())
            pittore.setClipRegion(QRegion(rect()).subtracted(coperta_));
        pittore.setRenderHint(QPainter::Antialiasing);
        pittore.setPen(QPen(bordo_, 1));
        pittore.setBrush(riempimento_);
        const QRectF contorno = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (arrotondata_) {
            // The corner ellipse is a quarter of the shorter side across: half that is its radius.
            const double raggio = (qMin(width(), height()) / 4) / 2.0;
            pittore.drawRoundedRect(contorno, raggio, raggio);
        } else {
            pittore.drawRect(contorno);
        }
    }

private:
    QColor riempimento_;
    QColor bordo_;
    bool arrotondata_;
    QRect coperta_;
};

// The emblem whole at its natural 60 x 66 size; drawn as a vector picture, so a
// printer draws it at its own resolution.
class Emblema : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter pittore(this);
        DisegnaEmblemaBianco(pittore);
    }
};

// A value wider than its element is written whole in a smaller size: the largest, in
// whole pixels, that fits with a pixel to spare (a printer's finer metrics may widen
// the text a little).
void AdattaAlPosto(QLabel& valore, QFont carattere) {
    const qreal posto = valore.width() - 1;
    for (int pixel = carattere.pixelSize(); pixel > 1; --pixel) {
        carattere.setPixelSize(pixel);
        if (QFontMetricsF(carattere).horizontalAdvance(valore.text()) <= posto)
            break;
    }
    valore.setFont(carattere);
}

// A text element: fixed size, left and top aligned, opaque in its colour.
QLabel* Scritta(QWidget* genitore, const char* nome, const QRect& posto, const QString& testo,
                QColor colore, QColor sfondo, const QFont& carattere, bool aCapo) {
    auto* scritta = new QLabel(testo, genitore);
    scritta->setObjectName(QString::fromLatin1(nome));
    scritta->setGeometry(posto);
    scritta->setFont(carattere);
    scritta->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scritta->setWordWrap(aCapo);
    scritta->setMargin(0);
    scritta->setIndent(0);
    scritta->setTextFormat(Qt::PlainText);
    QPalette tavolozza = scritta->palette();
    tavolozza.setColor(QPalette::Window, sfondo);
    tavolozza.setColor(QPalette::WindowText, colore);
    scritta->setPalette(tavolozza);
    scritta->setAutoFillBackground(true);
    return scritta;
}

QLabel* Voce(QWidget* genitore, const char* nome, const QRect& posto, const char* testo) {
    return Scritta(genitore, nome, posto, QString::fromLatin1(testo), Verde, Bianco,
                   CarattereVoci(), true);
}

QLabel* Valore(QWidget* genitore, const char* nome, const QRect& posto) {
    return Scritta(genitore, nome, posto, QString(), Nero, Bianco, CarattereValori(), false);
}

}  // namespace

// Children are painted in the order they are made, later ones over earlier ones.
TTessera::TTessera(QWidget* proprietario)
    : QWidget(proprietario, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Tessera"));
    setWindowTitle(QStringLiteral("Tessera"));
    setFixedSize(332, 211);
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::Window, Bianco);
    setPalette(tavolozza);
    setAutoFillBackground(true);

    (new Forma(this, {0, 0, 332, 211}, Bianco, Nero, true))->setObjectName("Shape1");
    auto* corpo = new Forma(this, {6, 6, 320, 193}, Verde, Verde, true);
    corpo->setObjectName("Shape3");
    auto* parteBassa = new Forma(this, {6, 90, 320, 109}, Bianco, Bianco, false);
    parteBassa->setObjectName("Shape2");
    corpo->Coperta(parteBassa->geometry());

    Scritta(this, "Label1", {77, 12, 67, 24}, QStringLiteral("REPUBBLICA ITALIANA"), Bianco, Verde,
            CarattereTitoli(), true);
    Scritta(this, "Label2", {77, 45, 61, 38}, QStringLiteral("MINISTERO DELLE FINANZE"), Bianco,
            Verde, CarattereTitoli(), true);
    Voce(this, "Label3", {6, 102, 37, 19}, "CODICE FISCALE");
    Voce(this, "Label4", {6, 128, 43, 11}, "COGNOME");
    Voce(this, "Label5", {6, 146, 31, 11}, "NOME");
    Voce(this, "Label6", {6, 159, 43, 22}, "LUOGO DI NASCITA");
    Voce(this, "Label7", {6, 182, 49, 11}, "PROVINCIA");
    QLabel* dataNascita = Voce(this, "Label8", {142, 182, 0, 0}, "DATA DI NASCITA");
    dataNascita->setWordWrap(false);
    dataNascita->adjustSize();  // the one element sized to its text
    Voce(this, "Label9", {240, 146, 31, 11}, "SESSO");

    TCOG = Valore(this, "TCOG", {60, 126, 221, 15});
    TNOM = Valore(this, "TNOM", {60, 144, 169, 15});
    TLUONAS = Valore(this, "TLUONAS", {60, 162, 261, 15});
    TPV = Valore(this, "TPV", {60, 180, 25, 15});
    TDATNAS = Valore(this, "TDATNAS", {225, 180, 73, 12});
    TSESSO = Valore(this, "TSESSO", {278, 144, 13, 15});

    // The 60 x 66 emblem whole, at its natural size: it ends before the titles on its
    // right and above the white lower part.
    auto* emblema = new Emblema(this);
    emblema->setObjectName(QStringLiteral("Image1"));
    emblema->setGeometry(12, 15, 60, 66);

    TCODICE = Valore(this, "TCODICE", {60, 99, 261, 22});
    TCODICE->setFont(CarattereCodice());
}

void TTessera::Riempi(const DatiStampa& dati) {
    TCODICE->setText(dati.Codice);
    TCOG->setText(dati.Cognome);
    TNOM->setText(dati.Nome);
    TSESSO->setText(dati.Sesso);
    TLUONAS->setText(dati.Luogo);
    TPV->setText(dati.Sigla);
    TDATNAS->setText(DataStampata(dati));
    AdattaAlPosto(*TCODICE, CarattereCodice());
    for (QLabel* valore : {TCOG, TNOM, TSESSO, TLUONAS, TPV, TDATNAS})
        AdattaAlPosto(*valore, CarattereValori());
}

void TTessera::MostraAlCentro() {
    if (const QScreen* schermo = screen()) {
        move(schermo->availableGeometry().center() - rect().center());
    }
    show();
}

QImage TTessera::Immagine() {
    return grab().toImage();
}

}  // namespace brevando::stampa
