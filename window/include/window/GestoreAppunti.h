#pragma once
// The context menu of the whole window and the clipboard: copy of the code, paste of
// a code, paste into the focused name or place field; the focus colours and the
// field-paste item of the three fields.

class TFiscale;
class QWidget;
class QPoint;

class GestoreAppunti {
public:
    explicit GestoreAppunti(TFiscale& f) : f_(f) {}

    void CopiaCodiceClick();
    void IncollaCodiceClick();
    void IncollaClick();
    // Ctrl+V (or Shift+Insert) in the code field: the clipboard's code at the caret.
    void IncollaNelCodice();
    // FCOG, FNOM, FLUONAS gain or lose the focus.
    void CampoEnter(QWidget* campo);
    void CampoExit(QWidget* campo);
    // Opens PopupMenu1 at a global position (nothing when no item is visible).
    void ApriMenu(const QPoint& dove);

private:
    TFiscale& f_;
};
