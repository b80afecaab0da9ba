#pragma once
// Printing the card form as a picture at its true size.

#include <QImage>
#include <QSize>

#include "printing/Stampa.h"

class QWidget;
class SuperficieStampa;

// The document title of the card's job.
inline constexpr char TitoloTesserino[] = "Stampa Tesserino";

// The form is designed at 96 pixels per inch; an image taken on a screen with a
// higher pixel ratio has more pixels for the same inch.
double PixelPerPollice(const QImage& immagine);

// Size of the picture on the printer so that it keeps its physical size:
// image size x printer pixels per inch / form pixels per inch, each rounded.
QSize DimensioneStampata(const QImage& immagine, int risoluzioneX, int risoluzioneY);

// The whole card job on the surface: makes the card (owned by genitore), shows it,
// fills it, prints its picture at the top-left of the printable area and frees it,
// also when printing fails.
void DisegnaTesserino(const DatiStampa& dati, SuperficieStampa& superficie, QWidget* genitore);
