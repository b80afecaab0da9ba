#pragma once
// The input fields of the window: edits that turn letters into capitals and keep a
// maximum length (typed, pasted or set by the program alike), and the date field
// with its edit mask.

#include <QLineEdit>

class CampoMaiuscolo : public QLineEdit {
    Q_OBJECT
public:
    // lunghezzaMassima 0: no limit.
    explicit CampoMaiuscolo(int lunghezzaMassima, QWidget* parent = nullptr);
};

// The date of birth: while it carries its mask "99/99/99" the screen shows "_" for an
// unfilled digit, and Testo() reads it as a blank and keeps both "/". Without the
// mask the field is plain and empty.
class CampoData : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoData(QWidget* parent = nullptr);

    // The field's text: "dd/MM/yy" with blanks for unfilled positions, "" without mask.
    QString Testo() const;
    bool HaMaschera() const { return !inputMask().isEmpty(); }
    void ImpostaMaschera();
    void TogliMaschera();
    // Whether entering the field selects its whole text.
    void SelezioneAllIngresso(bool si) { selezione_ = si; }

signals:
    // Testo() changed.
    void Cambiato();

protected:
    void focusInEvent(QFocusEvent* evento) override;
    // A blank typed over a digit position leaves it unfilled and moves on.
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void Controlla();
    int PrimaPosizioneVuota() const;
    QString ultimo_;
    bool selezione_ = true;
};
