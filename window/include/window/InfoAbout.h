#pragma once
// The About box behind the FinestraInfo seam: created once at start, after the main
// window, and shown modally.

#include "window/Servizi.h"

class TAboutBox;

class InfoAbout : public FinestraInfo {
public:
    void Imposta(TAboutBox* box) { box_ = box; }
    void Mostra() override;

private:
    TAboutBox* box_ = nullptr;
};
