#pragma once
// Printing of the personal data sheet and of the card.

#include <QString>

class QPrinter;
class QWidget;

namespace brevando::stampa {

// What the main window shows at the moment of printing.
struct DatiStampa {
    QString Cognome;        // FCOG
    QString Nome;           // FNOM
    QString Sesso;          // FSesso
    QString Luogo;          // FLUONAS
    QString Sigla;          // FPV
    QString NomeProvincia;  // hint of FPV (may be empty)
    QString Data;           // FDATNAS as displayed, "dd/MM/yy" or "dd/MM/yyyy"
    QString Codice;         // CCodice
    int AnnoCorrente = 0;   // today's year, for a two-digit year; 0: the system's
};

// The date as printed, always with its four-digit year: a two-digit year is placed in
// the century of the current year as the date field places it (the latest such year
// not after this one). Any other text is printed as it is.
QString DataStampata(const DatiStampa& dati);

// Seam over the print dialog, so tests never block on it.
class DialogoStampa {
public:
    virtual ~DialogoStampa() = default;
    // Lets the user choose printer and settings; false when cancelled.
    virtual bool Esegui(QPrinter& stampante, QWidget* genitore) = 0;
};

// "Sta&mpa dati anagrafici": dialog, then the one-page sheet.
void StampaDatiAnagrafici(const DatiStampa& dati, DialogoStampa& dialogo, QWidget* genitore);
// "Stampa &tesserino": dialog, then the card at its true size.
void StampaTesserino(const DatiStampa& dati, DialogoStampa& dialogo, QWidget* genitore);

}  // namespace brevando::stampa
