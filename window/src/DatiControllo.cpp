#include "window/DatiControllo.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QStringList>

#include "engine/Omocodia.h"
#include "window/Accessibilita.h"
#include "window/Campi.h"
#include "window/Messaggi.h"
#include "window/TFiscale.h"

DatiControllo::DatiControllo(TFiscale& f) : QObject(&f), f_(f) {
    separatore_ = f_.PopupMenu1->addSeparator();
    Varianti = f_.PopupMenu1->addAction(QStringLiteral("Mostra le varianti di omocodia"));
    CopiaDati = f_.PopupMenu1->addAction(QStringLiteral("Copia dati"));
    for (QAction* voce : {separatore_, Varianti, CopiaDati}) voce->setVisible(false);
    connect(f_.PopupMenu1, &QMenu::aboutToShow, this, &DatiControllo::AggiornaVoci);
    connect(Varianti, &QAction::triggered, this, &DatiControllo::VariantiClick);
    connect(CopiaDati, &QAction::triggered, this, &DatiControllo::CopiaDatiClick);
}

// A correct check writes the decoded values; any change of the code empties them, and
// the switch to calculation mode makes the code field read-only.
bool DatiControllo::Decodificato() const {
    return !f_.CCodice->isReadOnly() && !f_.CCOG->text().isEmpty();
}

void DatiControllo::AggiornaVoci() {
    const bool decodificato = Decodificato();
    for (QAction* voce : {separatore_, Varianti, CopiaDati}) voce->setVisible(decodificato);
}

QString DatiControllo::TestoVarianti(const QString& codice) {
    const std::vector<std::string> codici = VariantiOmocodia(In1252(codice));
    QStringList righe{QStringLiteral("Il codice con tutte le cifre:"), Da1252(codici.front()),
                      QString(), QStringLiteral("Le sue varianti di omocodia:")};
    for (std::size_t i = 1; i < codici.size(); ++i) righe << Da1252(codici[i]);
    return righe.join(QLatin1Char('\r'));
}

void DatiControllo::VariantiClick() {
    if (!Decodificato())
        return;
    f_.Msg().Mostra(TitoloControllo, TestoVarianti(f_.CCodice->text()),
                    TipoMessaggio::Informazione);
}

void DatiControllo::CopiaDatiClick() {
    if (!Decodificato())
        return;
    QApplication::clipboard()->setText(Accessibilita::VociRisultato(f_, true).join('\n'));
}
