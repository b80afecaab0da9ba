#pragma once
// The main window: the fiscal-code card with its fields, the place picker, the two
// modes, the menus. The window owns the controls and routes their events; the
// handlers live in one class per concern (start and life, calculation, picker,
// check mode, clipboard and context menu).

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "window/Servizi.h"

class QAction;
class QMenu;
class QPushButton;
class QScrollBar;
class QTableWidget;
class QWheelEvent;
class CampoMaiuscolo;
class CampoData;
class Archivio;
class SorgenteArchivio;
class FinestraLuoghi;
class CicloVita;
class GestoreCalcolo;
class GestoreSelettore;
class GestoreControllo;
class GestoreAppunti;

class TFiscale : public QMainWindow {
    Q_OBJECT
public:
    // Creating the window makes its folder current and checks the data files; when
    // one is missing its message has been shown and Avviato() is false.
    explicit TFiscale(const ServiziFinestra& servizi, QWidget* parent = nullptr);
    ~TFiscale() override;

    bool Avviato() const { return avviato_; }

    // Runs a handler; an input/output error of the data files ends it and is shown.
    template <typename F>
    void Protetto(F&& gestore);
    void MostraErroreFile(const std::exception& errore);
    // A required data file is missing: its message, under the data files' title.
    void MostraFileMancante(const std::exception& errore);

    Messaggi& Msg() { return *servizi_.Avvisi; }
    const ServiziFinestra& Servizi() const { return servizi_; }
    Archivio& Luoghi() { return *luoghi_; }
    FinestraLuoghi& Finestra() { return *finestra_; }
    GestoreSelettore& Selettore() { return *selettore_; }
    GestoreCalcolo& Calcolo() { return *calcolo_; }
    GestoreControllo& Controllo() { return *controllo_; }
    GestoreAppunti& Appunti() { return *appunti_; }
    CicloVita& Ciclo() { return *ciclo_; }

    // Sets a field's background (white at rest, silver while it has the focus).
    static void Colora(QWidget* campo, const QColor& colore);

    // Controls, by the names the handlers use.
    CampoMaiuscolo* CCodice = nullptr;
    CampoMaiuscolo* FCOG = nullptr;
    CampoMaiuscolo* FNOM = nullptr;
    CampoMaiuscolo* FSesso = nullptr;
    CampoMaiuscolo* FLUONAS = nullptr;
    CampoMaiuscolo* FPV = nullptr;
    CampoData* FDATNAS = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QLabel* CCOG = nullptr;
    QLabel* CNOM = nullptr;
    QLabel* CLUONAS = nullptr;
    QLabel* CSESSO = nullptr;
    QLabel* CPV = nullptr;
    QLabel* CDATNAS = nullptr;
    QWidget* Panel2 = nullptr;
    QPushButton* CalCod = nullptr;
    QPushButton* AltCod = nullptr;
    QPushButton* CCalCod = nullptr;
    QPushButton* CAltCod = nullptr;

    QMenu* Opzioni1 = nullptr;  // "&File"
    QMenu* Guida1 = nullptr;    // "&Guida"
    QMenu* PopupMenu1 = nullptr;
    QAction* CalcoloCodiceFiscale1 = nullptr;
    QAction* ControlloCodiceFiscale1 = nullptr;
    QAction* StampaCodiceFiscale2 = nullptr;
    QAction* Stampatesserino1 = nullptr;
    QAction* Escidalprogramma1 = nullptr;
    QAction* About1 = nullptr;
    QAction* Aiuto1 = nullptr;
    QAction* CopiaCodice = nullptr;
    QAction* IncollaCodice = nullptr;
    QAction* Incolla = nullptr;

    // The items of "&File" and of the context menu, by position (separators included).
    QAction* VoceFile(int posizione) const;
    QAction* VoceContesto(int posizione) const;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void contextMenuEvent(QContextMenuEvent* evento) override;

private:
    void CreaFaccia();
    void CreaCampi();
    void CreaSelettore();
    void CreaPulsanti();
    void CreaMenu();
    void Collega();
    void Osserva(QWidget* controllo);
    // The focus moved from the window's point of view: exit then enter handlers.
    void Entra(QWidget* controllo);
    void Esci(QWidget* controllo);
    bool TastoPremuto(QWidget* controllo, int tasto);
    void EvidenziaSeGriglia(QWidget* controllo);
    bool ClicDestro(QEvent* evento);
    bool Rotella(QWheelEvent* evento);

    ServiziFinestra servizi_;
    bool avviato_ = false;
    bool mostrata_ = false;
    // The control whose enter handler ran last and whose exit handler has not.
    QPointer<QWidget> attivo_;
    int rotella_ = 0;  // wheel turn not yet a whole notch

    std::unique_ptr<Archivio> luoghi_;
    std::unique_ptr<SorgenteArchivio> sorgente_;
    std::unique_ptr<FinestraLuoghi> finestra_;
    std::unique_ptr<CicloVita> ciclo_;
    std::unique_ptr<GestoreSelettore> selettore_;
    std::unique_ptr<GestoreCalcolo> calcolo_;
    std::unique_ptr<GestoreControllo> controllo_;
    std::unique_ptr<GestoreAppunti> appunti_;
};

#include "places/Archivio.h"
#include "places/ErroreFile.h"

template <typename F>
void TFiscale::Protetto(F&& gestore) {
    try {
        gestore();
    } catch (const ErroreFile& errore) {
        MostraErroreFile(errore);
    } catch (const ErroreDati& errore) {
        MostraFileMancante(errore);
    }
}
