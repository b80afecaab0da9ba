#pragma once
// Pictures drawn by the project (SVG sources under resources/), as Qt objects.

#include <QIcon>
#include <QImage>

class QPainter;

namespace brevando::risorse {

// The emblem of the Italian Republic, 60 x 66 pixels: white lines on green
// (main window, card) and green on silver (About box).
QImage EmblemaBianco();
QImage EmblemaVerde();
// The white-on-green emblem drawn with the painter as lines and shapes, 60 x 66
// units from the painter's origin: sharp at a printer's resolution.
void DisegnaEmblemaBianco(QPainter& pittore);

// The program's icon, in several sizes.
QIcon IconaProgramma();

// Button glyphs: "&Calcola", "&Altro Codice" and the About box's OK.
QIcon GlifoCalcola();
QIcon GlifoAltroCodice();
QIcon GlifoOk();

// The program's catalogue of Qt's own texts that Qt's Italian catalogue lacks (the
// print dialog's newer ones), as a resource path for QTranslator::load.
QString CatalogoTesti();

}  // namespace brevando::risorse
