/*
 * Reads the project's SVG drawings and paints them into images for the build-time generator. Both
 * public functions go through LeggiSvg and then Disegna. DisegnaEmblema recolours the emblem's
 * text before painting, and DisegnaIcona paints a square icon on a clear ground.
 */
#include "Disegno.h"

#include <QByteArray>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace brevando::risorse {

namespace {

// Colours of the emblem's source drawing, which the asked-for pair replaces.
constexpr const char* kTrattoSorgente = "#FFFFFF";
constexpr const char* kFondoSorgente = "#008000";

constexpr int kLarghezzaEmblema = 60;
constexpr int kAltezzaEmblema = 66;

// An unreadable file gives an empty array, and Disegna then returns its filled image with no
// drawing on it.
QByteArray LeggiSvg(const QString& nome) {
    QFile file(QStringLiteral(BREVANDO_SVG "/") + nome);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QImage Disegna(const QByteArray& svg, QSize misura, QImage::Format formato) {
    // A new QImage's pixels are undefined, so the fill gives a known value wherever the SVG draws
    // nothing.
    QImage immagine(misura, formato);
    immagine.fill(Qt::transparent);
    QSvgRenderer disegno(svg);
    QPainter pittore(&immagine);
    pittore.setRenderHint(QPainter::Antialiasing);
    // The drawing is stretched over the whole image, whatever its own size.
    disegno.render(&pittore, QRectF(QPointF(0, 0), QSizeF(misura)));
    return immagine;
}

}  // namespace

// Placeholders first, so that white-on-green and green-on-silver never mix their
// replacements.
QImage DisegnaEmblema(const char* tratto, const char* fondo) {
    QByteArray svg = LeggiSvg(QStringLiteral("emblema.svg"));
    // Matching is by exact text, so only the upper-case spellings are found. For green on silver,
    // a direct pass would turn white into #008000 and then every #008000 into #C0C0C0, leaving the
    // lines silver as well.
    svg.replace(kTrattoSorgente, "@TRATTO@").replace(kFondoSorgente, "@FONDO@");
    svg.replace("@TRATTO@", tratto).replace("@FONDO@", fondo);
    return Disegna(svg, QSize(kLarghezzaEmblema, kAltezzaEmblema), QImage::Format_RGB32);
}

QImage DisegnaIcona(const QString& nome, int lato) {
    return Disegna(LeggiSvg(nome), QSize(lato, lato), QImage::Format_ARGB32_Premultiplied);
}

}  // namespace brevando::risorse
