/*
 * Shows the platform's print dialog on the given printer, so the settings the user accepts are
 * stored in that printer; the result is true only when the dialog is accepted.
 */
#include "printing/DialogoStampaSistema.h"

#include <QPrintDialog>
#include <QPrinter>

namespace brevando::stampa {

bool DialogoStampaSistema::Esegui(QPrinter& stampante, QWidget* genitore) {
    QPrintDialog dialogo(&stampante, genitore);
    // Each job here draws a single page, so the range, selection and current-page choices are
    // turned off.
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialogo.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialogo.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialogo.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialogo.exec() == QDialog::Accepted;
}

}  // namespace brevando::stampa
