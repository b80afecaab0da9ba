#include "resources/Risorse.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include "Figure.h"
#include "resources/IconaPigra.h"

// The emblem's drawing is compiled into this static library for the card, which
// is printed as lines, and the program's catalogue of Qt's texts; registering them
// from here makes the linker keep them.
static void RegistraRisorse() {
    static const bool registrate = [] {
        Q_INIT_RESOURCE(risorse);
        Q_INIT_RESOURCE(traduzioni);
        return true;
    }();
    (void)registrate;
}

namespace brevando::risorse {

namespace {

// A picture over the pixels the program carries: nothing is drawn or copied here.
QImage Immagine(const Figura& f, QImage::Format formato) {
    return QImage(reinterpret_cast<const uchar*>(f.pixel), f.larghezza, f.altezza,
                  static_cast<qsizetype>(f.larghezza) * 4, formato);
}

// The program's pictures as an icon, made when first shown: a window icon that the
// platform never shows costs nothing.
QIcon Icona(std::span<const Figura> figure) {
    QList<QSize> misure;
    for (const Figura& f : figure) misure.append(QSize(f.larghezza, f.altezza));
    return IconaPigra(
        [figure] {
            QIcon icona;
            for (const Figura& f : figure) {
                icona.addPixmap(
                    QPixmap::fromImage(Immagine(f, QImage::Format_ARGB32_Premultiplied)));
            }
            return icona;
        },
        misure);
}

}  // namespace

QImage EmblemaBianco() {
    return Immagine(figure::EmblemaBianco.front(), QImage::Format_RGB32);
}

QImage EmblemaVerde() {
    return Immagine(figure::EmblemaVerde.front(), QImage::Format_RGB32);
}

// The source drawing is already white lines on green: it is drawn as it stands.
void DisegnaEmblemaBianco(QPainter& pittore) {
    ::RegistraRisorse();
    QFile file(QStringLiteral(":/brevando/emblema.svg"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QSvgRenderer disegno(file.readAll());
    const QImage emblema = EmblemaBianco();
    pittore.save();
    pittore.setRenderHint(QPainter::Antialiasing);
    disegno.render(&pittore, QRectF(0, 0, emblema.width(), emblema.height()));
    pittore.restore();
}

QIcon IconaProgramma() {
    return Icona(figure::Icona);
}

QIcon GlifoCalcola() {
    return Icona(figure::GlifoCalcola);
}

QIcon GlifoAltroCodice() {
    return Icona(figure::GlifoAltroCodice);
}

QIcon GlifoOk() {
    return Icona(figure::GlifoOk);
}

QString CatalogoTesti() {
    ::RegistraRisorse();
    return QStringLiteral(":/brevando/brevando_it.qm");
}

}  // namespace brevando::risorse
