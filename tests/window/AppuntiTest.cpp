// The context menu's items through the modes and the focus, and the clipboard.

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QWindow>

#include "Prova.h"

namespace {

class Appunti : public FinestraProva {
protected:
    // Visibility of the copy, code-paste and field-paste items, and the field paste's
    // caption when visible.
    QString Stato() const {
        // Three digits in the order copy, code paste, field paste; "001 Incolla il Nome", for
        // example, means only the field paste is shown, with its caption naming the focused field.
        QString s;
        for (const QAction* voce : {f_->CopiaCodice, f_->IncollaCodice, f_->Incolla})
            s += voce->isVisible() ? '1' : '0';
        if (f_->Incolla->isVisible())
            s += ' ' + f_->Incolla->text();
        return s;
    }
};

TEST_F(Appunti, TheMenuOffersOnlyWhatFitsTheModeAndTheFocus) {
    struct Passo {
        const char* cosa;
        std::function<void()> azione;
        QString atteso;
    };
    // The steps run in order on one window, each starting from the state the previous one left:
    // the start focus is the surname, the date field offers no paste, a computed code offers only
    // copy, and in check mode copy appears only while the code field has text.
    const std::vector<Passo> passi = {
        {"start", [] {}, "001 Incolla il Cognome"},
        {"first name", [&] { f_->FNOM->setFocus(); }, "001 Incolla il Nome"},
        {"place", [&] { f_->FLUONAS->setFocus(); }, "001 Incolla il Luogo di Nascita"},
        {"date", [&] { f_->FDATNAS->setFocus(); }, "000"},
        {"computed",
         [&] {
             Compila();
             f_->Calcolo().CalCodClick();
         },
         "100"},
        {"surname edited", [&] { Scrivi(f_->FCOG, "x"); }, "001 Incolla il Cognome"},
        {"check mode", [&] { f_->VoceControllo->trigger(); }, "010"},
        {"code typed", [&] { QTest::keyClicks(f_->CCodice, "R"); }, "110"},
        {"code emptied", [&] { f_->CCodice->clear(); }, "010"},
        {"calculation mode", [&] { f_->VoceCalcolo->trigger(); }, "101 Incolla il Cognome"},
    };
    for (const Passo& p : passi) {
        p.azione();
        EXPECT_EQ(Stato(), p.atteso) << p.cosa;
    }
}

TEST_F(Appunti, ARightClickOverAnInputFieldOpensTheWindowsMenu) {
    f_->FNOM->setFocus();
    // The event is sent at (5,5) inside FNOM; because the field's policy is NoContextMenu, the
    // window's own MenuContesto opens instead of the line edit's standard menu.
    QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(5, 5),
                             f_->FNOM->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(f_->FNOM, &evento);
    EXPECT_TRUE(f_->MenuContesto->isVisible());
    f_->MenuContesto->close();
    EXPECT_EQ(f_->FNOM->contextMenuPolicy(), Qt::NoContextMenu);
}

TEST_F(Appunti, ARightClickOnAnotherFieldKeepsTheFocusAndItsPasteCommand) {
    f_->FNOM->setFocus();
    // The clicks go through the QWindow so that they take the path of real mouse events; suCognome
    // is FCOG's point (5,5) in window coordinates.
    QWindow* finestra = f_->windowHandle();
    ASSERT_NE(finestra, nullptr);
    const QPoint suCognome = f_->FCOG->mapTo(f_.get(), QPoint(5, 5));
    QTest::mousePress(finestra, Qt::RightButton, Qt::NoModifier, suCognome);
    QTest::mouseRelease(finestra, Qt::RightButton, Qt::NoModifier, suCognome);
    // The right press leaves the focus on FNOM, so the menu's paste still targets the first name
    // and not the surname under the pointer.
    EXPECT_EQ(QApplication::focusWidget(), f_->FNOM);
    EXPECT_TRUE(f_->MenuContesto->isVisible());
    EXPECT_EQ(Stato(), "001 Incolla il Nome");
    f_->MenuContesto->close();

    // A left click still moves the focus as usual.
    QTest::mouseClick(finestra, Qt::LeftButton, Qt::NoModifier, suCognome);
    EXPECT_EQ(QApplication::focusWidget(), f_->FCOG);
}

TEST_F(Appunti, PasteEmptiesTheFocusedFieldThenTakesTheClipboardInCapitalsUpToItsLength) {
    Compila();
    f_->Calcolo().CalCodClick();
    ASSERT_TRUE(Stampabile());
    // The clipboard holds "verdi" followed by 35 'b's, 40 characters; the surname keeps 30 in
    // capitals, "VERDI" plus 25 'B's, and the edit withdraws the computed code.
    QApplication::clipboard()->setText(QString(40, 'b').replace(0, 5, "verdi"));
    f_->FCOG->setFocus();
    f_->Incolla->trigger();
    EXPECT_EQ(f_->FCOG->text(), QStringLiteral("VERDI") + QString(25, 'B'));
    EXPECT_FALSE(Stampabile());
    EXPECT_TRUE(f_->CCodice->text().isEmpty());

    // The place field: the pasted text is searched like typed text.
    QApplication::clipboard()->setText(QStringLiteral("romagna"));
    f_->FLUONAS->setFocus();
    f_->Incolla->trigger();
    EXPECT_EQ(f_->FLUONAS->text(), QStringLiteral("ROMAGNA"));
    EXPECT_TRUE(f_->ElencoLuoghi->isVisible());
    EXPECT_EQ(f_->ElencoLuoghi->item(0, 0)->text(), QStringLiteral("ROMAGNANO"));
}

TEST_F(Appunti, APastedLineEndsAtItsLineBreakAsInAOneLineField) {
    // A spreadsheet cell comes with its line break.
    QApplication::clipboard()->setText(QStringLiteral("verdi\r\nneri\n"));
    f_->FCOG->setFocus();
    f_->Incolla->trigger();
    // Only the text before the first line break survives, with the "\r" dropped as well, so
    // "verdi\r\nneri\n" gives "VERDI".
    EXPECT_EQ(f_->FCOG->text(), QStringLiteral("VERDI"));
    // The field's own paste key inserts the first line at the caret and keeps the rest.
    Scrivi(f_->FNOM, QStringLiteral("aldo"));
    // With the caret at 2 in "ALDO", the key paste inserts "X" between "AL" and "DO", leaves the
    // caret at 3, and discards the "y" line, while the menu paste empties the field first.
    f_->FNOM->setCursorPosition(2);
    QApplication::clipboard()->setText(QStringLiteral("x\ny"));
    QTest::keySequence(f_->FNOM, QKeySequence::Paste);
    EXPECT_EQ(f_->FNOM->text(), QStringLiteral("ALXDO"));
    EXPECT_EQ(f_->FNOM->cursorPosition(), 3);
}

TEST_F(Appunti, PasteWithNoFocusedNameFieldDoesNothingAndAnEmptyClipboardEmptiesTheField) {
    QApplication::clipboard()->setText(QStringLiteral("NERI"));
    // With the date field focused, the trigger pastes nowhere, and in particular not into the
    // surname.
    f_->FDATNAS->setFocus();
    f_->Incolla->trigger();
    EXPECT_TRUE(f_->FCOG->text().isEmpty());
    Scrivi(f_->FNOM, QStringLiteral("luca"));
    QApplication::clipboard()->clear();
    // An empty clipboard still empties the target, so FNOM loses "luca".
    f_->Incolla->trigger();
    EXPECT_TRUE(f_->FNOM->text().isEmpty());
}

TEST_F(Appunti, CopyPutsTheWholeCodeOnTheClipboardAndPastingItInCheckModeKeepsSixteen) {
    Compila();
    f_->Calcolo().CalCodClick();
    // Copying also selects the whole code in CCodice.
    f_->CopiaCodice->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("RSSMRA70A01H501S"));
    EXPECT_EQ(f_->CCodice->selectedText(), QStringLiteral("RSSMRA70A01H501S"));

    f_->VoceControllo->trigger();
    // A 20-character lowercase paste keeps its first sixteen characters in capitals, which then
    // check with no message and decode to ROMA.
    QApplication::clipboard()->setText(QStringLiteral("rssmra70a01h501sXYZW"));
    f_->IncollaCodice->trigger();
    EXPECT_EQ(f_->CCodice->text(), QStringLiteral("RSSMRA70A01H501S"));
    f_->CCalCod->click();
    EXPECT_TRUE(msg_.elenco.empty());
    EXPECT_EQ(f_->CLUONAS->text(), QStringLiteral("ROMA"));
}

// A code copied with blanks around it or between its groups takes its sixteen places,
// by the menu, by Ctrl+V and typed alike, and checks as correct.
TEST_F(Appunti, APastedCodeDropsTheBlanksAroundIt) {
    f_->VoceControllo->trigger();
    QApplication::clipboard()->setText(QStringLiteral(" RSSMRA70A01H501S \n"));
    f_->IncollaCodice->trigger();
    EXPECT_EQ(f_->CCodice->text(), QStringLiteral("RSSMRA70A01H501S"));
    f_->CCalCod->click();
    EXPECT_TRUE(msg_.elenco.empty());
    EXPECT_EQ(f_->CLUONAS->text(), QStringLiteral("ROMA"));

    f_->CAltCod->click();
    ASSERT_EQ(Fuoco(), f_->CCodice);
    QApplication::clipboard()->setText(QStringLiteral("\t rssmra70a01h501s"));
    QTest::keyClick(f_->CCodice, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f_->CCodice->text(), QStringLiteral("RSSMRA70A01H501S"));

    // In the second sample, removing the blanks before the line break gives "rssmra70a01h501sx",
    // 17 characters, which is cut to sixteen; the "y" after the break is never read.
    for (const char* scritto : {"RSS MRA 70A01 H501S", " rss  mra\t70a01 h501s x\ny"}) {
        f_->CAltCod->click();
        QApplication::clipboard()->setText(QString::fromLatin1(scritto));
        f_->IncollaCodice->trigger();
        EXPECT_EQ(f_->CCodice->text(), QStringLiteral("RSSMRA70A01H501S")) << scritto;
    }
    f_->CAltCod->click();
    // Typed spaces are dropped just as pasted ones are, so typing the grouped code fills exactly
    // sixteen places.
    QTest::keyClicks(f_->CCodice, QStringLiteral("RSS MRA 70A01 H501S"));
    EXPECT_EQ(f_->CCodice->text(), QStringLiteral("RSSMRA70A01H501S"));
    f_->CCalCod->click();
    EXPECT_TRUE(msg_.elenco.empty());
    EXPECT_EQ(f_->CLUONAS->text(), QStringLiteral("ROMA"));
}

}  // namespace
