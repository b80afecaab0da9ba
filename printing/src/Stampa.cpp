#include "printing/Stampa.h"

#include <QPrinter>

#include "printing/FoglioDati.h"
#include "printing/StampaTessera.h"
#include "printing/SuperficieStampante.h"

// The printer works at its own resolution; cancelling the dialog prints nothing.
void StampaDatiAnagrafici(const DatiStampa& dati, DialogoStampa& dialogo, QWidget* genitore) {
    QPrinter stampante(QPrinter::HighResolution);
    if (!dialogo.Esegui(stampante, genitore)) {
        return;
    }
    SuperficieStampante superficie(stampante);
    DisegnaDatiAnagrafici(dati, superficie);
}

void StampaTesserino(const DatiStampa& dati, DialogoStampa& dialogo, QWidget* genitore) {
    QPrinter stampante(QPrinter::HighResolution);
    if (!dialogo.Esegui(stampante, genitore)) {
        return;
    }
    SuperficieStampante superficie(stampante);
    DisegnaTesserino(dati, superficie, genitore);
}
