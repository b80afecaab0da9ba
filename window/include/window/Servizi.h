#pragma once
// What the main window gets from outside: the message boxes, the print dialog, the
// About box. Tests hand in recorders and fakes so that nothing ever blocks.

#include <QString>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Controllo.h"  // DataOggi

namespace brevando::stampa {
class DialogoStampa;
}

namespace brevando::finestra {

using namespace brevando::motore;
using namespace brevando::stampa;

class Messaggi;

// Seam over the modal About box.
class FinestraInfo {
public:
    virtual ~FinestraInfo() = default;
    // Shows the box and returns when it is closed.
    virtual void Mostra() = 0;
};

struct ServiziFinestra {
    QString Cartella;                  // the program's folder (data files, help file)
    Messaggi* Avvisi = nullptr;        // required
    DialogoStampa* Dialogo = nullptr;  // required for printing
    FinestraInfo* Info = nullptr;      // nothing is shown when absent
    std::function<DataOggi()> Oggi{};  // today for the date rules; the system's when empty
};

inline DataOggi OggiDi(const ServiziFinestra& servizi) {
    return servizi.Oggi ? servizi.Oggi() : DataOggi::Corrente();
}

// Texts between the window (QString) and the engine and places (Windows-1252 bytes).
std::string In1252(const QString& testo);  // characters outside the code page become '?'
QString Da1252(std::string_view testo);

}  // namespace brevando::finestra
