/*
 * Runs the check of a typed code and shows its findings in the read-only check fields.
 * CCalCodClick loads the code files first, then calls ControllaDigitato with this object, whose
 * Mostra and Cancella methods below fill the fields and receive its messages. While raccolta_
 * holds a value those messages are gathered, so a check ends with at most one box, shown after the
 * data. Changing the code empties the decoded fields, and CAltCodClick empties the code as well.
 */
#include "window/GestoreControllo.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <utility>
#include <variant>

#include "places/Archivio.h"
#include "window/Campi.h"
#include "window/Messaggi.h"
#include "window/Servizi.h"

namespace brevando::finestra {

using namespace brevando::luoghi;

void GestoreControllo::CCalCodClick() {
    // The code files are read at the first check, whole, and kept with the places.
    if (const auto mancante = luoghi_.ApriCodici()) {
        servizi_.Avvisi->Mostra(TitoloDati, Da1252(*mancante), TipoMessaggio::Errore);
        return;
    }
    // One box a check: a change note, a warning and an error of one code are read
    // together, under the icon of the gravest, once the decoded data are on screen.
    raccolta_.emplace();
    const bool corretto =
        ControllaDigitato(In1252(c_.CCodice->text()), *this, luoghi_, OggiDi(servizi_));
    // std::exchange takes the gathered text and empties raccolta_ in one step, so any message sent
    // later is shown at once by MostraMessaggio.
    const Raccolta detto = *std::exchange(raccolta_, std::nullopt);
    if (!detto.Testo.isEmpty())
        servizi_.Avvisi->Mostra(TitoloControllo, detto.Testo, detto.Tipo);
    if (corretto)
        c_.CAltCod->setFocus(Qt::OtherFocusReason);
    else
        c_.CCodice->setFocus(Qt::OtherFocusReason);
}

void GestoreControllo::CAltCodClick() {
    c_.CCodice->clear();
    c_.CCOG->clear();
    c_.CNOM->clear();
    c_.CLUONAS->clear();
    c_.CSESSO->clear();
    c_.CPV->clear();
    c_.CPV->setToolTip(QString());
    c_.CDATNAS->clear();
    c_.CCodice->setFocus(Qt::OtherFocusReason);
}

void GestoreControllo::CCodiceChange() {
    // Emptying the decoded fields, CCOG among them, is what makes DatiControllo::Decodificato
    // false after any edit of the code.
    c_.CopiaCodice->setVisible(!c_.CCodice->text().isEmpty());
    c_.CCOG->clear();
    c_.CNOM->clear();
    c_.CSESSO->clear();
    c_.CLUONAS->clear();
    c_.CDATNAS->clear();
    c_.CPV->clear();
    c_.CPV->setToolTip(QString());
}

namespace {
int Gravita(TipoMessaggio tipo) {
    switch (tipo) {
        case TipoMessaggio::Errore:
            return 2;
        case TipoMessaggio::Avviso:
            return 1;
        case TipoMessaggio::Informazione:
            break;
    }
    return 0;
}
}  // namespace

void GestoreControllo::MostraMessaggio(std::string_view testo, TipoMessaggio tipo) {
    if (!raccolta_) {
        servizi_.Avvisi->Mostra(TitoloControllo, Da1252(testo), tipo);
        return;
    }
    // A blank line separates the texts, as in the calculation's boxes.
    if (!raccolta_->Testo.isEmpty())
        raccolta_->Testo += QStringLiteral("\r\r");
    raccolta_->Testo += Da1252(testo);
    // The box keeps the type of the gravest message: an information followed by an error shows as
    // an error.
    if (Gravita(tipo) > Gravita(raccolta_->Tipo))
        raccolta_->Tipo = tipo;
}

void GestoreControllo::MostraLuogo(std::string_view nome, std::string_view provincia) {
    c_.CLUONAS->setText(Da1252(nome));
    c_.CPV->setText(Da1252(provincia));
}

void GestoreControllo::MostraProvincia(std::string_view nomeProvincia) {
    c_.CPV->setToolTip(Da1252(nomeProvincia));
}

void GestoreControllo::CancellaLuogo() {
    c_.CLUONAS->clear();
    c_.CPV->clear();
    c_.CPV->setToolTip(QString());
}

void GestoreControllo::MostraDati(std::string_view cognome, std::string_view nome,
                                  std::string_view data, std::string_view sesso) {
    c_.CCOG->setText(Da1252(cognome));
    c_.CNOM->setText(Da1252(nome));
    c_.CDATNAS->setText(Da1252(data));
    c_.CSESSO->setText(Da1252(sesso));
}

}  // namespace brevando::finestra
