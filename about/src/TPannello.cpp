#include "about/TPannello.h"

#include <QMouseEvent>
#include <QPainter>

namespace brevando::informazioni {

namespace {
// The classic three-dimensional edge colours.
const QColor kOmbra(128, 128, 128);
const QColor kLuce(255, 255, 255);
}  // namespace

TPannello::TPannello(QWidget* parent, QColor colore, Smusso smusso)
    : QWidget(parent), colore_(colore), smusso_(smusso) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPannello::ImpostaTesto(const QString& testo) {
    if (testo == testo_)
        return;
    testo_ = testo;
    // The caption is what the panel reads as (the status strip of the About box).
    setAccessibleName(testo);
    update();
}

void TPannello::ImpostaColoreTesto(QColor colore) {
    coloreTesto_ = colore;
    update();
}

void TPannello::DisegnaFondo(QPainter& pittore) const {
    pittore.fillRect(rect(), colore_);
}

// One pixel: a lowered edge is dark at the top and left and light at the
// bottom and right; a raised one the other way round.
void TPannello::DisegnaSmusso(QPainter& pittore) const {
    if (smusso_ == Smusso::Nessuno || width() <= 0 || height() <= 0)
        return;
    const QColor altoSinistra = smusso_ == Smusso::Incassato ? kOmbra : kLuce;
    const QColor bassoDestra = smusso_ == Smusso::Incassato ? kLuce : kOmbra;
    const int destra = width() - 1;
    const int basso = height() - 1;
    pittore.setPen(altoSinistra);
    pittore.drawLine(0, 0, destra, 0);
    pittore.drawLine(0, 0, 0, basso);
    pittore.setPen(bassoDestra);
    pittore.drawLine(0, basso, destra, basso);
    pittore.drawLine(destra, 0, destra, basso);
}

void TPannello::paintEvent(QPaintEvent*) {
    QPainter pittore(this);
    DisegnaFondo(pittore);
    if (!testo_.isEmpty()) {
        pittore.setFont(font());
        pittore.setPen(coloreTesto_);
        pittore.drawText(rect(), Qt::AlignCenter, testo_);
    }
    DisegnaSmusso(pittore);
}

void TPannello::mousePressEvent(QMouseEvent* evento) {
    premuto_ = evento->button() == Qt::LeftButton;
    evento->accept();
}

// A click is a left press and release over the panel, as a button counts it.
void TPannello::mouseReleaseEvent(QMouseEvent* evento) {
    const bool cliccato = premuto_ && evento->button() == Qt::LeftButton &&
                          rect().contains(evento->position().toPoint());
    premuto_ = false;
    evento->accept();
    if (cliccato)
        emit Cliccato();
}

}  // namespace brevando::informazioni
