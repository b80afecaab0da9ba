#include "window/GestoreAppunti.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QRegularExpression>

#include "window/Campi.h"
#include "window/TFiscale.h"

namespace {
const QColor Argento(0xC0, 0xC0, 0xC0);

// Empties the field (its change handler runs when it held text), then pastes: the
// field's capitals and maximum length apply as for typed text.
void IncollaIn(QLineEdit* campo) {
    campo->clear();
    campo->paste();
}
}  // namespace

void GestoreAppunti::CopiaCodiceClick() {
    f_.CCodice->selectAll();
    f_.CCodice->copy();
}

// A code copied from a text often comes with blanks around it or between its groups,
// which would take places of the sixteen: the code field takes the code alone.
void GestoreAppunti::IncollaCodiceClick() {
    f_.CCodice->clear();
    IncollaNelCodice();
}

void GestoreAppunti::IncollaNelCodice() {
    if (f_.CCodice->isReadOnly())
        return;
    // The first line that holds something, as a field takes one line.
    QString testo = QApplication::clipboard()->text().trimmed();
    if (const qsizetype rottura = testo.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
        rottura >= 0) {
        testo.truncate(rottura);
    }
    testo.removeIf([](QChar c) { return c.isSpace(); });
    f_.CCodice->insert(testo);
}

void GestoreAppunti::IncollaClick() {
    for (QLineEdit* campo : {static_cast<QLineEdit*>(f_.FCOG), static_cast<QLineEdit*>(f_.FNOM),
                             static_cast<QLineEdit*>(f_.FLUONAS)}) {
        if (campo->hasFocus()) {
            IncollaIn(campo);
            return;
        }
    }
}

void GestoreAppunti::CampoEnter(QWidget* campo) {
    TFiscale::Colora(campo, Argento);
    QAction* voce = f_.VoceContesto(2);
    voce->setVisible(true);
    if (campo == f_.FCOG)
        voce->setText(QStringLiteral("Incolla il Cognome"));
    if (campo == f_.FNOM)
        voce->setText(QStringLiteral("Incolla il Nome"));
    if (campo == f_.FLUONAS)
        voce->setText(QStringLiteral("Incolla il Luogo di Nascita"));
}

void GestoreAppunti::CampoExit(QWidget* campo) {
    TFiscale::Colora(campo, Qt::white);
    f_.VoceContesto(2)->setVisible(false);
}

void GestoreAppunti::ApriMenu(const QPoint& dove) {
    for (QAction* voce : f_.PopupMenu1->actions()) {
        if (voce->isVisible()) {
            f_.PopupMenu1->popup(dove);
            return;
        }
    }
}
