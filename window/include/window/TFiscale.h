#pragma once
// The main window: the fiscal-code card with its fields, the place picker, the two
// modes, the menus. The window makes the controls and the menus (Scheda, Menu: the
// tests and the program's start reach them by these names) and routes their events;
// the handlers live in one class per concern (start and life, calculation, picker,
// check mode, the two modes, clipboard and context menu), each given the controls
// it works on and never the window.

#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "window/Protetto.h"
#include "window/Scheda.h"
#include "window/Servizi.h"

class QWheelEvent;
namespace brevando::luoghi {
class Archivio;
}

namespace brevando::finestra {

using namespace brevando::luoghi;

class SorgenteArchivio;
class FinestraLuoghi;
class CicloVita;
class GestoreCalcolo;
class GestoreSelettore;
class RicaricaDati;
class GestoreControllo;
class GestoreAppunti;
class Modi;

class TFiscale : public QMainWindow, public Scheda, public Menu {
    Q_OBJECT
public:
    // Creating the window makes its folder current and checks the data files; when
    // one is missing its message has been shown and Avviato() is false.
    explicit TFiscale(const ServiziFinestra& servizi, QWidget* parent = nullptr);
    ~TFiscale() override;

    bool Avviato() const { return avviato_; }

    FinestraLuoghi& Finestra() { return *finestra_; }
    GestoreSelettore& Selettore() { return *selettore_; }
    GestoreCalcolo& Calcolo() { return *calcolo_; }
    GestoreControllo& Controllo() { return *controllo_; }
    CicloVita& Ciclo() { return *ciclo_; }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void contextMenuEvent(QContextMenuEvent* evento) override;

private:
    // Runs a handler; an input/output error of the data files ends it and is shown.
    template <typename F>
    void Protetto(F&& gestore) {
        finestra::Protetto(*servizi_.Avvisi, std::forward<F>(gestore));
    }
    void CreaFaccia();
    void CreaCampi();
    void CreaSelettore();
    void CreaPulsanti();
    void CreaMenu();
    void CreaGestori();
    void Collega();
    void Osserva(QWidget* controllo);
    bool ColoraConFuoco(const QWidget* controllo) const;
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
    std::unique_ptr<GestoreSelettore> selettore_;
    std::unique_ptr<RicaricaDati> ricarica_;
    std::unique_ptr<GestoreCalcolo> calcolo_;
    std::unique_ptr<GestoreControllo> controllo_;
    std::unique_ptr<GestoreAppunti> appunti_;
    std::unique_ptr<Modi> modi_;
    std::unique_ptr<CicloVita> ciclo_;
};

}  // namespace brevando::finestra
