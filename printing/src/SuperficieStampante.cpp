#include "printing/SuperficieStampante.h"

#include <QFont>
#include <QPageLayout>
#include <QPen>
#include <QPrinter>

#include "printing/FoglioDati.h"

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

// The em height in device pixels is the font's point size at the vertical
// resolution, so the text is as tall as the layout expects on any printer.
void SuperficieStampante::Carattere(const QString& nome, bool grassetto, int punti) {
    QFont carattere(nome);
    carattere.setBold(grassetto);
    carattere.setPixelSize(AltezzaCarattere(punti, RisoluzioneY()));
    pittore_.setFont(carattere);
}

// QPainter places text on its baseline; the cell's top is one ascent above it.
void SuperficieStampante::Testo(QPoint punto, const QString& testo) {
    pittore_.drawText(punto.x(), punto.y() + pittore_.fontMetrics().ascent(), testo);
}

void SuperficieStampante::Linea(QPoint da, QPoint a) {
    pittore_.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    pittore_.drawLine(da, a);
}

// The card's small letters would blur under lossy compression (PDF output).
void SuperficieStampante::Immagine(const QRect& dove, const QImage& immagine) {
    pittore_.setRenderHint(QPainter::LosslessImageRendering);
    pittore_.drawImage(dove, immagine);
}
