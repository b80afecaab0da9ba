#include "window/Campi.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

namespace brevando::finestra {

namespace {
// Turns every letter into its capital; the edit's maximum length then cuts the text.
// A field holds one line: pasted text ends at its first line break, so a line copied
// with its break (a spreadsheet cell, say) arrives as the line alone.
class ValidatoreMaiuscolo : public QValidator {
public:
    using QValidator::QValidator;
    // Blanks are dropped wherever they come (a code written in groups of letters).
    void SenzaBlank() { senzaBlank_ = true; }
    State validate(QString& testo, int& cursore) const override {
        for (qsizetype rottura; (rottura = IndiceRottura(testo)) >= 0;) {
            // The caret stands after the pasted text: the rest of the paste goes,
            // the field's text after the caret stays.
            if (cursore > rottura) {
                testo.remove(rottura, cursore - rottura);
                cursore = static_cast<int>(rottura);
            } else {
                testo.truncate(rottura);
            }
        }
        // Letter by letter, as the one-byte code page does: "ß" has no capital of its
        // own and stays, to be refused by the name rules rather than become "SS".
        for (QChar& c : testo) c = c.toUpper();
        if (senzaBlank_)
            TogliBlank(testo, cursore);
        return Acceptable;
    }

private:
    static void TogliBlank(QString& testo, int& cursore) {
        for (qsizetype i = testo.size() - 1; i >= 0; --i) {
            if (!testo[i].isSpace())
                continue;
            testo.remove(i, 1);
            if (cursore > i)
                --cursore;
        }
    }
    static qsizetype IndiceRottura(const QString& testo) {
        for (qsizetype i = 0; i < testo.size(); ++i) {
            if (testo[i] == QLatin1Char('\n') || testo[i] == QLatin1Char('\r'))
                return i;
        }
        return -1;
    }
    bool senzaBlank_ = false;
};

const QString Maschera = QStringLiteral("99/99/9999;_");
}  // namespace

CampoMaiuscolo::CampoMaiuscolo(int lunghezzaMassima, QWidget* parent)
    : QLineEdit(parent), validatore_(new ValidatoreMaiuscolo(this)) {
    setValidator(validatore_);
    if (lunghezzaMassima > 0)
        setMaxLength(lunghezzaMassima);
}

void CampoMaiuscolo::SenzaBlank() {
    static_cast<ValidatoreMaiuscolo*>(validatore_)->SenzaBlank();
}

void CampoMaiuscolo::RiduciPerStare(int minimo) {
    base_ = font();
    minimo_ = minimo;
    connect(this, &QLineEdit::textChanged, this, &CampoMaiuscolo::Adatta, Qt::UniqueConnection);
    Adatta();
}

void CampoMaiuscolo::resizeEvent(QResizeEvent* evento) {
    QLineEdit::resizeEvent(evento);
    Adatta();
}

void CampoMaiuscolo::Adatta() {
    if (minimo_ <= 0)
        return;
    // The edit keeps a margin of 2 pixels each side and room for the caret.
    constexpr int MarginiECursore = 2 * 2 + 1;
    const QMargins margini = textMargins();
    const int spazio = contentsRect().width() - margini.left() - margini.right() - MarginiECursore;
    QFont carattere = base_;
    while (carattere.pixelSize() > minimo_ &&
           QFontMetrics(carattere).horizontalAdvance(text()) > spazio) {
        carattere.setPixelSize(carattere.pixelSize() - 1);
    }
    if (carattere != font())
        setFont(carattere);
}

CampoData::CampoData(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &CampoData::Controlla);
}

QString CampoData::Testo() const {
    if (!HaMaschera())
        return text();
    QString testo = displayText();
    return testo.replace(QLatin1Char('_'), QLatin1Char(' '));
}

void CampoData::ImpostaMaschera() {
    if (!HaMaschera())
        setInputMask(Maschera);
    Controlla();
}

void CampoData::TogliMaschera() {
    setInputMask(QString());
    clear();
    Controlla();
}

void CampoData::Controlla() {
    const QString testo = Testo();
    if (testo == ultimo_)
        return;
    ultimo_ = testo;
    emit Cambiato();
}

void CampoData::focusInEvent(QFocusEvent* evento) {
    QLineEdit::focusInEvent(evento);
    if (!selezione_) {
        deselect();
        setCursorPosition(PrimaPosizioneVuota());
    }
}

// Typing goes on where the date is missing (after "La Data di Nascita è errata !" the
// year): the first unfilled position, the start when none is or the field is empty.
int CampoData::PrimaPosizioneVuota() const {
    if (!HaMaschera())
        return 0;
    const qsizetype vuota = displayText().indexOf(QLatin1Char('_'));
    return vuota < 0 ? 0 : static_cast<int>(vuota);
}

void CampoData::keyPressEvent(QKeyEvent* evento) {
    if (!HaMaschera() || evento->key() != Qt::Key_Space || evento->modifiers() != Qt::NoModifier) {
        QLineEdit::keyPressEvent(evento);
        return;
    }
    int posizione = cursorPosition();
    if (posizione < displayText().size() && displayText()[posizione] == QLatin1Char('/'))
        ++posizione;
    if (posizione >= displayText().size())
        return;
    setSelection(posizione, 1);
    del();
    setCursorPosition(posizione + 1);
}

void ColoraFuoco(QWidget* campo, bool fuoco) {
    QPalette pal = campo->palette();
    pal.setColor(QPalette::Base, fuoco ? Argento : QColor(Qt::white));
    campo->setPalette(pal);
}

}  // namespace brevando::finestra
