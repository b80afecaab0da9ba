/*
 * Switches the main window between its two modes. Each method sets the title, shows or hides the
 * matching menu entries, and for every field pair shows one member and hides the other, clearing
 * values as it goes. Controllo shows the C-named fields and makes the code field editable and
 * focused. Calcolo shows the F-named fields, makes the code field read-only and gives the focus to
 * FCOG.
 */
#include "window/Modi.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include "window/Campi.h"
#include "window/Messaggi.h"

namespace brevando::finestra {

void Modi::Controllo() {
    finestra_.setWindowTitle(TitoloControllo);
    m_.CopiaCodice->setVisible(false);
    m_.IncollaCodice->setVisible(true);
    m_.Incolla->setVisible(false);
    m_.VoceCalcolo->setVisible(true);
    m_.VoceControllo->setVisible(false);
    m_.VoceStampaDati->setEnabled(false);
    m_.VoceStampaTesserino->setEnabled(false);
    s_.FSesso->hide();
    s_.CSESSO->show();
    // Each field is cleared as it is hidden, so no value typed in the other mode stays behind.
    s_.FDATNAS->clear();
    s_.CDATNAS->show();
    s_.FDATNAS->hide();
    s_.FPV->clear();
    s_.FPV->setToolTip(QString());
    s_.CPV->show();
    s_.FPV->hide();
    s_.FLUONAS->clear();
    s_.CLUONAS->show();
    s_.FLUONAS->hide();
    s_.FNOM->clear();
    s_.CNOM->show();
    s_.FNOM->hide();
    s_.FCOG->clear();
    s_.CCOG->show();
    s_.FCOG->hide();
    s_.CCodice->setReadOnly(false);
    s_.CCodice->clear();
    ColoraFuoco(s_.CCodice, true);
    s_.CCodice->setFocusPolicy(Qt::StrongFocus);
    s_.CCodice->setFocus(Qt::OtherFocusReason);
    s_.CCalCod->show();
    s_.CAltCod->show();
    s_.CalCod->hide();
    s_.AltCod->hide();
}

void Modi::Calcolo() {
    finestra_.setWindowTitle(TitoloCalcolo);
    m_.IncollaCodice->setVisible(false);
    m_.CopiaCodice->setVisible(true);
    m_.Incolla->setVisible(false);
    m_.VoceCalcolo->setVisible(false);
    m_.VoceControllo->setVisible(true);
    s_.CCodice->setReadOnly(true);
    s_.CCodice->clear();
    // Read-only here: Tab passes it by, but a click can still focus it.
    s_.CCodice->setFocusPolicy(Qt::ClickFocus);
    s_.CCOG->clear();
    s_.CCOG->hide();
    s_.FCOG->show();
    s_.CNOM->clear();
    s_.CNOM->hide();
    s_.FNOM->show();
    s_.CLUONAS->clear();
    s_.CLUONAS->hide();
    s_.FLUONAS->show();
    s_.CPV->clear();
    s_.CPV->setToolTip(QString());
    s_.CPV->hide();
    s_.FPV->show();
    s_.CDATNAS->clear();
    s_.CDATNAS->hide();
    s_.FDATNAS->TogliMaschera();
    s_.FDATNAS->show();
    s_.CSESSO->clear();
    s_.CSESSO->hide();
    s_.FSesso->clear();
    s_.FSesso->show();
    s_.CalCod->show();
    s_.AltCod->show();
    s_.CCalCod->hide();
    s_.CAltCod->hide();
    s_.FCOG->setFocus(Qt::OtherFocusReason);
}

}  // namespace brevando::finestra
