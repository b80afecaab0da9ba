#include "resources/Risorse.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include "Figure.h"

// The emblem's drawing is compiled into this static library for the card, which
// is printed as lines; registering it from here makes the linker keep it.
static void RegistraRisorse() {
    static const bool registrate = [] {
        Q_INIT_RESOURCE(risorse);
        return true;
    }();
    (void)registrate;
}

namespace {

// A picture over the pixels the program carries: nothing is drawn or copied here.
QImage Immagine(const Figura& f, QImage::Format formato) {
    return QImage(reinterpret_cast<const uchar*>(f.pixel), f.larghezza, f.altezza,
                  static_cast<qsizetype>(f.larghezza) * 4, formato);
}

// An icon whose pixmaps are made when the icon is first painted or asked for a
// pixmap: a window icon that the platform never shows costs nothing.
class IconaPigra : public QIconEngine {
public:
    explicit IconaPigra(std::span<const Figura> figure) : figure_(figure) {}

    void paint(QPainter* pittore, const QRect& dove, QIcon::Mode modo,
               QIcon::State stato) override {
        Icona().paint(pittore, dove, Qt::AlignCenter, modo, stato);
    }
    QSize actualSize(const QSize& misura, QIcon::Mode modo, QIcon::State stato) override {
        return Icona().actualSize(misura, modo, stato);
    }
    QPixmap pixmap(const QSize& misura, QIcon::Mode modo, QIcon::State stato) override {
        return Icona().pixmap(misura, modo, stato);
    }
    QPixmap scaledPixmap(const QSize& misura, QIcon::Mode modo, QIcon::State stato,
                         qreal scala) override {
        return Icona().pixmap(misura, scala, modo, stato);
    }
    // The sizes are known without making any pixmap.
    QList<QSize> availableSizes(QIcon::Mode modo, QIcon::State stato) override {
        QList<QSize> misure;
        if (modo == QIcon::Normal && stato == QIcon::Off) {
            for (const Figura& f : figure_) misure.append(QSize(f.larghezza, f.altezza));
        }
        return misure;
    }
    QString key() const override { return QStringLiteral("brevando"); }
    QIconEngine* clone() const override { return new IconaPigra(*this); }

private:
    QIcon& Icona() {
        if (icona_.isNull()) {
            for (const Figura& f : figure_) {
                icona_.addPixmap(
                    QPixmap::fromImage(Immagine(f, QImage::Format_ARGB32_Premultiplied)));
            }
        }
        return icona_;
    }

    std::span<const Figura> figure_;
    QIcon icona_;
};

QIcon Icona(std::span<const Figura> figure) {
    return QIcon(new IconaPigra(figure));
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
    RegistraRisorse();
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
