#include "about/AccessibilitaInfo.h"

#include <QLabel>
#include <QPushButton>

#include "about/TAboutBox.h"
#include "about/TPannello.h"
#include "about/TTestoScorrevole.h"

namespace brevando::informazioni {

void RendiAccessibile(TAboutBox& box) {
    // The hints reach the strip only under the mouse: a screen reader reads them as
    // the elements' descriptions.
    for (QWidget* elemento : box.findChildren<QWidget*>()) {
        if (!elemento->statusTip().isEmpty())
            elemento->setAccessibleDescription(elemento->statusTip());
    }
    box.Emblema()->setAccessibleName(QStringLiteral("Emblema della Repubblica Italiana"));
    // What the scrolling pages say, without their movement.
    box.TestoScorrevole()->setAccessibleName(QStringLiteral(
        "Il programma permette il calcolo ed il controllo del Codice Fiscale delle persone "
        "fisiche."));
    box.InfoHint()->setAccessibleDescription(QStringLiteral("barra dei suggerimenti"));
}

}  // namespace brevando::informazioni
