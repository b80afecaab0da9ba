#pragma once
// The print dialog of the platform (Qt's QPrintDialog).

#include "printing/Stampa.h"

namespace brevando::stampa {

class DialogoStampaSistema : public DialogoStampa {
public:
    // Printer, its settings (orientation among them) and the number of copies;
    // no page range and no selection. Printing to a PDF file stays offered, so
    // that a machine with no printer can still print.
    bool Esegui(QPrinter& stampante, QWidget* genitore) override;
};

}  // namespace brevando::stampa
