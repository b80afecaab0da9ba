// The place picker driven through the real window: typing, taking back characters,
// leaving the list, the scroll bar, Enter around the place field.

#include <QHeaderView>
#include <QMenu>
#include <QWheelEvent>
#include <functional>

#include "Prova.h"

namespace {

class Selettore : public FinestraProva {};

TEST_F(Selettore, TheFirstLetterOpensTheListAtTheFirstPlaceWithTheFocusStillInTheField) {
    EXPECT_FALSE(f_->ElencoLuoghi->isVisible());
    Scrivi(f_->FLUONAS, QStringLiteral("r"));
    EXPECT_EQ(f_->FLUONAS->text(), QStringLiteral("R"));
    EXPECT_TRUE(f_->ElencoLuoghi->isVisible());
    EXPECT_TRUE(f_->BarraLuoghi->isVisible());
    EXPECT_EQ(Righe(),
              (QStringList{"ROMA", "ROMAGNANO", "ROMANO D'EZZELINO", "ROVIGO", "SAN TEODORO"}));
    EXPECT_EQ(f_->ElencoLuoghi->item(0, 1)->text(), QStringLiteral("RM"));
    EXPECT_EQ(Fuoco(), f_->FLUONAS);
    // ROMA is record 11: the thumb is on the last shown record less one.
    EXPECT_EQ(f_->BarraLuoghi->value(), 11 + FinestraLuoghi::RigheFinestra - 2);
    EXPECT_EQ(f_->BarraLuoghi->maximum(), ArchivioProva::VentiLuoghi);
}

TEST_F(Selettore, ACharacterThatContinuesNoNameIsTakenBack) {
    Scrivi(f_->FLUONAS, QStringLiteral("romx"));
    EXPECT_EQ(f_->FLUONAS->text(), QStringLiteral("ROM"));
    EXPECT_EQ(f_->FLUONAS->cursorPosition(), 3);
    EXPECT_EQ(Righe().first(), QStringLiteral("ROMA"));
    EXPECT_EQ(f_->Selettore().UltimaRicerca(), QStringLiteral("ROM"));

    // After a slide through the list, a new character refills from the search again.
    Tasto(Qt::Key_Return);  // into the list
    Tasto(Qt::Key_PageDown);
    Tasto(Qt::Key_PageDown);
    EXPECT_EQ(Righe().first(), QStringLiteral("TORINO"));
    Tasto(Qt::Key_Tab);  // leaving the list chooses its cursor row, the last place
    ASSERT_EQ(f_->FLUONAS->text(), QStringLiteral("ZUGLIO"));
    QTest::keyClicks(f_->FLUONAS, QStringLiteral("Q"));
    EXPECT_EQ(f_->FLUONAS->text(), QStringLiteral("ZUGLIO"));
    EXPECT_TRUE(f_->ElencoLuoghi->isVisible());
    EXPECT_EQ(Righe(), QStringList{"ZUGLIO"});
    EXPECT_EQ(f_->BarraLuoghi->value(), 19);
}

TEST_F(Selettore, AFirstLetterThatBeginsNoPlaceEmptiesTheFieldAndClosesTheList) {
    Scrivi(f_->FLUONAS, QStringLiteral("q"));
    EXPECT_EQ(f_->FLUONAS->text(), QString());
    EXPECT_FALSE(f_->ElencoLuoghi->isVisible());
    EXPECT_TRUE(msg_.elenco.empty());
}

struct Uscita {
    const char* nome;
    Qt::Key tasto;      // key that leaves the list
    int righeGiu;       // Down presses in the list first
    int riga;           // cursor row then
    const char* luogo;  // chosen place
    const char* sigla;
    const char* provincia;  // hint of FPV
};
// ctest and failure reports name the case, not its bytes.
void PrintTo(const Uscita& caso, std::ostream* os) {
    *os << caso.nome;
}

class UscitaDallaLista : public FinestraProva, public ::testing::WithParamInterface<Uscita> {};

// Enter chooses and brings the focus back to the place field; Tab chooses and goes on
// to the date, as Tab does from a field.
TEST_P(UscitaDallaLista, ChoosesTheCursorRowAndMovesTheFocus) {
    const Uscita& u = GetParam();
    Scrivi(f_->FLUONAS, QStringLiteral("rom"));
    Tasto(Qt::Key_Return);  // with the list open, Enter moves into it
    ASSERT_EQ(Fuoco(), f_->ElencoLuoghi);
    for (int i = 0; i < u.righeGiu; ++i) Tasto(Qt::Key_Down);
    Tasto(u.tasto);
    EXPECT_EQ(f_->FLUONAS->text(), QString::fromLatin1(u.luogo));
    EXPECT_EQ(f_->FPV->text(), QString::fromLatin1(u.sigla));
    const QWidget* dopo = u.tasto == Qt::Key_Tab ? static_cast<QWidget*>(f_->FDATNAS) : f_->FLUONAS;
    EXPECT_EQ(Fuoco(), dopo);
    EXPECT_FALSE(f_->ElencoLuoghi->isVisible());
    EXPECT_FALSE(f_->BarraLuoghi->isVisible());
    EXPECT_EQ(f_->Selettore().RigaScelta(), u.riga);
    EXPECT_EQ(f_->Selettore().Scelto().Nome, QString::fromLatin1(u.luogo));
    if (u.tasto == Qt::Key_Tab) {
        EXPECT_EQ(f_->FPV->toolTip(), QString::fromLatin1(u.provincia));
        return;
    }
    // With the list closed, Enter goes on to the date.
    Tasto(Qt::Key_Return);
    EXPECT_EQ(Fuoco(), f_->FDATNAS);
}

// Keys in the place field while the list is open: Tab chooses the list's cursor row
// and moves on, so the digits typed next are the date's; Down takes the clerk into the
// list (or opens it); Escape closes it, choosing nothing.
TEST_F(Selettore, TabInThePlaceFieldChoosesAndTheDateGetsTheNextKeys) {
    Scrivi(f_->FLUONAS, QStringLiteral("roma"));
    ASSERT_TRUE(f_->ElencoLuoghi->isVisible());
    Tasto(Qt::Key_Tab);
    QTest::keyClicks(Fuoco(), QStringLiteral("01011970"));
    EXPECT_EQ(f_->FLUONAS->text(), QStringLiteral("ROMA"));
    EXPECT_EQ(f_->FPV->text(), QStringLiteral("RM"));
    EXPECT_EQ(f_->FPV->toolTip(), QStringLiteral("ROMA"));
    EXPECT_TRUE(f_->Selettore().Scelto().Valido);
    EXPECT_FALSE(f_->ElencoLuoghi->isVisible());
    EXPECT_EQ(Fuoco(), f_->FDATNAS);
    EXPECT_EQ(f_->FDATNAS->Testo(), QStringLiteral("01/01/1970"));
}

TEST_F(Selettore, DownOpensOrEntersTheListAndEscapeInTheFieldClosesIt) {
    Scrivi(f_->FLUONAS, QStringLiteral("rom"));
    Tasto(Qt::Key_Escape);
    EXPECT_FALSE(f_->ElencoLuoghi->isVisible());
    EXPECT_EQ(Fuoco(), f_->FLUONAS);
    EXPECT_FALSE(f_->Selettore().Scelto().Valido);

    Tasto(Qt::Key_Down);  // closed: opens at the field's text, the focus stays
    EXPECT_TRUE(f_->ElencoLuoghi->isVisible());
    EXPECT_EQ(Fuoco(), f_->FLUONAS);
    EXPECT_EQ(Righe().value(0), QStringLiteral("ROMA"));
    Tasto(Qt::Key_Down);  // open: into the list, on its first row
    EXPECT_EQ(Fuoco(), f_->ElencoLuoghi);
    EXPECT_EQ(f_->ElencoLuoghi->currentRow(), 0);
    Tasto(Qt::Key_Down);
    Tasto(Qt::Key_Return);
    EXPECT_EQ(f_->FLUONAS->text(), QStringLiteral("ROMAGNANO"));

    // After a choice Down reopens the list and leaves a computed code alone.
    Scrivi(f_->FCOG, QStringLiteral("rossi"));
    Scrivi(f_->FNOM, QStringLiteral("mario"));
    Scrivi(f_->FSesso, QStringLiteral("m"));
    Scrivi(f_->FDATNAS, QStringLiteral("010170"));
    f_->Calcolo().CalCodClick();
    ASSERT_FALSE(f_->CCodice->text().isEmpty());
    f_->FLUONAS->setFocus();
    Tasto(Qt::Key_Down);
    EXPECT_TRUE(f_->ElencoLuoghi->isVisible());
    EXPECT_EQ(Righe().value(0), QStringLiteral("ROMAGNANO"));
    EXPECT_FALSE(f_->CCodice->text().isEmpty());
    Tasto(Qt::Key_Escape);
    EXPECT_EQ(f_->FLUONAS->text(), QStringLiteral("ROMAGNANO"));
    EXPECT_FALSE(f_->CCodice->text().isEmpty());

    // An empty field: the list from the first place.
    f_->FLUONAS->clear();
    Tasto(Qt::Key_Down);
    EXPECT_TRUE(f_->ElencoLuoghi->isVisible());
    EXPECT_EQ(f_->Finestra().RecordCorrente(), f_->Finestra().NumRighe());
}

TEST_F(Selettore, ShiftF10OpensTheWindowsMenuWhereverTheFocusIs) {
    Compila();
    f_->Calcolo().CalCodClick();  // the copy item: a menu to open by every control
    for (QWidget* campo : std::initializer_list<QWidget*>{f_->FNOM, f_->FDATNAS, f_->CalCod}) {
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_F10, Qt::ShiftModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f_->MenuContesto->isVisible(); }, 2000))
            << campo->objectName().toStdString();
        f_->MenuContesto->close();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabella, UscitaDallaLista,
    ::testing::Values(Uscita{"Invio", Qt::Key_Return, 0, 0, "ROMA", "RM", "ROMA"},
                      Uscita{"Tab", Qt::Key_Tab, 1, 1, "ROMAGNANO", "TN", "TRENTO"},
                      // Slid two records down; TS is no known province: no hint.
                      Uscita{"TabDopoScivolo", Qt::Key_Tab, 6, 4, "TRIESTE", "TS", ""}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(Selettore, AClickOnTheScrollBarChoosesNothing) {
    Scrivi(f_->FLUONAS, QStringLiteral("rom"));
    Tasto(Qt::Key_Return);
    ASSERT_EQ(Fuoco(), f_->ElencoLuoghi);
    const int prima = f_->BarraLuoghi->value();
    // The lower arrow of the bar: one line down.
    QTest::mouseClick(f_->BarraLuoghi, Qt::LeftButton, {},
                      QPoint(f_->BarraLuoghi->width() / 2, f_->BarraLuoghi->height() - 3));
    EXPECT_EQ(f_->FLUONAS->text(), QStringLiteral("ROM"));
    EXPECT_TRUE(f_->ElencoLuoghi->isVisible());
    EXPECT_EQ(Fuoco(), f_->ElencoLuoghi);
    EXPECT_EQ(f_->Finestra().Cursore(), 1);
    EXPECT_EQ(f_->BarraLuoghi->value(), prima + 1);
    EXPECT_FALSE(f_->Selettore().Scelto().Valido);
    // The list still makes the choice when it is left.
    Tasto(Qt::Key_Return);
    EXPECT_EQ(f_->FLUONAS->text(), QStringLiteral("ROMAGNANO"));
}

TEST_F(Selettore, ThumbReleasedNearTheEndShowsTheLastRecords) {
    Scrivi(f_->FLUONAS, QStringLiteral("a"));
    Tasto(Qt::Key_Return);
    // Dragging moves the thumb only; the window waits for the release.
    f_->BarraLuoghi->setSliderPosition(20);
    EXPECT_EQ(Righe().first(), QStringLiteral("ABANO TERME"));
    EXPECT_EQ(f_->BarraLuoghi->value(), 20);
    f_->Selettore().BarraRilascio(f_->BarraLuoghi->sliderPosition());
    EXPECT_EQ(Righe(), (QStringList{"TORINO", "TRIESTE", "VENEZIA", "VERONA", "ZUGLIO"}));
    EXPECT_EQ(f_->BarraLuoghi->value(), 15);
    EXPECT_EQ(Fuoco(), f_->ElencoLuoghi);
}

TEST_F(Selettore, ALetterTypedInTheListMovesNoRow) {
    Scrivi(f_->FLUONAS, QStringLiteral("rom"));
    Tasto(Qt::Key_Return);
    ASSERT_EQ(Fuoco(), f_->ElencoLuoghi);
    const int pollice = f_->BarraLuoghi->value();
    QTest::keyClicks(f_->ElencoLuoghi, QStringLiteral("rov"));
    EXPECT_EQ(f_->Finestra().Cursore(), 0);
    EXPECT_EQ(f_->ElencoLuoghi->currentRow(), 0);
    EXPECT_EQ(f_->BarraLuoghi->value(), pollice);
    EXPECT_EQ(f_->FLUONAS->text(), QStringLiteral("ROM"));
}

// The wheel over the scroll bar is no drag of the thumb: it moves the cursor as the
// arrow keys do, the thumb in step with it.
TEST_F(Selettore, TheWheelOverTheScrollBarMovesTheCursorNotTheThumbAlone) {
    Scrivi(f_->FLUONAS, QStringLiteral("a"));
    Tasto(Qt::Key_Return);
    const int prima = f_->BarraLuoghi->value();
    const QPoint centro = f_->BarraLuoghi->rect().center();
    QWheelEvent rotella(centro, f_->BarraLuoghi->mapToGlobal(centro), QPoint(), QPoint(0, -360),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f_->BarraLuoghi, &rotella);
    EXPECT_EQ(f_->ElencoLuoghi->currentRow(), 3);
    EXPECT_EQ(f_->BarraLuoghi->value(), prima + 3);
    EXPECT_EQ(f_->Finestra().Pollice(), prima + 3);
    EXPECT_EQ(Righe().first(), QStringLiteral("ABANO TERME"));
}

TEST_F(Selettore, ADoubleClickOnARowChoosesIt) {
    Scrivi(f_->FLUONAS, QStringLiteral("rom"));
    Tasto(Qt::Key_Return);
    Tasto(Qt::Key_Down);
    Tasto(Qt::Key_Down);
    f_->Selettore().ElencoDoppioClic();
    EXPECT_EQ(f_->FLUONAS->text(), QStringLiteral("ROMANO D'EZZELINO"));
    EXPECT_EQ(f_->FPV->text(), QStringLiteral("VI"));
    EXPECT_EQ(Fuoco(), f_->FLUONAS);
    EXPECT_FALSE(f_->ElencoLuoghi->isVisible());
}

TEST_F(Selettore, ADoubleClickAnywhereInTheListChoosesTheCursorRow) {
    // ZUGLIO is the file's last place: a window of one row.
    Scrivi(f_->FLUONAS, QStringLiteral("z"));
    ASSERT_EQ(Righe(), QStringList{"ZUGLIO"});
    QWidget* area = f_->ElencoLuoghi->viewport();
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(20, area->height() - 10));
    QTest::mouseDClick(area, Qt::LeftButton, {}, QPoint(20, area->height() - 10));
    EXPECT_EQ(f_->FLUONAS->text(), QStringLiteral("ZUGLIO"));
    EXPECT_EQ(f_->FPV->text(), QStringLiteral("UD"));
    EXPECT_EQ(Fuoco(), f_->FLUONAS);
    EXPECT_FALSE(f_->ElencoLuoghi->isVisible());
    EXPECT_TRUE(f_->Selettore().Scelto().Valido);
    // On a row: the click moves the cursor there, the double click chooses it.
    f_->FLUONAS->clear();
    Scrivi(f_->FLUONAS, QStringLiteral("rom"));
    const QRect riga = f_->ElencoLuoghi->visualRect(f_->ElencoLuoghi->model()->index(2, 0));
    QTest::mouseClick(area, Qt::LeftButton, {}, riga.center());
    QTest::mouseDClick(area, Qt::LeftButton, {}, riga.center());
    EXPECT_EQ(f_->FLUONAS->text(), QStringLiteral("ROMANO D'EZZELINO"));
    EXPECT_EQ(f_->Selettore().RigaScelta(), 2);
}

TEST_F(Selettore, ATypedLetterAfterAChoiceReopensTheListAndEmptyingTheFieldClearsTheProvince) {
    Scegli(QStringLiteral("ROMA"));
    ASSERT_EQ(f_->FPV->text(), QStringLiteral("RM"));
    QTest::keyClick(f_->FLUONAS, Qt::Key_Backspace);
    EXPECT_EQ(f_->FLUONAS->text(), QStringLiteral("ROM"));
    EXPECT_TRUE(f_->ElencoLuoghi->isVisible());
    f_->FLUONAS->clear();
    EXPECT_FALSE(f_->ElencoLuoghi->isVisible());
    EXPECT_EQ(f_->FPV->text(), QString());
    EXPECT_EQ(f_->FPV->toolTip(), QString());
}

// "&Altro Codice" by its access key and the switch to check mode leave the focus where
// it is: with the list browsed, emptying the place field hides the list, which gives
// up the focus without choosing its row.
TEST_F(Selettore, EmptyingThePlaceFieldWhileTheListHasTheFocusChoosesNothing) {
    const std::vector<std::pair<const char*, std::function<void()>>> azioni = {
        {"Altro Codice", [&] { f_->AltCod->click(); }},
        {"check mode and back",
         [&] {
             f_->VoceControllo->trigger();
             EXPECT_EQ(Fuoco(), f_->CCodice);
             f_->VoceCalcolo->trigger();
         }},
    };
    for (const auto& [nome, azione] : azioni) {
        Scegli(QStringLiteral("ROMA"));
        QTest::keyClick(f_->FLUONAS, Qt::Key_Backspace);
        Tasto(Qt::Key_Return);
        Tasto(Qt::Key_Down);
        ASSERT_EQ(Fuoco(), f_->ElencoLuoghi) << nome;
        azione();
        EXPECT_EQ(f_->FLUONAS->text(), QString()) << nome;
        EXPECT_EQ(f_->FPV->text(), QString()) << nome;
        EXPECT_EQ(f_->FPV->toolTip(), QString()) << nome;
        EXPECT_FALSE(f_->ElencoLuoghi->isVisible()) << nome;
        EXPECT_EQ(Fuoco(), f_->FCOG) << nome;
        EXPECT_EQ(f_->Selettore().UltimaRicerca(), QString()) << nome;
    }
    EXPECT_TRUE(msg_.elenco.empty());
}

TEST_F(Selettore, ADoubleClickOnTheChosenNameOnlyWithdrawsTheCode) {
    Compila();
    f_->Calcolo().CalCodClick();
    ASSERT_FALSE(f_->CCodice->text().isEmpty());
    QTest::mouseDClick(f_->FLUONAS, Qt::LeftButton);
    EXPECT_TRUE(f_->CCodice->text().isEmpty());
    EXPECT_FALSE(Stampabile());
    EXPECT_FALSE(f_->ElencoLuoghi->isVisible());
    EXPECT_EQ(f_->FLUONAS->text(), QStringLiteral("ROMA"));
}

TEST_F(Selettore, AfterTheAboutBoxTheListGetsBackItsHighlightedRow) {
    Scrivi(f_->FLUONAS, QStringLiteral("rom"));
    Tasto(Qt::Key_Return);
    Tasto(Qt::Key_Down);
    Tasto(Qt::Key_Down);
    f_->VoceInfo->trigger();
    EXPECT_EQ(info_.volte, 1);
    EXPECT_EQ(Fuoco(), f_->ElencoLuoghi);
    EXPECT_EQ(f_->Finestra().RigaEvidenziata(), 2);
    EXPECT_EQ(f_->ElencoLuoghi->currentRow(), 2);
    EXPECT_TRUE(f_->ElencoLuoghi->item(2, 0)->isSelected());
    // Without the focus no row shows highlighted.
    f_->Selettore().ElencoExit();
    EXPECT_TRUE(f_->ElencoLuoghi->selectedItems().isEmpty());
}

// The list never scrolls sideways: the names stay in sight whatever moves the
// cursor to the province column.
struct Laterale {
    const char* nome;
    std::function<void(QTableWidget*)> azione;
};

class ListaSenzaScorrimentoLaterale : public FinestraProva,
                                      public ::testing::WithParamInterface<Laterale> {};

TEST_P(ListaSenzaScorrimentoLaterale, TheNamesStayInSight) {
    Scrivi(f_->FLUONAS, QStringLiteral("rom"));
    Tasto(Qt::Key_Return);
    ASSERT_EQ(Fuoco(), f_->ElencoLuoghi);
    GetParam().azione(f_->ElencoLuoghi);
    EXPECT_EQ(f_->ElencoLuoghi->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(f_->ElencoLuoghi->columnViewportPosition(0), 0);
    const int fine = f_->ElencoLuoghi->columnViewportPosition(1) + f_->ElencoLuoghi->columnWidth(1);
    EXPECT_LE(fine, f_->ElencoLuoghi->viewport()->width());
}

INSTANTIATE_TEST_SUITE_P(
    Lista, ListaSenzaScorrimentoLaterale,
    ::testing::Values(
        Laterale{"End", [](QTableWidget* g) { QTest::keyClick(g, Qt::Key_End); }},
        Laterale{"CtrlEnd",
                 [](QTableWidget* g) { QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier); }},
        Laterale{"Destra", [](QTableWidget* g) { QTest::keyClick(g, Qt::Key_Right); }},
        Laterale{"ClicSullaProvincia",
                 [](QTableWidget* g) {
                     const QRect cella = g->visualRect(g->model()->index(2, 1));
                     QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cella.center());
                 }}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(Selettore, CtrlSpaceAndCtrlClickKeepTheRowHighlighted) {
    Scrivi(f_->FLUONAS, QStringLiteral("rom"));
    Tasto(Qt::Key_Return);
    Tasto(Qt::Key_Down);
    ASSERT_TRUE(f_->ElencoLuoghi->selectionModel()->isRowSelected(1, {}));
    QTest::keyClick(f_->ElencoLuoghi, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(Fuoco(), f_->ElencoLuoghi);
    EXPECT_EQ(f_->ElencoLuoghi->currentRow(), 1);
    EXPECT_TRUE(f_->ElencoLuoghi->selectionModel()->isRowSelected(1, {}));
    // Nor does a Ctrl+click on the highlighted row take it off.
    const QRect riga = f_->ElencoLuoghi->visualRect(f_->ElencoLuoghi->model()->index(1, 0));
    QTest::mouseClick(f_->ElencoLuoghi->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      riga.center());
    EXPECT_TRUE(f_->ElencoLuoghi->selectionModel()->isRowSelected(1, {}));
}

TEST_F(Selettore, EscapeClosesTheListWithoutChoosing) {
    Scrivi(f_->FLUONAS, QStringLiteral("rom"));
    Tasto(Qt::Key_Return);
    Tasto(Qt::Key_Down);
    Tasto(Qt::Key_Escape);
    EXPECT_FALSE(f_->ElencoLuoghi->isVisible());
    EXPECT_FALSE(f_->BarraLuoghi->isVisible());
    EXPECT_EQ(Fuoco(), f_->FLUONAS);
    EXPECT_EQ(f_->FLUONAS->text(), QStringLiteral("ROM"));
    EXPECT_TRUE(f_->FPV->text().isEmpty());
    EXPECT_FALSE(f_->Selettore().Scelto().Valido);
    // With the list closed, Enter goes on to the date.
    Tasto(Qt::Key_Return);
    EXPECT_EQ(Fuoco(), f_->FDATNAS);
}

// The wheel over the list (or its scroll bar) moves it as the arrow keys do: one row
// a notch, sliding the window at its edges; the list takes the focus.
TEST_F(Selettore, TheWheelMovesTheListLikeTheArrowKeys) {
    Scrivi(f_->FLUONAS, QStringLiteral("rom"));
    auto rotella = [&](QWidget* dove, int scatti) {
        const QPointF punto(dove->width() / 2.0, dove->height() / 2.0);
        QWheelEvent evento(punto, dove->mapToGlobal(punto), QPoint(), QPoint(0, 120 * scatti),
                           Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(dove, &evento);
    };
    rotella(f_->ElencoLuoghi->viewport(), -1);
    EXPECT_EQ(Fuoco(), f_->ElencoLuoghi);
    EXPECT_EQ(f_->ElencoLuoghi->currentRow(), 1);
    rotella(f_->ElencoLuoghi->viewport(), -4);  // to the last row, then one beyond it
    EXPECT_EQ(f_->ElencoLuoghi->currentRow(), 4);
    EXPECT_EQ(Righe().first(), QStringLiteral("ROMAGNANO"));
    rotella(f_->BarraLuoghi, 2);
    EXPECT_EQ(f_->ElencoLuoghi->currentRow(), 2);
    EXPECT_EQ(Righe().first(), QStringLiteral("ROMAGNANO"));
    EXPECT_TRUE(f_->ElencoLuoghi->selectionModel()->isRowSelected(2, {}));
}

}  // namespace
