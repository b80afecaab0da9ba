#include "window/GestoreAppunti.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QRegularExpression>

#include "window/Campi.h"

namespace brevando::finestra {

namespace {
// Empties the field (its change handler runs when it held text), then pastes: the
// field's capitals and maximum length apply as for typed text.
void IncollaIn(QLineEdit* campo) {
    campo->clear();
    campo->paste();
}
}  // namespace

void GestoreAppunti::CopiaCodiceClick() {
    c_.CCodice->selectAll();
    c_.CCodice->copy();
}

// A code copied from a text often comes with blanks around it or between its groups,
// which would take places of the sixteen: the code field takes the code alone.
void GestoreAppunti::IncollaCodiceClick() {
    c_.CCodice->clear();
    IncollaNelCodice();
}

void GestoreAppunti::IncollaNelCodice() {
    if (c_.CCodice->isReadOnly())
        return;
    // The first line that holds something, as a field takes one line.
    QString testo = QApplication::clipboard()->text().trimmed();
    if (const qsizetype rottura = testo.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
        rottura >= 0) {
        testo.truncate(rottura);
    }
    testo.removeIf([](QChar c) { return c.isSpace(); });
    c_.CCodice->insert(testo);
}

void GestoreAppunti::IncollaClick() {
    for (QLineEdit* campo : {static_cast<QLineEdit*>(c_.FCOG), static_cast<QLineEdit*>(c_.FNOM),
                             static_cast<QLineEdit*>(c_.FLUONAS)}) {
        if (campo->hasFocus()) {
            IncollaIn(campo);
            return;
        }
    }
}

void GestoreAppunti::CampoEnter(const QWidget* campo) {
    QAction* voce = c_.Incolla;
    voce->setVisible(true);
    if (campo == c_.FCOG)
        voce->setText(QStringLiteral("Incolla il Cognome"));
    if (campo == c_.FNOM)
        voce->setText(QStringLiteral("Incolla il Nome"));
    if (campo == c_.FLUONAS)
        voce->setText(QStringLiteral("Incolla il Luogo di Nascita"));
}

void GestoreAppunti::CampoExit() {
    c_.Incolla->setVisible(false);
}

void GestoreAppunti::ApriMenu(const QPoint& dove) {
    for (QAction* voce : c_.MenuContesto->actions()) {
        if (voce->isVisible()) {
            c_.MenuContesto->popup(dove);
            return;
        }
    }
}

}  // namespace brevando::finestra
