#include "window/GestoreSelettore.h"

#include <QAbstractSlider>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>

#include "places/Archivio.h"
#include "window/Campi.h"
#include "window/FinestraLuoghi.h"
#include "window/PeriodiRighe.h"
#include "window/Servizi.h"

namespace brevando::finestra {

using namespace brevando::luoghi;

namespace {
// Runs an operation on the window and shows the window afterwards, also when a read
// error ends the operation half-way.
template <typename F>
void ESMostra(GestoreSelettore& s, F&& operazione) {
    try {
        operazione();
    } catch (...) {
        s.MostraFinestra();
        throw;
    }
    s.MostraFinestra();
}
}  // namespace

bool GestoreSelettore::Aperto() const {
    return !c_.ElencoLuoghi->isHidden();
}

void GestoreSelettore::Chiudi() {
    c_.ElencoLuoghi->hide();
    c_.BarraLuoghi->hide();
}

void GestoreSelettore::FLUONASChange() {
    if (!riaprendo_)
        togliCodice_();
    finestra_.ImpostaRigaEvidenziata(0);
    const QString testo = c_.FLUONAS->text();
    if (testo.isEmpty()) {
        ultimaRicerca_.clear();
        {
            // A list that has the focus gives it up as it is hidden ("&Altro Codice" by
            // its access key, the switch to check mode): that is no choice, or the name
            // would come back into the field just emptied.
            const QScopedValueRollback svuotando(svuotando_, true);
            Chiudi();
        }
        c_.FPV->clear();
        c_.FPV->setToolTip(QString());
        return;
    }
    if (testo == ultimaRicerca_)
        return;
    // Set before the search, so that writing back a shortened text searches again.
    ultimaRicerca_ = testo;
    c_.ElencoLuoghi->show();
    c_.BarraLuoghi->show();
    const RisultatoRicerca ricerca = luoghi_.CercaLocalita(In1252(testo));
    const QString accettato = Da1252(ricerca.Accettato);
    // A name that the set open does not hold may be one that an update added since:
    // before the keystroke is taken back, the set in use is opened, if it changed, and
    // searched again.
    if (accettato != testo && ricarica_ && ricarica_()) {
        ultimaRicerca_.clear();
        FLUONASChange();
        return;
    }
    if (accettato == testo) {
        ESMostra(*this, [&] { finestra_.RiempiFinestra(ricerca.Inizio); });
    } else if (!accettato.isEmpty()) {
        c_.FLUONAS->setText(accettato);
        c_.FLUONAS->setCursorPosition(static_cast<int>(accettato.size()));
    } else {
        c_.FLUONAS->clear();
    }
}

void GestoreSelettore::FLUONASKeyDown() {
    c_.FDATNAS->setFocus(Qt::OtherFocusReason);
}

bool GestoreSelettore::FLUONASTasto(int tasto) {
    switch (tasto) {
        case Qt::Key_Tab:
            if (!Aperto())
                return false;
            ScegliEProsegui();
            return true;
        case Qt::Key_Down:
            Riapri();
            return true;
        case Qt::Key_Escape:
            if (!Aperto())
                return false;
            Chiudi();
            return true;
        default:
            return false;
    }
}

// Down opens the list for the field's text (the places from the first one when the
// field is empty); with the list open it takes the focus, its cursor row highlighted,
// so that the next Down moves down the list.
void GestoreSelettore::Riapri() {
    if (Aperto()) {
        c_.ElencoLuoghi->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (c_.FLUONAS->text().isEmpty()) {
        c_.ElencoLuoghi->show();
        c_.BarraLuoghi->show();
        ESMostra(*this, [&] { finestra_.RiempiFinestra(1); });
        return;
    }
    // The text is searched again as typed; a code on screen stays, since the text does
    // not change.
    const QScopedValueRollback riaprendo(riaprendo_, true);
    ultimaRicerca_.clear();
    FLUONASChange();
}

void GestoreSelettore::ScegliEProsegui() {
    Scegli(true);
    c_.FDATNAS->setFocus(Qt::TabFocusReason);
}

void GestoreSelettore::FLUONASExit() {
    if (Aperto())
        c_.ElencoLuoghi->setFocus(Qt::OtherFocusReason);
}

void GestoreSelettore::MostraFinestra() {
    FinestraLuoghi& fin = finestra_;
    QTableWidget* griglia = c_.ElencoLuoghi;
    mostrando_ = true;
    {
        const QSignalBlocker blocco(griglia);
        griglia->setRowCount(std::max(1, fin.NumRighe()));
        const std::vector<QString> periodi = PeriodiDelleRighe(fin, luoghi_);
        for (int r = 0; r < fin.NumRighe(); ++r) {
            const auto& riga = fin.Righe()[static_cast<std::size_t>(r)];
            const QString testi[2] = {Da1252(riga.Nome), Da1252(riga.Provincia)};
            for (int c = 0; c < 2; ++c) {
                QTableWidgetItem* cella = griglia->item(r, c);
                if (!cella) {
                    cella = new QTableWidgetItem;
                    griglia->setItem(r, c, cella);
                }
                cella->setText(testi[c]);
            }
            griglia->item(r, 0)->setData(RuoloPeriodo, periodi[static_cast<std::size_t>(r)]);
        }
        // Highlighted only while the list has the focus.
        if (griglia->hasFocus()) {
            griglia->setCurrentCell(
                fin.Cursore(), 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        } else {
            griglia->setCurrentCell(fin.Cursore(), 0, QItemSelectionModel::NoUpdate);
            griglia->clearSelection();
        }
    }
    {
        const QSignalBlocker blocco(c_.BarraLuoghi);
        c_.BarraLuoghi->setValue(fin.Pollice());
    }
    mostrando_ = false;
}

void GestoreSelettore::RegolaEvidenziazione() {
    FinestraLuoghi& fin = finestra_;
    if (!c_.ElencoLuoghi->hasFocus())
        fin.PortaCursore(fin.RigaEvidenziata());
    MostraFinestra();
}

void GestoreSelettore::ElencoEnter() {
    FinestraLuoghi& fin = finestra_;
    fin.PortaCursore(fin.RigaEvidenziata());
    MostraFinestra();
}

void GestoreSelettore::DopoDialogo() {
    finestra_.ImpostaRigaEvidenziata(finestra_.Cursore());
    ElencoEnter();
}

void GestoreSelettore::ElencoExit() {
    Scegli(true);
}

void GestoreSelettore::ElencoDoppioClic() {
    Scegli(false);
}

void GestoreSelettore::Scegli(bool daUscita) {
    FinestraLuoghi& fin = finestra_;
    const int riga = fin.Cursore();
    rigaScelta_ = riga;
    fin.ImpostaRigaEvidenziata(riga);
    // The list lost the focus to its own scroll bar, or was closed by the emptying of
    // the place field or by Escape: nothing is chosen.
    if (c_.BarraLuoghi->hasFocus() || svuotando_)
        return;
    if (riga < 0 || riga >= fin.NumRighe())
        return;
    const auto& r = fin.Righe()[static_cast<std::size_t>(riga)];
    const QString nome = Da1252(r.Nome);
    const QString sigla = Da1252(r.Provincia);
    ultimaRicerca_ = nome;
    // The chosen place is kept whole: a later search refills the per-row lists.
    const auto i = static_cast<std::size_t>(riga);
    if (i < fin.ElencoCodici().size() && i < fin.ElencoNumVariazione().size() &&
        i < fin.ElencoVariazione().size() && i < fin.ElencoNumeri().size()) {
        const LuogoScelto nuovo{nome,
                                sigla,
                                fin.ElencoCodici()[i],
                                fin.ElencoVariazione()[i],
                                std::stoi(fin.ElencoNumVariazione()[i]),
                                true,
                                fin.ElencoNumeri()[i]};
        // A code on screen belongs to the place on screen: another place withdraws it,
        // also one of the same name (whose field text, unchanged, runs no change handler).
        if (!(nuovo == scelto_))
            togliCodice_();
        scelto_ = nuovo;
    }
    c_.FLUONAS->setFocus(Qt::OtherFocusReason);
    c_.FLUONAS->setText(nome);
    c_.FLUONAS->setFocus(Qt::OtherFocusReason);
    c_.FPV->setText(sigla);
    if (daUscita && !sigla.isEmpty()) {
        if (const auto provincia = luoghi_.CercaProvincia(In1252(c_.FPV->text()))) {
            c_.FPV->setToolTip(Da1252(*provincia));
        }
    }
    Chiudi();
}

bool GestoreSelettore::DopoRicarica() {
    {
        const QScopedValueRollback svuotando(svuotando_, true);
        Chiudi();
    }
    ultimaRicerca_.clear();
    if (!scelto_.Valido)
        return true;
    const std::string nome = In1252(scelto_.Nome);
    const std::string provincia = In1252(scelto_.Provincia);
    for (const int n : luoghi_.ConNome(nome)) {
        const Luogo luogo = luoghi_.Localita(n);
        if (luogo.Provincia == provincia && luogo.Codice == scelto_.Codice) {
            scelto_.Numero = n;
            scelto_.Variazione = luogo.Variazione;
            scelto_.NumVariazione = luogo.NumVariazione;
            return true;
        }
    }
    scelto_ = LuogoScelto{};
    togliCodice_();
    return false;
}

// Escape closes the list as a drop-down list does: the focus goes back to the place
// field, which keeps its text, and no row is chosen.
void GestoreSelettore::ChiudiSenzaScegliere() {
    {
        const QScopedValueRollback chiudendo(svuotando_, true);
        c_.FLUONAS->setFocus(Qt::OtherFocusReason);
    }
    Chiudi();
}

bool GestoreSelettore::ElencoTasto(int tasto) {
    FinestraLuoghi& fin = finestra_;
    const int ultima = fin.NumRighe() - 1;
    switch (tasto) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Scegli(false);
            return true;
        case Qt::Key_Escape:
            ChiudiSenzaScegliere();
            return true;
        case Qt::Key_Tab:
            ScegliEProsegui();
            return true;
        case Qt::Key_Down:
            ESMostra(*this, [&] {
                if (fin.Cursore() >= ultima) {
                    fin.LineaGiu(OrigineMossa::Griglia);
                } else {
                    fin.SpostaCursore(fin.Cursore() + 1);  // the grid's own step
                }
            });
            return true;
        case Qt::Key_Up:
            ESMostra(*this, [&] {
                if (fin.Cursore() <= 1) {
                    fin.LineaSu(OrigineMossa::Griglia);
                } else {
                    fin.SpostaCursore(fin.Cursore() - 1);
                }
            });
            return true;
        case Qt::Key_PageDown:
            ESMostra(*this, [&] { fin.PaginaGiu(OrigineMossa::Griglia); });
            return true;
        case Qt::Key_PageUp:
            ESMostra(*this, [&] { fin.PaginaSu(OrigineMossa::Griglia); });
            return true;
        default:
            return false;
    }
}

void GestoreSelettore::ElencoCursore(int riga) {
    if (mostrando_)
        return;
    finestra_.SpostaCursore(riga);
    const QSignalBlocker blocco(c_.BarraLuoghi);
    c_.BarraLuoghi->setValue(finestra_.Pollice());
}

void GestoreSelettore::BarraScorri(int azione, int prima, int dopo) {
    FinestraLuoghi& fin = finestra_;
    RegolaEvidenziazione();
    c_.ElencoLuoghi->setFocus(Qt::OtherFocusReason);
    // The bar's step counts from where the thumb stood before the event.
    fin.ImpostaPollice(prima);
    ESMostra(*this, [&] {
        switch (azione) {
            case QAbstractSlider::SliderSingleStepAdd:
                fin.LineaGiu(OrigineMossa::Barra);
                break;
            case QAbstractSlider::SliderSingleStepSub:
                fin.LineaSu(OrigineMossa::Barra);
                break;
            case QAbstractSlider::SliderPageStepAdd:
                fin.PaginaGiu(OrigineMossa::Barra);
                break;
            case QAbstractSlider::SliderPageStepSub:
                fin.PaginaSu(OrigineMossa::Barra);
                break;
            default:
                // Dragging: the thumb follows the pointer, the window waits for the release.
                fin.ImpostaPollice(dopo);
                break;
        }
    });
}

void GestoreSelettore::BarraRilascio(int posizione) {
    RegolaEvidenziazione();
    c_.ElencoLuoghi->setFocus(Qt::OtherFocusReason);
    ESMostra(*this, [&] { finestra_.RilasciaPollice(posizione); });
}

void GestoreSelettore::BarraExit() {
    FinestraLuoghi& fin = finestra_;
    fin.ImpostaPollice(fin.RecordCorrente());
    const QSignalBlocker blocco(c_.BarraLuoghi);
    c_.BarraLuoghi->setValue(fin.Pollice());
}

}  // namespace brevando::finestra
