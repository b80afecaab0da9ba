#pragma once
// The input fields of the window: edits that turn letters into capitals and keep a
// maximum length (typed, pasted or set by the program alike), and the date field
// with its edit mask.

#include <QLineEdit>

namespace brevando::finestra {

class CampoMaiuscolo : public QLineEdit {
    Q_OBJECT
public:
    // lunghezzaMassima 0: no limit.
    explicit CampoMaiuscolo(int lunghezzaMassima, QWidget* parent = nullptr);
    // Blanks typed or pasted are dropped (the code field).
    void SenzaBlank();
    // From now on a text wider than the field shows whole in a smaller size, down to
    // minimo pixels, rather than scrolled with its first letters out of sight; the
    // field's present font is the size of a text that fits.
    void RiduciPerStare(int minimo);

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void Adatta();
    QValidator* validatore_;
    QFont base_;
    int minimo_ = 0;  // 0: the font stays
};

// The date of birth: while it carries its mask "99/99/9999" the screen shows "_" for
// an unfilled digit, and Testo() reads it as a blank and keeps both "/". Digits typed
// or pasted fill the places in order, with or without separators (15031985,
// 15/03/1985, 15-03-1985, 15.03.1985); a year of two digits leaves two places blank
// until the window writes it in full. Without the mask the field is plain and empty.
class CampoData : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoData(QWidget* parent = nullptr);

    // The field's text: "dd/MM/yyyy" with blanks for unfilled positions, "" without mask.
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

// clSilver: the window's background, and the background of the field that has the focus.
inline const QColor Argento(0xC0, 0xC0, 0xC0);

// The one focus colour of the fields: silver while the window counts the field as
// focused, white otherwise.
void ColoraFuoco(QWidget* campo, bool fuoco);

}  // namespace brevando::finestra
