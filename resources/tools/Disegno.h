#pragma once
// The pictures drawn from the project's SVG sources. Used at build time only: the
// program carries the pixels that these functions give (see GeneraFigure.cpp).

#include <QImage>
#include <QString>

namespace brevando::risorse {

// The emblem, 60 x 66 pixels, its lines in colore tratto on colore fondo ("#RRGGBB").
QImage DisegnaEmblema(const char* tratto, const char* fondo);

// An icon or a glyph (file name under resources/svg), lato x lato pixels on a
// transparent ground.
QImage DisegnaIcona(const QString& nome, int lato);

}  // namespace brevando::risorse
