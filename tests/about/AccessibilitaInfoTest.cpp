// The "Info" box as a screen reader reads it through QAccessible.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "about/TAboutBox.h"
#include "about/TPannello.h"
#include "about/TTestoScorrevole.h"

using namespace brevando::informazioni;

namespace {

// Qt keeps the interface it gives, so the tests never delete it.
QAccessibleInterface* Interfaccia(QObject* oggetto) {
    return QAccessible::queryAccessibleInterface(oggetto);
}

TEST(InfoAccessibile, TheOkButtonReadsOkAndDescribesItselfWithItsHint) {
    TAboutBox box;
    QAccessibleInterface* ok = Interfaccia(box.PulsanteOk());
    EXPECT_EQ(ok->role(), QAccessible::Button);
    EXPECT_EQ(ok->text(QAccessible::Name), "OK");
    EXPECT_EQ(ok->text(QAccessible::Description), "Torna a Brevando");
}

// Three elements of the cover share one hint, so each row is checked on its own. SCOPED_TRACE tags
// any failure with that row's hint.
TEST(InfoAccessibile, EveryElementWithAHintDescribesItselfWithIt) {
    TAboutBox box;
    struct Caso {
        QWidget* elemento;
        const char* hint;
    };
    const Caso casi[] = {
        {box.Titolo(), "Versione programma"},
        {box.TestoScorrevole(), "Click per chiudere"},
        {box.Copertina(), "Click per altre informazioni sul programma"},
        {box.Emblema(), "Click per altre informazioni sul programma"},
        {box.Versione(), "Click per altre informazioni sul programma"},
        {box.Piattaforma(), "Click per altre informazioni sul programma"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.hint);
        EXPECT_EQ(Interfaccia(c.elemento)->text(QAccessible::Description),
                  QString::fromUtf8(c.hint));
    }
    // The emblem and the version also have a name, besides the description.
    EXPECT_EQ(Interfaccia(box.Emblema())->text(QAccessible::Name),
              "Emblema della Repubblica Italiana");
    EXPECT_EQ(Interfaccia(box.Versione())->text(QAccessible::Name), "Versione " BREVANDO_VERSIONE);
}

// Hints reach the strip only while the box is active and the mouse is inside it, so the window
// must first be active.
TEST(InfoAccessibile, TheStatusStripReadsTheHintItShows) {
    TAboutBox box;
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    // Fetched once: the name read later must follow the strip's text as it changes.
    QAccessibleInterface* striscia = Interfaccia(box.InfoHint());
    // The mouse over the OK button, then over the title.
    QTest::mouseMove(box.PulsanteOk(), box.PulsanteOk()->rect().center());
    // Delivers the enter and move events that update the strip.
    QApplication::processEvents();
    // The strip's own text is checked first, so a wrong name is not mistaken for a wrong hint.
    ASSERT_EQ(box.InfoHint()->Testo(), "Torna a Brevando");
    EXPECT_EQ(striscia->text(QAccessible::Name), "Torna a Brevando");
    QTest::mouseMove(box.Titolo(), box.Titolo()->rect().center());
    QApplication::processEvents();
    ASSERT_EQ(box.InfoHint()->Testo(), "Versione programma");
    EXPECT_EQ(striscia->text(QAccessible::Name), "Versione programma");
}

}  // namespace
