#pragma once
// The personal data sheet: a layout on a reference page of 2331 x 3357 units
// (3357 x 2331 in landscape), scaled to the printable area of the printer.

#include <QSize>
#include <QString>

#include "printing/Stampa.h"

namespace brevando::stampa {

class SuperficieStampa;

// Reference units to device pixels. Each term is rounded on its own, halves to even.
struct ScalaFoglio {
    double Sx = 1.0;
    double Sy = 1.0;

    static ScalaFoglio DaPagina(bool orizzontale, QSize pagina);
    int X(double v) const;
    int Y(double v) const;
};

// Point sizes of the heading and of the rows: larger on a coarse page (Sx >= 1).
int PuntiIntestazione(double sx);
int PuntiRighe(double sx);

// Height in device pixels of a font of the given point size.
int AltezzaCarattere(int punti, int pixelPerPollice);

// The province row's value: abbreviation, "  -  ", province name (maybe empty).
QString ValoreProvincia(const DatiStampa& dati);

// The document title of the sheet's job.
inline constexpr char TitoloFoglio[] = "Stampa Dati Anagrafici";

// The whole job of the sheet on the surface.
void DisegnaDatiAnagrafici(const DatiStampa& dati, SuperficieStampa& superficie);

}  // namespace brevando::stampa
