// The system print dialog, answered by a timer as a user would.
#include "printing/DialogoStampaSistema.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <functional>

using namespace brevando::stampa;

namespace {

// Waits for the dialog to be up, then lets the test act on it.
void QuandoAperto(std::function<void(QPrintDialog&)> azione) {
    // The single shot fires only once an event loop runs, which here is the modal loop Esegui
    // starts, so the lookup happens while the dialog is meant to be up.
    QTimer::singleShot(20, [azione] {
        if (auto* dialogo = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            azione(*dialogo);
        } else {
            // Any other modal widget, or none yet, schedules another try 20 ms later; there is no
            // limit on how many times it retries.
            QuandoAperto(azione);
        }
    });
}

// The dialog must offer printing to file but no page range, selection or current page; rejecting
// it must make Esegui return false.
TEST(DialogoStampaSistema, SceltaSenzaPagineNeSelezioneConFilePdf) {
    bool visto = false;
    QuandoAperto([&](QPrintDialog& dialogo) {
        visto = true;
        EXPECT_FALSE(dialogo.testOption(QAbstractPrintDialog::PrintPageRange));
        EXPECT_FALSE(dialogo.testOption(QAbstractPrintDialog::PrintSelection));
        EXPECT_FALSE(dialogo.testOption(QAbstractPrintDialog::PrintCurrentPage));
        EXPECT_TRUE(dialogo.testOption(QAbstractPrintDialog::PrintToFile));
        dialogo.reject();
    });
    QPrinter stampante;
    DialogoStampaSistema dialogo;
    EXPECT_FALSE(dialogo.Esegui(stampante, nullptr));
    // If the action never ran, the option checks above were skipped, so this guards against a pass
    // that checked nothing.
    EXPECT_TRUE(visto);
}

// Accepting the dialog must make Esegui return true.
TEST(DialogoStampaSistema, ConfermaEVera) {
    QuandoAperto([](QPrintDialog& dialogo) { dialogo.accept(); });
    QPrinter stampante;
    DialogoStampaSistema dialogo;
    EXPECT_TRUE(dialogo.Esegui(stampante, nullptr));
}

}  // namespace
