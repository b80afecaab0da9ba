#include "resources/Risorse.h"

#include <QByteArray>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The resource file is compiled into this static library; registering it
// from here makes the linker keep it wherever the pictures are used.
static void RegistraRisorse() {
    static const bool registrate = [] {
        Q_INIT_RESOURCE(risorse);
        return true;
    }();
    (void)registrate;
}

namespace {

// Colours of the emblem's source drawing, and the ones the program paints it with.
constexpr const char* kTrattoSorgente = "#FFFFFF";
constexpr const char* kFondoSorgente = "#008000";
constexpr const char* kBianco = "#FFFFFF";
constexpr const char* kVerde = "#008000";
constexpr const char* kArgento = "#C0C0C0";

constexpr int kLarghezzaEmblema = 60;
constexpr int kAltezzaEmblema = 66;

QByteArray LeggiSvg(const QString& nome) {
    RegistraRisorse();
    QFile file(QStringLiteral(":/brevando/") + nome);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QImage Disegna(const QByteArray& svg, QSize misura, QImage::Format formato) {
    QImage immagine(misura, formato);
    immagine.fill(Qt::transparent);
    QSvgRenderer disegno(svg);
    QPainter pittore(&immagine);
    pittore.setRenderHint(QPainter::Antialiasing);
    disegno.render(&pittore, QRectF(QPointF(0, 0), QSizeF(misura)));
    return immagine;
}

// The emblem's source uses two marker colours; they are swapped for the pair
// asked for. Placeholders first, so that white-on-green and green-on-silver
// never mix their replacements.
QByteArray SvgEmblema(const char* tratto, const char* fondo) {
    QByteArray svg = LeggiSvg(QStringLiteral("emblema.svg"));
    svg.replace(kTrattoSorgente, "@TRATTO@").replace(kFondoSorgente, "@FONDO@");
    svg.replace("@TRATTO@", tratto).replace("@FONDO@", fondo);
    return svg;
}

QImage Emblema(const char* tratto, const char* fondo) {
    return Disegna(SvgEmblema(tratto, fondo), QSize(kLarghezzaEmblema, kAltezzaEmblema),
                   QImage::Format_RGB32);
}

QIcon Icona(const QString& nome, std::initializer_list<int> misure) {
    const QByteArray svg = LeggiSvg(nome);
    QIcon icona;
    for (int lato : misure) {
        icona.addPixmap(QPixmap::fromImage(
            Disegna(svg, QSize(lato, lato), QImage::Format_ARGB32_Premultiplied)));
    }
    return icona;
}

}  // namespace

QImage EmblemaBianco() {
    return Emblema(kBianco, kVerde);
}

void DisegnaEmblemaBianco(QPainter& pittore) {
    QSvgRenderer disegno(SvgEmblema(kBianco, kVerde));
    pittore.save();
    pittore.setRenderHint(QPainter::Antialiasing);
    disegno.render(&pittore, QRectF(0, 0, kLarghezzaEmblema, kAltezzaEmblema));
    pittore.restore();
}

QImage EmblemaVerde() {
    return Emblema(kVerde, kArgento);
}

QIcon IconaProgramma() {
    return Icona(QStringLiteral("icona.svg"), {16, 22, 24, 32, 48, 64, 128, 256});
}

QIcon GlifoCalcola() {
    return Icona(QStringLiteral("glifo_calcola.svg"), {16, 20, 24, 32});
}

QIcon GlifoAltroCodice() {
    return Icona(QStringLiteral("glifo_altro_codice.svg"), {16, 20, 24, 32});
}

QIcon GlifoOk() {
    return Icona(QStringLiteral("glifo_ok.svg"), {16, 20, 24, 32});
}
