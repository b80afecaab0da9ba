#include "printing/SuperficieStampante.h"

#include <QFont>
#include <QPageLayout>
#include <QPen>
#include <QPicture>
#include <QPrinter>
#include <QWidget>

#include "printing/FoglioDati.h"

namespace brevando::stampa {

SuperficieStampante::SuperficieStampante(QPrinter& stampante) : stampante_(stampante) {}

// A job still open here would leave the printer half-way: end it.
SuperficieStampante::~SuperficieStampante() {
    if (pittore_.isActive()) {
        pittore_.end();
    }
}

bool SuperficieStampante::Orizzontale() const {
    return stampante_.pageLayout().orientation() == QPageLayout::Landscape;
}

// The paint device of a printer is its printable area.
QSize SuperficieStampante::Pagina() const {
    return {stampante_.width(), stampante_.height()};
}

int SuperficieStampante::RisoluzioneX() const {
    return stampante_.logicalDpiX();
}
int SuperficieStampante::RisoluzioneY() const {
    return stampante_.logicalDpiY();
}

void SuperficieStampante::Titolo(const QString& titolo) {
    stampante_.setDocName(titolo);
}

bool SuperficieStampante::Inizia() {
    return pittore_.begin(&stampante_);
}

void SuperficieStampante::Termina() {
    pittore_.end();
}

void SuperficieStampante::Interrompi() {
    stampante_.abort();
    if (pittore_.isActive()) {
        pittore_.end();
    }
}

QFont CaratterePagina(const QString& nome, bool grassetto, int punti, int risoluzioneY) {
    QFont carattere(nome);
    carattere.setBold(grassetto);
    carattere.setPixelSize(AltezzaCarattere(punti, risoluzioneY));
    return carattere;
}

void SuperficieStampante::Carattere(const QString& nome, bool grassetto, int punti) {
    pittore_.setFont(CaratterePagina(nome, grassetto, punti, RisoluzioneY()));
}

int SuperficieStampante::Larghezza(const QString& testo) const {
    return pittore_.fontMetrics().horizontalAdvance(testo);
}

// QPainter places text on its baseline; the cell's top is one ascent above it.
void SuperficieStampante::Testo(QPoint punto, const QString& testo) {
    pittore_.drawText(punto.x(), punto.y() + pittore_.fontMetrics().ascent(), testo);
}

// A rule is filled as the row (or column) of device pixels between its two ends: a
// stroked line of width 1 reaches a PDF as a hairline a tenth of a pixel thick,
// pale grey in a viewer and faint on paper.
void SuperficieStampante::Linea(QPoint da, QPoint a) {
    pittore_.fillRect(QRect(da, a).normalized(), Qt::black);
}

// The form's widgets paint themselves with the printer's painter, scaled from the
// form's design pixels to the rectangle: text stays text, shapes stay shapes.
void SuperficieStampante::Modulo(const QRect& dove, QWidget& modulo) {
    // Rendered straight onto a printer, Qt would paint the widgets into a picture of
    // pixels: recorded as drawing commands first, they reach the printer as such.
    QPicture comandi;
    modulo.render(&comandi, QPoint(), QRegion(),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
    // Played back, the commands are scaled from the recording's resolution to the
    // printer's: that scale is part of the one from design pixels to the rectangle.
    const double sx = static_cast<double>(dove.width()) / modulo.width() * comandi.logicalDpiX() /
                      stampante_.logicalDpiX();
    const double sy = static_cast<double>(dove.height()) / modulo.height() * comandi.logicalDpiY() /
                      stampante_.logicalDpiY();
    pittore_.save();
    pittore_.translate(dove.topLeft());
    pittore_.scale(sx, sy);
    pittore_.drawPicture(0, 0, comandi);
    pittore_.restore();
}

}  // namespace brevando::stampa
