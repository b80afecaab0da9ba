#include "window/InfoAbout.h"

#include "about/TAboutBox.h"

void InfoAbout::Mostra() {
    if (box_)
        box_->exec();
}
