/*
 * Shows the held about box as a modal dialog; with none held, does nothing.
 */
#include "window/InfoAbout.h"

#include "about/TAboutBox.h"

namespace brevando::finestra {

using namespace brevando::informazioni;

void InfoAbout::Mostra() {
    if (box_)
        box_->exec();
}

}  // namespace brevando::finestra
