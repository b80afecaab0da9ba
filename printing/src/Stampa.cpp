#include "printing/Stampa.h"

#include <QPrinter>

#include "printing/FoglioDati.h"
#include "printing/StampaTessera.h"
#include "printing/SuperficieStampante.h"

namespace {

// The job's title is known before the dialog, which proposes it as the name of
// a PDF file.
void Titola(QPrinter& stampante, const char* titolo) {
    stampante.setDocName(QString::fromLatin1(titolo));
}

}  // namespace

// The printer works at its own resolution; cancelling the dialog prints nothing.
void StampaDatiAnagrafici(const DatiStampa& dati, DialogoStampa& dialogo, QWidget* genitore) {
    QPrinter stampante(QPrinter::HighResolution);
    Titola(stampante, TitoloFoglio);
    if (!dialogo.Esegui(stampante, genitore)) {
        return;
    }
    SuperficieStampante superficie(stampante);
    DisegnaDatiAnagrafici(dati, superficie);
}

void StampaTesserino(const DatiStampa& dati, DialogoStampa& dialogo, QWidget* genitore) {
    QPrinter stampante(QPrinter::HighResolution);
    Titola(stampante, TitoloTesserino);
    if (!dialogo.Esegui(stampante, genitore)) {
        return;
    }
    SuperficieStampante superficie(stampante);
    DisegnaTesserino(dati, superficie, genitore);
}
