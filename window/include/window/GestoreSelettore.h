#pragma once
// The place picker on screen: the place field's changes, the five-row grid and its
// scroll bar. The window arithmetic is FinestraLuoghi's; this class runs the
// handlers in their order and shows the result.

#include <QString>
#include <string>

class TFiscale;

// The place chosen last, kept from the moment of the choice.
struct LuogoScelto {
    QString Nome;        // as written into the place field
    QString Provincia;   // abbreviation, as written into FPV
    std::string Codice;  // place code
    std::string Variazione;
    int NumVariazione = 0;
    bool Valido = false;
    int Numero = 0;  // record number of the place
    bool operator==(const LuogoScelto&) const = default;
};

class GestoreSelettore {
public:
    explicit GestoreSelettore(TFiscale& f) : f_(f) {}

    // Text of FLUONAS changed (also a double click in it).
    void FLUONASChange();
    // Enter in FLUONAS.
    void FLUONASKeyDown();
    // Tab, Down or Escape in FLUONAS; true when the key was handled here.
    bool FLUONASTasto(int tasto);
    // FLUONAS lost the focus (after its colour and menu steps).
    void FLUONASExit();

    void StringGrid1Enter();
    void StringGrid1Exit();
    void StringGrid1DblClick();
    // A navigation key or Enter in the grid; true when the key was handled here.
    bool StringGrid1KeyDown(int tasto);
    // Tab with the list open: the cursor row is chosen and the focus moves on to the
    // date, so that what is typed next lands there.
    void ScegliEProsegui();
    // The grid's cursor moved to riga (click, Home, End ...).
    void StringGrid1Click(int riga);

    // An event of the scroll bar: one of QAbstractSlider's actions, with the
    // thumb's position before the event and where the bar itself would put it.
    void ScrollBar1Scroll(int azione, int prima, int dopo);
    void ScrollBar1Rilascio(int posizione);
    void ScrollBar1Exit();

    // The highlight rule (also run when the application becomes active again).
    void RegolaEvidenziazione();
    // The grid and the scroll bar show the window's state.
    void MostraFinestra();

    int RigaScelta() const { return rigaScelta_; }
    const QString& UltimaRicerca() const { return ultimaRicerca_; }
    const LuogoScelto& Scelto() const { return scelto_; }
    bool Aperto() const;  // the list is shown

private:
    // The choice of the cursor row; daUscita: run by the grid's loss of the focus.
    void Scegli(bool daUscita);
    void Chiudi();
    void ChiudiSenzaScegliere();
    void Riapri();

    TFiscale& f_;
    QString ultimaRicerca_;
    int rigaScelta_ = 0;
    LuogoScelto scelto_;
    bool mostrando_ = false;
    bool svuotando_ = false;  // the list closes without a choice (field emptied, Escape)
    bool riaprendo_ = false;  // Down reopens the list: no change of the field
};
