/*
 * Adds to the window's context menu a separator and two entries for the check mode: one lists the
 * omocodia variants of the code in a message box, the other copies the decoded data to the
 * clipboard. The entries stay hidden until the menu is about to open, and then show only if a code
 * has been decoded. Both click handlers test that condition again before acting.
 */
#include "window/DatiControllo.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QStringList>

#include "engine/Omocodia.h"
#include "window/Accessibilita.h"
#include "window/Campi.h"
#include "window/Messaggi.h"
#include "window/Servizi.h"

namespace brevando::finestra {

using namespace brevando::motore;

DatiControllo::DatiControllo(QWidget& finestra, const Scheda& scheda, QMenu& contesto,
                             Messaggi& avvisi)
    : QObject(&finestra), s_(scheda), avvisi_(avvisi) {
    separatore_ = contesto.addSeparator();
    Varianti = contesto.addAction(QStringLiteral("Mostra le varianti di omocodia"));
    CopiaDati = contesto.addAction(QStringLiteral("Copia dati"));
    // They start hidden because AggiornaVoci sets them each time the menu opens.
    for (QAction* voce : {separatore_, Varianti, CopiaDati}) voce->setVisible(false);
    connect(&contesto, &QMenu::aboutToShow, this, &DatiControllo::AggiornaVoci);
    connect(Varianti, &QAction::triggered, this, &DatiControllo::VariantiClick);
    connect(CopiaDati, &QAction::triggered, this, &DatiControllo::CopiaDatiClick);
}

// A correct check writes the decoded values; any change of the code empties them, and
// the switch to calculation mode makes the code field read-only.
bool DatiControllo::Decodificato() const {
    return !s_.CCodice->isReadOnly() && !s_.CCOG->text().isEmpty();
}

void DatiControllo::AggiornaVoci() {
    const bool decodificato = Decodificato();
    for (QAction* voce : {separatore_, Varianti, CopiaDati}) voce->setVisible(decodificato);
}

QString DatiControllo::TestoVarianti(const QString& codice) {
    // The first code returned is listed as the one with all digits, and every later one goes below
    // it as a variant.
    const std::vector<std::string> codici = VariantiOmocodia(In1252(codice));
    QStringList righe{QStringLiteral("Il codice con tutte le cifre:"), Da1252(codici.front()),
                      QString(), QStringLiteral("Le sue varianti di omocodia:")};
    for (std::size_t i = 1; i < codici.size(); ++i) righe << Da1252(codici[i]);
    return righe.join(QLatin1Char('\r'));
}

void DatiControllo::VariantiClick() {
    if (!Decodificato())
        return;
    avvisi_.Mostra(TitoloControllo, TestoVarianti(s_.CCodice->text()), TipoMessaggio::Informazione);
}

void DatiControllo::CopiaDatiClick() {
    if (!Decodificato())
        return;
    // For the clipboard the result lines are joined with '\n', while the message texts use '\r'.
    QApplication::clipboard()->setText(Accessibilita::VociRisultato(s_, true).join('\n'));
}

}  // namespace brevando::finestra
