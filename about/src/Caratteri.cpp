/*
 * Builds the About box's font at an exact pixel size, trying the listed families in order until
 * one is installed.
 */
#include "about/Caratteri.h"

#include <QStringList>

namespace brevando::informazioni {

QFont CaratterePixel(int pixel, bool grassetto) {
    QFont carattere;
    carattere.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                           QStringLiteral("Arimo"), QStringLiteral("Arial"),
                           QStringLiteral("DejaVu Sans")});
    // When none of the listed families is installed, this hint still steers the choice toward a
    // sans face.
    carattere.setStyleHint(QFont::SansSerif);
    carattere.setPixelSize(pixel);
    carattere.setBold(grassetto);
    return carattere;
}

}  // namespace brevando::informazioni
