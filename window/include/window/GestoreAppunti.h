#pragma once
// The context menu of the whole window and the clipboard: copy of the code, paste of
// a code, paste into the focused name or place field; the field-paste item of the
// three fields.

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace brevando::finestra {

class CampoMaiuscolo;

class GestoreAppunti {
public:
    // What the clipboard commands work on: the code, the three fields that take a
    // paste of their own, and the context menu with that paste's item.
    struct Controlli {
        CampoMaiuscolo* CCodice;
        CampoMaiuscolo* FCOG;
        CampoMaiuscolo* FNOM;
        CampoMaiuscolo* FLUONAS;
        QMenu* MenuContesto;
        QAction* Incolla;
    };

    explicit GestoreAppunti(const Controlli& controlli) : c_(controlli) {}

    void CopiaCodiceClick();
    void IncollaCodiceClick();
    void IncollaClick();
    // Ctrl+V (or Shift+Insert) in the code field: the clipboard's code at the caret.
    void IncollaNelCodice();
    // FCOG, FNOM, FLUONAS gain or lose the focus: their paste item shows or goes.
    void CampoEnter(const QWidget* campo);
    void CampoExit();
    // Opens the context menu at a global position (nothing when no item is visible).
    void ApriMenu(const QPoint& dove);

private:
    const Controlli c_;
};

}  // namespace brevando::finestra
