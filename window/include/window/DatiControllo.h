#pragma once
// Two commands of the context menu for a code that check mode has decoded: the list
// of the codes that share its data (the code with every digit and its seven variants
// of substituted letters), shown in a box, and "Copia dati", which puts the code and
// every decoded value on the clipboard, one per line. They follow the separator after
// the three commands of the clipboard and show only while a decoded code is on screen.

#include <QObject>
#include <QString>

#include "window/Scheda.h"

namespace brevando::finestra {

class Messaggi;

class DatiControllo : public QObject {
    Q_OBJECT
public:
    // Lives as a child of the window; adds its items to the window's context menu.
    DatiControllo(QWidget& finestra, const Scheda& scheda, QMenu& contesto, Messaggi& avvisi);

    QAction* Varianti = nullptr;
    QAction* CopiaDati = nullptr;

    // Shows the items when check mode shows a decoded code, hides them otherwise; run
    // as the menu opens.
    void AggiornaVoci();
    void VariantiClick();
    void CopiaDatiClick();

    // The box's text: the code with every digit, then its variants, one per line ("\r").
    static QString TestoVarianti(const QString& codice);

private:
    bool Decodificato() const;

    const Scheda s_;
    Messaggi& avvisi_;
    QAction* separatore_ = nullptr;
};

}  // namespace brevando::finestra
