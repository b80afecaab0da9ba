#pragma once
// The place picker on screen: the place field's changes, the five-row grid and its
// scroll bar. The window arithmetic is FinestraLuoghi's; this class runs the
// handlers in their order and shows the result.

#include <QString>
#include <functional>

#include "window/LuogoScelto.h"

namespace brevando::luoghi {
class Archivio;
}
class QScrollBar;
class QTableWidget;
class QWidget;

namespace brevando::finestra {

using namespace brevando::luoghi;

class CampoMaiuscolo;
class FinestraLuoghi;

class GestoreSelettore {
public:
    // What the picker works on: the place field and the province beside it, the list
    // with its scroll bar, and the date field that comes after the place.
    struct Controlli {
        CampoMaiuscolo* FLUONAS;
        CampoMaiuscolo* FPV;
        QWidget* FDATNAS;
        QTableWidget* ElencoLuoghi;
        QScrollBar* BarraLuoghi;
    };

    // togliCodice: withdraws the code on screen, which belongs to the place chosen
    // before (calculation mode's TogliCodice). ricarica: opens the place data again
    // when they were replaced since they were opened; true when it did.
    GestoreSelettore(const Controlli& controlli, FinestraLuoghi& finestra, Archivio& luoghi,
                     std::function<void()> togliCodice, std::function<bool()> ricarica)
        : c_(controlli),
          finestra_(finestra),
          luoghi_(luoghi),
          togliCodice_(std::move(togliCodice)),
          ricarica_(std::move(ricarica)) {}

    // Text of FLUONAS changed (also a double click in it).
    void FLUONASChange();
    // Enter in FLUONAS.
    void FLUONASKeyDown();
    // Tab, Down or Escape in FLUONAS; true when the key was handled here.
    bool FLUONASTasto(int tasto);
    // FLUONAS lost the focus (after its colour and menu steps).
    void FLUONASExit();

    void ElencoEnter();
    // A dialog (the About box) was open over the list, which had the focus: the row
    // under the cursor shows highlighted again.
    void DopoDialogo();
    void ElencoExit();
    void ElencoDoppioClic();
    // A navigation key or Enter in the grid; true when the key was handled here.
    bool ElencoTasto(int tasto);
    // Tab with the list open: the cursor row is chosen and the focus moves on to the
    // date, so that what is typed next lands there.
    void ScegliEProsegui();
    // The grid's cursor moved to riga (click, Home, End ...).
    void ElencoCursore(int riga);

    // An event of the scroll bar: one of QAbstractSlider's actions, with the
    // thumb's position before the event and where the bar itself would put it.
    void BarraScorri(int azione, int prima, int dopo);
    void BarraRilascio(int posizione);
    void BarraExit();

    // The highlight rule (also run when the application becomes active again).
    void RegolaEvidenziazione();
    // The grid and the scroll bar show the window's state.
    void MostraFinestra();

    int RigaScelta() const { return rigaScelta_; }
    const QString& UltimaRicerca() const { return ultimaRicerca_; }
    const LuogoScelto& Scelto() const { return scelto_; }
    // The archive opened another set: the list, filled from the old one, closes with no
    // choice, and the kept choice is looked for in the new set by its name, province
    // and code. False when it is not there as it was: it is then no choice any more.
    bool DopoRicarica();
    bool Aperto() const;  // the list is shown

private:
    // The choice of the cursor row; daUscita: run by the grid's loss of the focus.
    void Scegli(bool daUscita);
    void Chiudi();
    void ChiudiSenzaScegliere();
    void Riapri();

    const Controlli c_;
    FinestraLuoghi& finestra_;
    Archivio& luoghi_;
    std::function<void()> togliCodice_;
    std::function<bool()> ricarica_;
    QString ultimaRicerca_;
    int rigaScelta_ = 0;
    LuogoScelto scelto_;
    bool mostrando_ = false;
    bool svuotando_ = false;  // the list closes without a choice (field emptied, Escape)
    bool riaprendo_ = false;  // Down reopens the list: no change of the field
};

}  // namespace brevando::finestra
