#pragma once
// Every message box of the program goes through this interface, so that tests can
// record the messages instead of blocking on a modal box.

#include <QString>
#include <memory>

#include "engine/Controllo.h"  // TipoMessaggio

class QMessageBox;
class QWidget;

namespace brevando::finestra {

using namespace brevando::motore;

class Messaggi {
public:
    virtual ~Messaggi() = default;
    // Shows the message and returns when the user has closed it. "\r" breaks lines.
    virtual void Mostra(const QString& titolo, const QString& testo, TipoMessaggio tipo) = 0;
};

// The real boxes: application-modal, no owner window, one OK button.
class MessaggiQt : public Messaggi {
public:
    void Mostra(const QString& titolo, const QString& testo, TipoMessaggio tipo) override;
    // The box as it is shown: its title and text set as Qt's boxes expect them, so
    // that a screen reader announces both; at least as wide as its title needs.
    static std::unique_ptr<QMessageBox> Box(const QString& titolo, const QString& testo,
                                            TipoMessaggio tipo);
};

// Titles of the boxes.
inline const QString TitoloCalcolo = QStringLiteral("Calcolo Codice Fiscale");
inline const QString TitoloControllo = QStringLiteral("Controllo Codice Fiscale");
inline const QString TitoloDati = QStringLiteral("Codice Fiscale");
// Input/output errors of the data files are shown under the program's name.
inline const QString TitoloErrore = QStringLiteral("Brevando");

}  // namespace brevando::finestra
