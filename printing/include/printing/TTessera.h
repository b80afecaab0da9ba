#pragma once
// The card form: the person's data laid out like the plastic fiscal-code card,
// 332 x 211 pixels at 96 pixels per inch, made for one print and then freed.

#include <QImage>
#include <QWidget>

#include "printing/Stampa.h"

class QLabel;

namespace brevando::stampa {

class TTessera : public QWidget {
    Q_OBJECT

public:
    // The owner is the main window (may be null); the card is a window of its own.
    explicit TTessera(QWidget* proprietario = nullptr);

    // The value elements, empty until Riempi.
    QLabel* TCODICE;
    QLabel* TCOG;
    QLabel* TNOM;
    QLabel* TSESSO;
    QLabel* TLUONAS;
    QLabel* TPV;
    QLabel* TDATNAS;

    // Writes the person's data into the value elements (province by abbreviation only).
    void Riempi(const DatiStampa& dati);
    // Shows the card, not modal, centred on its screen.
    void MostraAlCentro();
    // The client area rendered at the screen's resolution: background, then every
    // element. Its device pixel ratio tells how many pixels stand for one design pixel.
    QImage Immagine();
};

}  // namespace brevando::stampa
