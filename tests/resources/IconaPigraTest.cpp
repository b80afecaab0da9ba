/*
 * Checks IconaPigra, which wraps a function that makes a QIcon and may also be given the sizes
 * that icon will offer. The counter in the first test shows that asking for null-ness or sizes
 * never calls the function when the sizes are given. The first question about pixels calls it
 * once, for the icon and all its copies. The other tests compare every answer with that of the
 * icon made directly, over several sizes and device pixel ratios.
 */
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <utility>

#include "resources/IconaPigra.h"

using namespace brevando::risorse;

namespace {

// An icon with a picture for each of three sizes, each of its own colour and with
// a slanted line, so that a pixmap taken from the wrong size or scaled twice shows.
QIcon Riferimento() {
    QIcon icona;
    const std::pair<int, QColor> figure[] = {{16, Qt::red}, {32, Qt::blue}, {48, Qt::darkGreen}};
    for (const auto& [lato, colore] : figure) {
        QPixmap figura(lato, lato);
        figura.fill(colore);
        QPainter pittore(&figura);
        pittore.drawLine(0, 0, lato - 1, lato / 2);
        pittore.end();
        icona.addPixmap(figura);
    }
    return icona;
}

// The same three sizes Riferimento draws, so availableSizes can be compared with the made icon's
// before anything is made.
const QList<QSize> kMisure{{16, 16}, {32, 32}, {48, 48}};

QImage Dipinta(const QIcon& icona, int lato, qreal densita) {
    // QSize times qreal rounds each side, so a side of 24 at 1.25 gives a 30 by 30 image; with the
    // ratio set, paint works in logical units while the picture is chosen for the device pixels.
    QImage immagine(QSize(lato, lato) * densita, QImage::Format_ARGB32_Premultiplied);
    immagine.setDevicePixelRatio(densita);
    immagine.fill(Qt::transparent);
    QPainter pittore(&immagine);
    icona.paint(&pittore, QRect(0, 0, lato, lato));
    return immagine;
}

}  // namespace

TEST(IconaPigra, MadeOnceAndOnlyWhenDrawnOrMeasured) {
    int fatte = 0;
    const QIcon icona = IconaPigra(
        [&] {
            ++fatte;
            return Riferimento();
        },
        kMisure);
    // Copied before anything is made: the counter staying at 1 after calls on both the copy and
    // the original shows that they share one made icon.
    const QIcon copia = icona;
    EXPECT_FALSE(icona.isNull());
    EXPECT_EQ(icona.availableSizes(), kMisure);
    // Only the sizes of the default mode are known; another mode answers with none, and still
    // nothing is made.
    EXPECT_TRUE(icona.availableSizes(QIcon::Disabled).isEmpty());
    EXPECT_EQ(fatte, 0) << "the known sizes need no icon";

    EXPECT_EQ(copia.actualSize(QSize(24, 24)), Riferimento().actualSize(QSize(24, 24)));
    EXPECT_EQ(fatte, 1);
    EXPECT_EQ(icona.pixmap(QSize(16, 16)).toImage(), Riferimento().pixmap(QSize(16, 16)).toImage());
    EXPECT_EQ(Dipinta(copia, 32, 1.0), Dipinta(Riferimento(), 32, 1.0));
    EXPECT_EQ(fatte, 1);
}

TEST(IconaPigra, WithoutKnownSizesItAnswersAsTheMadeIcon) {
    // With no sizes given even isNull must make the icon, so a function returning a null icon
    // gives a null lazy icon.
    EXPECT_TRUE(IconaPigra([] { return QIcon(); }).isNull());
    EXPECT_TRUE(IconaPigra([] { return QIcon(); }).pixmap(QSize(16, 16)).isNull());
    const QIcon icona = IconaPigra(Riferimento);
    EXPECT_FALSE(icona.isNull());
    EXPECT_EQ(icona.availableSizes(), Riferimento().availableSizes());
}

// On screens of every density the pixels are those of the made icon: taken from the
// picture of the right size, scaled once.
TEST(IconaPigra, SamePixelsAsTheMadeIconAtEveryDensity) {
    const QIcon attesa = Riferimento();
    const QIcon pigra = IconaPigra(Riferimento, kMisure);
    // 8, 24 and 64 are the size of no picture, so these cases go through the choice of the nearest
    // picture and its scaling.
    for (const int lato : {8, 16, 24, 32, 48, 64}) {
        const QSize misura(lato, lato);
        EXPECT_EQ(pigra.actualSize(misura), attesa.actualSize(misura)) << lato;
        for (const qreal densita : {1.0, 1.25, 1.5, 2.0, 3.0}) {
            const QPixmap data = pigra.pixmap(misura, densita);
            const QPixmap voluta = attesa.pixmap(misura, densita);
            EXPECT_EQ(data.toImage(), voluta.toImage()) << lato << " at " << densita;
            EXPECT_EQ(data.devicePixelRatio(), voluta.devicePixelRatio())
                << lato << " at " << densita;
            EXPECT_EQ(Dipinta(pigra, lato, densita), Dipinta(attesa, lato, densita))
                << lato << " painted at " << densita;
        }
    }
}
