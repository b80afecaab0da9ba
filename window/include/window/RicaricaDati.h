#pragma once
// The place data replaced under an open window (brevando-dati, a package upgrade): the
// window asks before it uses the set again (a calculation, a check, a search that
// finds nothing), opens the new set whole, says so, and finds the chosen place again.
// It never answers from a mix of the old set in memory and the new files.

#include <functional>

class QScrollBar;

namespace brevando::luoghi {
class Archivio;
}

namespace brevando::finestra {

using namespace brevando::luoghi;

class GestoreSelettore;
struct ServiziFinestra;

enum class StatoDati {
    Invariati,    // the set open is the one in use
    Ricaricati,   // the new set is open, the choice found in it again
    SceltaPersa,  // the new set is open, the chosen place is not in it as it was
    Errore,       // the new set cannot be opened: its error was shown, the old one stays
};

class RicaricaDati {
public:
    RicaricaDati(Archivio& luoghi, GestoreSelettore& selettore, QScrollBar& barra,
                 const ServiziFinestra& servizi)
        : luoghi_(luoghi), selettore_(selettore), barra_(barra), servizi_(servizi) {}

    // Reopens the set when it changed, with one box saying so (or the new set's error).
    StatoDati Verifica();

private:
    Archivio& luoghi_;
    GestoreSelettore& selettore_;
    QScrollBar& barra_;
    const ServiziFinestra& servizi_;
};

}  // namespace brevando::finestra
