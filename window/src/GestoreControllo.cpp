#include "window/GestoreControllo.h"

#include <QAction>
#include <QPushButton>
#include <variant>

#include "places/Archivio.h"
#include "window/Campi.h"
#include "window/Messaggi.h"
#include "window/TFiscale.h"

namespace {
const QColor Argento(0xC0, 0xC0, 0xC0);
}

void GestoreControllo::ControlloCodiceFiscale1Click() {
    f_.setWindowTitle(TitoloControllo);
    f_.VoceContesto(0)->setVisible(false);
    f_.VoceContesto(1)->setVisible(true);
    f_.VoceContesto(2)->setVisible(false);
    f_.VoceFile(0)->setVisible(true);
    f_.VoceFile(1)->setVisible(false);
    f_.VoceFile(3)->setEnabled(false);
    f_.VoceFile(4)->setEnabled(false);
    f_.FSesso->hide();
    f_.CSESSO->show();
    f_.FDATNAS->clear();
    f_.CDATNAS->show();
    f_.FDATNAS->hide();
    f_.FPV->clear();
    f_.FPV->setToolTip(QString());
    f_.CPV->show();
    f_.FPV->hide();
    f_.FLUONAS->clear();
    f_.CLUONAS->show();
    f_.FLUONAS->hide();
    f_.FNOM->clear();
    f_.CNOM->show();
    f_.FNOM->hide();
    f_.FCOG->clear();
    f_.CCOG->show();
    f_.FCOG->hide();
    f_.CCodice->setReadOnly(false);
    f_.CCodice->clear();
    TFiscale::Colora(f_.CCodice, Argento);
    f_.CCodice->setFocusPolicy(Qt::StrongFocus);
    f_.CCodice->setFocus(Qt::OtherFocusReason);
    f_.CCalCod->show();
    f_.CAltCod->show();
    f_.CalCod->hide();
    f_.AltCod->hide();
}

void GestoreControllo::CalcoloCodiceFiscale1Click() {
    f_.setWindowTitle(TitoloCalcolo);
    f_.VoceContesto(1)->setVisible(false);
    f_.VoceContesto(0)->setVisible(true);
    f_.VoceContesto(2)->setVisible(false);
    f_.VoceFile(0)->setVisible(false);
    f_.VoceFile(1)->setVisible(true);
    f_.CCodice->setReadOnly(true);
    f_.CCodice->clear();
    f_.CCodice->setFocusPolicy(Qt::ClickFocus);
    f_.CCOG->clear();
    f_.CCOG->hide();
    f_.FCOG->show();
    f_.CNOM->clear();
    f_.CNOM->hide();
    f_.FNOM->show();
    f_.CLUONAS->clear();
    f_.CLUONAS->hide();
    f_.FLUONAS->show();
    f_.CPV->clear();
    f_.CPV->setToolTip(QString());
    f_.CPV->hide();
    f_.FPV->show();
    f_.CDATNAS->clear();
    f_.CDATNAS->hide();
    f_.FDATNAS->TogliMaschera();
    f_.FDATNAS->show();
    f_.CSESSO->clear();
    f_.CSESSO->hide();
    f_.FSesso->clear();
    f_.FSesso->show();
    f_.CalCod->show();
    f_.AltCod->show();
    f_.CCalCod->hide();
    f_.CAltCod->hide();
    f_.FCOG->setFocus(Qt::OtherFocusReason);
}

void GestoreControllo::CCalCodClick() {
    // The code files are read at the first check, whole, and kept with the places.
    if (const auto mancante = f_.Luoghi().ApriCodici()) {
        f_.Msg().Mostra(TitoloDati, Da1252(*mancante), TipoMessaggio::Errore);
        return;
    }
    if (ControllaDigitato(In1252(f_.CCodice->text()), *this, f_.Luoghi(), OggiDi(f_.Servizi())))
        f_.CAltCod->setFocus(Qt::OtherFocusReason);
    else
        f_.CCodice->setFocus(Qt::OtherFocusReason);
}

void GestoreControllo::CAltCodClick() {
    f_.CCodice->clear();
    f_.CCOG->clear();
    f_.CNOM->clear();
    f_.CLUONAS->clear();
    f_.CSESSO->clear();
    f_.CPV->clear();
    f_.CPV->setToolTip(QString());
    f_.CDATNAS->clear();
    f_.CCodice->setFocus(Qt::OtherFocusReason);
}

void GestoreControllo::CCodiceEnter() {
    TFiscale::Colora(f_.CCodice, Argento);
}

void GestoreControllo::CCodiceExit() {
    TFiscale::Colora(f_.CCodice, Qt::white);
}

void GestoreControllo::CCodiceChange() {
    f_.VoceContesto(0)->setVisible(!f_.CCodice->text().isEmpty());
    f_.CCOG->clear();
    f_.CNOM->clear();
    f_.CSESSO->clear();
    f_.CLUONAS->clear();
    f_.CDATNAS->clear();
    f_.CPV->clear();
    f_.CPV->setToolTip(QString());
}

void GestoreControllo::MostraMessaggio(std::string_view testo, TipoMessaggio tipo) {
    f_.Msg().Mostra(TitoloControllo, Da1252(testo), tipo);
}

void GestoreControllo::MostraLuogo(std::string_view nome, std::string_view provincia) {
    f_.CLUONAS->setText(Da1252(nome));
    f_.CPV->setText(Da1252(provincia));
}

void GestoreControllo::MostraProvincia(std::string_view nomeProvincia) {
    f_.CPV->setToolTip(Da1252(nomeProvincia));
}

void GestoreControllo::CancellaLuogo() {
    f_.CLUONAS->clear();
    f_.CPV->clear();
    f_.CPV->setToolTip(QString());
}

void GestoreControllo::MostraDati(std::string_view cognome, std::string_view nome,
                                  std::string_view data, std::string_view sesso) {
    f_.CCOG->setText(Da1252(cognome));
    f_.CNOM->setText(Da1252(nome));
    f_.CDATNAS->setText(Da1252(data));
    f_.CSESSO->setText(Da1252(sesso));
}
