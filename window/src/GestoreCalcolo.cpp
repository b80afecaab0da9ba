#include "window/GestoreCalcolo.h"

#include <QAction>
#include <QPushButton>

#include "engine/ControlliCalcolo.h"
#include "places/Archivio.h"
#include "places/Persona.h"
#include "printing/Stampa.h"
#include "window/Campi.h"
#include "window/LuogoScelto.h"
#include "window/Messaggi.h"
#include "window/Servizi.h"

namespace brevando::finestra {

using namespace brevando::motore;
using namespace brevando::luoghi;
using namespace brevando::stampa;

namespace {
const QString DataVuota = QStringLiteral("  /  /    ");

// The note and the warning of one calculation go in one box, a blank line between them.
QString NotaEAvviso(const EsitoCalcolo& esito) {
    QString testo = Da1252(esito.Nota);
    if (!testo.isEmpty())
        testo += QStringLiteral("\r\r");
    return testo + Da1252(esito.Avviso);
}

}  // namespace

void GestoreCalcolo::TogliCodice() {
    c_.CCodice->clear();
    c_.VoceStampaDati->setEnabled(false);
    c_.VoceStampaTesserino->setEnabled(false);
}

void GestoreCalcolo::CampoCambiato() {
    TogliCodice();
}

void GestoreCalcolo::FSessoChange() {
    TogliCodice();
    const QString sesso = c_.FSesso->text();
    if (!sesso.isEmpty() && sesso != QLatin1String("M") && sesso != QLatin1String("F")) {
        c_.FSesso->clear();
        c_.FSesso->setFocus(Qt::OtherFocusReason);
    }
}

void GestoreCalcolo::FDATNASEnter() {
    if (c_.FDATNAS->Testo().isEmpty()) {
        c_.FDATNAS->ImpostaMaschera();
        c_.FDATNAS->SelezioneAllIngresso(false);
    }
}

// A date that reads as one is shown with its year in full: the clerk sees the
// century that two typed digits were given, and the printouts carry it.
void GestoreCalcolo::CompletaData() {
    const auto data = LeggiDataNascita(In1252(c_.FDATNAS->Testo()), OggiDi(servizi_));
    if (data)
        c_.FDATNAS->setText(QString::fromLatin1(TestoDataNascita(*data)));
}

void GestoreCalcolo::FDATNASExit() {
    CompletaData();
    const QString data = c_.FDATNAS->Testo();
    if (data == DataVuota) {
        c_.FDATNAS->TogliMaschera();
        return;
    }
    if (data.size() >= 8 && (data[6] == QLatin1Char(' ') || data[7] == QLatin1Char(' '))) {
        servizi_.Avvisi->Mostra(TitoloCalcolo, QStringLiteral("La Data di Nascita è errata !"),
                                TipoMessaggio::Errore);
        c_.FDATNAS->setFocus(Qt::OtherFocusReason);
    }
}

void GestoreCalcolo::InvioDa(const QWidget* campo) {
    QWidget* prossimo = nullptr;
    if (campo == c_.FCOG)
        prossimo = c_.FNOM;
    if (campo == c_.FNOM)
        prossimo = c_.FSesso;
    if (campo == c_.FSesso)
        prossimo = c_.FLUONAS;
    if (campo == c_.FDATNAS)
        prossimo = c_.FCOG;
    if (prossimo)
        prossimo->setFocus(Qt::OtherFocusReason);
}

void GestoreCalcolo::CalCodClick() {
    // Alt+C from the date field runs before the field is left.
    CompletaData();
    const LuogoScelto& luogo = scelto_;
    DatiCalcolo dati;
    dati.Cognome = In1252(c_.FCOG->text());
    dati.Nome = In1252(c_.FNOM->text());
    dati.Sesso = In1252(c_.FSesso->text());
    dati.Luogo = In1252(c_.FLUONAS->text());
    // Only the place actually chosen counts: a typed prefix or a later search does not.
    dati.LuogoScelto = luogo.Valido && luogo.Numero > 0 && c_.FLUONAS->text() == luogo.Nome;
    dati.Data = In1252(c_.FDATNAS->Testo());
    EsitoCalcolo esito;
    CalcoloPersona(luoghi_, OggiDi(servizi_)).Calcola(dati, luogo.Numero, esito);
    if (!esito.Errore.empty()) {
        servizi_.Avvisi->Mostra(TitoloCalcolo, Da1252(esito.Errore), TipoMessaggio::Errore);
        CampoDi(esito.CampoErrato)->setFocus(Qt::OtherFocusReason);
        return;
    }
    // One box a calculation. A change note alone informs, before the code shows; a
    // warning speaks of the code shown, so its box, which carries the note too, comes
    // once the code is on screen.
    const bool avviso = !esito.Avviso.empty();
    if (!esito.Nota.empty() && !avviso)
        servizi_.Avvisi->Mostra(TitoloCalcolo, Da1252(esito.Nota), TipoMessaggio::Informazione);
    MostraProvincia(luogo);
    c_.CCodice->setText(Da1252(esito.Codice));
    // The button takes the focus as from the keyboard, so its focus frame shows at once.
    c_.AltCod->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    c_.AltCod->setFocus(Qt::TabFocusReason);
    c_.VoceStampaDati->setEnabled(true);
    c_.VoceStampaTesserino->setEnabled(true);
    if (avviso)
        servizi_.Avvisi->Mostra(TitoloCalcolo, NotaEAvviso(esito), TipoMessaggio::Avviso);
}

QWidget* GestoreCalcolo::CampoDi(CampoCalcolo campo) const {
    switch (campo) {
        case CampoCalcolo::Cognome:
            return c_.FCOG;
        case CampoCalcolo::Nome:
            return c_.FNOM;
        case CampoCalcolo::Sesso:
            return c_.FSesso;
        case CampoCalcolo::Luogo:
            return c_.FLUONAS;
        case CampoCalcolo::Data:
            break;
    }
    return c_.FDATNAS;
}

// The code is computed with the kept place: its province shows beside it, also when
// the name was typed again with the list still open and the province field is empty.
void GestoreCalcolo::MostraProvincia(const LuogoScelto& luogo) {
    if (c_.FPV->text() == luogo.Provincia)
        return;
    c_.FPV->setText(luogo.Provincia);
    const auto provincia = luoghi_.CercaProvincia(In1252(luogo.Provincia));
    c_.FPV->setToolTip(provincia ? Da1252(*provincia) : QString());
}

void GestoreCalcolo::AltCodClick() {
    c_.CCodice->clear();
    c_.FCOG->clear();
    c_.FNOM->clear();
    c_.FLUONAS->clear();
    c_.FSesso->clear();
    c_.FPV->clear();
    c_.FPV->setToolTip(QString());
    c_.FDATNAS->TogliMaschera();
    c_.FCOG->setFocus(Qt::OtherFocusReason);
}

DatiStampa GestoreCalcolo::Dati() const {
    DatiStampa dati;
    dati.Cognome = c_.FCOG->text();
    dati.Nome = c_.FNOM->text();
    dati.Sesso = c_.FSesso->text();
    dati.Luogo = c_.FLUONAS->text();
    dati.Sigla = c_.FPV->text();
    dati.NomeProvincia = c_.FPV->toolTip();
    dati.Data = c_.FDATNAS->Testo();
    dati.Codice = c_.CCodice->text();
    dati.AnnoCorrente = OggiDi(servizi_).anno;
    return dati;
}

void GestoreCalcolo::StampaDatiAnagraficiClick() {
    if (servizi_.Dialogo)
        StampaDatiAnagrafici(Dati(), *servizi_.Dialogo, c_.CCodice->window());
}

void GestoreCalcolo::StampaTesserinoClick() {
    if (servizi_.Dialogo)
        StampaTesserino(Dati(), *servizi_.Dialogo, c_.CCodice->window());
}

}  // namespace brevando::finestra
