#pragma once
// The controls of the card and the commands of the window's menus, each by its name.
// The window makes them, lays them out and routes their events; a handler is given
// the controls it works on, never the window.

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class QTableWidget;
class QWidget;

namespace brevando::finestra {

class CampoData;
class CampoMaiuscolo;

// The card's face and what lies on it.
struct Scheda {
    QWidget* Faccia = nullptr;  // the card drawn in the window, parent of every control
    CampoMaiuscolo* CCodice = nullptr;
    // The inputs of calculation mode.
    CampoMaiuscolo* FCOG = nullptr;
    CampoMaiuscolo* FNOM = nullptr;
    CampoMaiuscolo* FSesso = nullptr;
    CampoMaiuscolo* FLUONAS = nullptr;
    CampoMaiuscolo* FPV = nullptr;
    CampoData* FDATNAS = nullptr;
    // The decoded data of check mode, each label in the place of its field.
    QLabel* CCOG = nullptr;
    QLabel* CNOM = nullptr;
    QLabel* CLUONAS = nullptr;
    QLabel* CSESSO = nullptr;
    QLabel* CPV = nullptr;
    QLabel* CDATNAS = nullptr;
    // The place list that opens under the place field, and its scroll bar.
    QTableWidget* ElencoLuoghi = nullptr;
    QScrollBar* BarraLuoghi = nullptr;
    // The sunken panel of the buttons: "&Calcola" and "&Altro Codice" of calculation
    // mode, then the same two of check mode in the same places.
    QWidget* PannelloPulsanti = nullptr;
    QPushButton* CalCod = nullptr;
    QPushButton* AltCod = nullptr;
    QPushButton* CCalCod = nullptr;
    QPushButton* CAltCod = nullptr;
};

// The menu bar's two menus and the window's context menu.
struct Menu {
    QMenu* MenuFile = nullptr;               // "&File"
    QAction* VoceCalcolo = nullptr;          // "&Calcolo Codice Fiscale" (in check mode)
    QAction* VoceControllo = nullptr;        // "Co&ntrollo Codice Fiscale" (in calculation mode)
    QAction* VoceStampaDati = nullptr;       // "Sta&mpa dati anagrafici"
    QAction* VoceStampaTesserino = nullptr;  // "Stampa &tesserino"
    QAction* VoceEsci = nullptr;             // "&Esci"
    QMenu* MenuGuida = nullptr;              // "&Guida"
    QAction* VoceInfo = nullptr;             // "&Info"
    QAction* VoceAiuto = nullptr;            // "&Aiuto", F1
    QMenu* MenuContesto = nullptr;           // the window's context menu
    QAction* CopiaCodice = nullptr;          // "Copia il Codice Fiscale negli appunti"
    QAction* IncollaCodice = nullptr;        // "Incolla il Codice Fiscale dagli appunti"
    QAction* Incolla = nullptr;              // "Incolla il Cognome" ... of the focused field
};

}  // namespace brevando::finestra
