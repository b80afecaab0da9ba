#pragma once
// The window's life: creation (folder, data-file checks, grid scale), first showing
// (place files opened), help, About box, exit.

#include <QPointer>
#include <QTextBrowser>

namespace brevando::luoghi {
class Archivio;
}
class QAction;
class QScrollBar;
class QTableWidget;

namespace brevando::finestra {

using namespace brevando::luoghi;

class CampoMaiuscolo;
class GestoreSelettore;
struct ServiziFinestra;

class CicloVita {
public:
    // What the window's start touches: the field that takes the first focus, the
    // place field, the place list with its scroll bar, and the two code commands of
    // the context menu, hidden until a mode shows them.
    struct Controlli {
        CampoMaiuscolo* FCOG;
        CampoMaiuscolo* FLUONAS;
        QTableWidget* ElencoLuoghi;
        QScrollBar* BarraLuoghi;
        QAction* CopiaCodice;
        QAction* IncollaCodice;
    };

    // finestra: the main window, which the help opens over and "&Esci" closes.
    CicloVita(QWidget& finestra, const Controlli& controlli, Archivio& luoghi,
              GestoreSelettore& selettore, const ServiziFinestra& servizi)
        : finestra_(finestra),
          c_(controlli),
          luoghi_(luoghi),
          selettore_(selettore),
          servizi_(servizi) {}

    // False when a required data file is missing (its message has been shown).
    bool FormCreate();
    void FormShow();
    void EsciClick();
    void AiutoClick();
    void InfoClick();

    // The help window, once it has been opened.
    QTextBrowser* FinestraAiuto() const { return aiuto_; }
    // Default column width and row height of the picker grid at ppi pixels per inch.
    static int Scala(int valore, int ppi) { return valore * ppi / 96; }

private:
    QWidget& finestra_;
    const Controlli c_;
    Archivio& luoghi_;
    GestoreSelettore& selettore_;
    const ServiziFinestra& servizi_;
    QPointer<QTextBrowser> aiuto_;
};

}  // namespace brevando::finestra
