#include "window/GestoreCalcolo.h"

#include <QAction>
#include <QPushButton>

#include "engine/ControlliCalcolo.h"
#include "places/Archivio.h"
#include "places/Persona.h"
#include "printing/Stampa.h"
#include "window/Campi.h"
#include "window/GestoreSelettore.h"
#include "window/Messaggi.h"
#include "window/TFiscale.h"

namespace {
const QColor Argento(0xC0, 0xC0, 0xC0);
const QString DataVuota = QStringLiteral("  /  /    ");

}  // namespace

void GestoreCalcolo::TogliCodice() {
    f_.CCodice->clear();
    f_.VoceFile(3)->setEnabled(false);
    f_.VoceFile(4)->setEnabled(false);
}

void GestoreCalcolo::CampoCambiato() {
    TogliCodice();
}

void GestoreCalcolo::FSessoChange() {
    TogliCodice();
    const QString sesso = f_.FSesso->text();
    if (!sesso.isEmpty() && sesso != QLatin1String("M") && sesso != QLatin1String("F")) {
        f_.FSesso->clear();
        f_.FSesso->setFocus(Qt::OtherFocusReason);
    }
}

void GestoreCalcolo::FSessoEnter() {
    TFiscale::Colora(f_.FSesso, Argento);
}

void GestoreCalcolo::FSessoExit() {
    TFiscale::Colora(f_.FSesso, Qt::white);
}

void GestoreCalcolo::FDATNASEnter() {
    TFiscale::Colora(f_.FDATNAS, Argento);
    if (f_.FDATNAS->Testo().isEmpty()) {
        f_.FDATNAS->ImpostaMaschera();
        f_.FDATNAS->SelezioneAllIngresso(false);
    }
}

// A date that reads as one is shown with its year in full: the clerk sees the
// century that two typed digits were given, and the printouts carry it.
void GestoreCalcolo::CompletaData() {
    const auto data = LeggiDataNascita(In1252(f_.FDATNAS->Testo()), OggiDi(f_.Servizi()));
    if (data)
        f_.FDATNAS->setText(QString::fromLatin1(TestoDataNascita(*data)));
}

void GestoreCalcolo::FDATNASExit() {
    TFiscale::Colora(f_.FDATNAS, Qt::white);
    CompletaData();
    const QString data = f_.FDATNAS->Testo();
    if (data == DataVuota) {
        f_.FDATNAS->TogliMaschera();
        return;
    }
    if (data.size() >= 8 && (data[6] == QLatin1Char(' ') || data[7] == QLatin1Char(' '))) {
        f_.Msg().Mostra(TitoloCalcolo, QStringLiteral("La Data di Nascita è errata !"),
                        TipoMessaggio::Errore);
        f_.FDATNAS->setFocus(Qt::OtherFocusReason);
    }
}

void GestoreCalcolo::InvioDa(const QWidget* campo) {
    QWidget* prossimo = nullptr;
    if (campo == f_.FCOG)
        prossimo = f_.FNOM;
    if (campo == f_.FNOM)
        prossimo = f_.FSesso;
    if (campo == f_.FSesso)
        prossimo = f_.FLUONAS;
    if (campo == f_.FDATNAS)
        prossimo = f_.FCOG;
    if (prossimo)
        prossimo->setFocus(Qt::OtherFocusReason);
}

void GestoreCalcolo::CalCodClick() {
    // Alt+C from the date field runs before the field is left.
    CompletaData();
    const LuogoScelto& luogo = f_.Selettore().Scelto();
    DatiCalcolo dati;
    dati.Cognome = In1252(f_.FCOG->text());
    dati.Nome = In1252(f_.FNOM->text());
    dati.Sesso = In1252(f_.FSesso->text());
    dati.Luogo = In1252(f_.FLUONAS->text());
    // Only the place actually chosen counts: a typed prefix or a later search does not.
    dati.LuogoScelto = luogo.Valido && luogo.Numero > 0 && f_.FLUONAS->text() == luogo.Nome;
    dati.Data = In1252(f_.FDATNAS->Testo());
    EsitoCalcolo esito;
    CalcoloPersona(f_.Luoghi(), OggiDi(f_.Servizi())).Calcola(dati, luogo.Numero, esito);
    if (!esito.Errore.empty()) {
        f_.Msg().Mostra(TitoloCalcolo, Da1252(esito.Errore), TipoMessaggio::Errore);
        CampoDi(esito.CampoErrato)->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!esito.Nota.empty())
        f_.Msg().Mostra(TitoloCalcolo, Da1252(esito.Nota), TipoMessaggio::Informazione);
    MostraProvincia(luogo);
    f_.CCodice->setText(Da1252(esito.Codice));
    // The button takes the focus as from the keyboard, so its focus frame shows at once.
    f_.setAttribute(Qt::WA_KeyboardFocusChange);
    f_.AltCod->setFocus(Qt::TabFocusReason);
    f_.VoceFile(3)->setEnabled(true);
    f_.VoceFile(4)->setEnabled(true);
    if (!esito.Avviso.empty())
        f_.Msg().Mostra(TitoloCalcolo, Da1252(esito.Avviso), TipoMessaggio::Avviso);
}

QWidget* GestoreCalcolo::CampoDi(CampoCalcolo campo) const {
    switch (campo) {
        case CampoCalcolo::Cognome:
            return f_.FCOG;
        case CampoCalcolo::Nome:
            return f_.FNOM;
        case CampoCalcolo::Sesso:
            return f_.FSesso;
        case CampoCalcolo::Luogo:
            return f_.FLUONAS;
        case CampoCalcolo::Data:
            break;
    }
    return f_.FDATNAS;
}

// The code is computed with the kept place: its province shows beside it, also when
// the name was typed again with the list still open and the province field is empty.
void GestoreCalcolo::MostraProvincia(const LuogoScelto& luogo) {
    if (f_.FPV->text() == luogo.Provincia)
        return;
    f_.FPV->setText(luogo.Provincia);
    const auto provincia = f_.Luoghi().CercaProvincia(In1252(luogo.Provincia));
    f_.FPV->setToolTip(provincia ? Da1252(*provincia) : QString());
}

void GestoreCalcolo::AltCodClick() {
    f_.CCodice->clear();
    f_.FCOG->clear();
    f_.FNOM->clear();
    f_.FLUONAS->clear();
    f_.FSesso->clear();
    f_.FPV->clear();
    f_.FPV->setToolTip(QString());
    f_.FDATNAS->TogliMaschera();
    f_.FCOG->setFocus(Qt::OtherFocusReason);
}

DatiStampa GestoreCalcolo::Dati() const {
    DatiStampa dati;
    dati.Cognome = f_.FCOG->text();
    dati.Nome = f_.FNOM->text();
    dati.Sesso = f_.FSesso->text();
    dati.Luogo = f_.FLUONAS->text();
    dati.Sigla = f_.FPV->text();
    dati.NomeProvincia = f_.FPV->toolTip();
    dati.Data = f_.FDATNAS->Testo();
    dati.Codice = f_.CCodice->text();
    dati.AnnoCorrente = OggiDi(f_.Servizi()).anno;
    return dati;
}

void GestoreCalcolo::StampaDatiAnagraficiClick() {
    if (f_.Servizi().Dialogo)
        StampaDatiAnagrafici(Dati(), *f_.Servizi().Dialogo, &f_);
}

void GestoreCalcolo::StampaTesserinoClick() {
    if (f_.Servizi().Dialogo)
        StampaTesserino(Dati(), *f_.Servizi().Dialogo, &f_);
}
