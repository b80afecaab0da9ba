#pragma once
// The About box behind the FinestraInfo seam: created once at start, after the main
// window, and shown modally.

#include "window/Servizi.h"

namespace brevando::informazioni {
class TAboutBox;
}

namespace brevando::finestra {

using namespace brevando::informazioni;

class InfoAbout : public FinestraInfo {
public:
    void Imposta(TAboutBox* box) { box_ = box; }
    void Mostra() override;

private:
    TAboutBox* box_ = nullptr;
};

}  // namespace brevando::finestra
