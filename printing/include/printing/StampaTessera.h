#pragma once
// Printing the card form as a picture at its true size.

#include <QSize>

#include "printing/Stampa.h"

class QWidget;

namespace brevando::stampa {

class SuperficieStampa;

// The document title of the card's job.
inline constexpr char TitoloTesserino[] = "Stampa Tesserino";

// Size of the form on the printer so that it keeps its physical size: its size in
// design pixels (96 per inch) x printer pixels per inch / 96, each rounded.
QSize DimensioneStampata(QSize modulo, int risoluzioneX, int risoluzioneY);

// The whole card job on the surface: makes the card (owned by genitore), shows it,
// fills it, draws it at the top-left of the printable area at the printer's own
// resolution and frees it, also when printing fails.
void DisegnaTesserino(const DatiStampa& dati, SuperficieStampa& superficie, QWidget* genitore);

}  // namespace brevando::stampa
