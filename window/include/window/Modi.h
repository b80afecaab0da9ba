#pragma once
// The window's two modes: which fields or labels, buttons, menu items and title each
// shows. Calculation mode is the one the window opens in.

#include "window/Scheda.h"

namespace brevando::finestra {

class Modi {
public:
    // finestra: the window whose title names the mode.
    Modi(QWidget& finestra, const Scheda& scheda, const Menu& menu)
        : finestra_(finestra), s_(scheda), m_(menu) {}

    // "Co&ntrollo Codice Fiscale": the labels take the fields' places and the code
    // field takes the focus, empty.
    void Controllo();
    // "&Calcolo Codice Fiscale": the fields come back, empty, the focus in the surname.
    void Calcolo();

private:
    QWidget& finestra_;
    const Scheda s_;
    const Menu m_;
};

}  // namespace brevando::finestra
