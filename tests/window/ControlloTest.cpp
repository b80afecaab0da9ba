// Check mode through the real window: the two switches, the messages of the check
// action with their titles and focus, the decoded labels.

#include <QClipboard>

#include "Prova.h"
#include "window/DatiControllo.h"

using namespace brevando::finestra;

namespace {

// Fixture over FinestraProva with three helpers that drive check mode through its widgets:
// entering the mode from its menu action, typing and submitting a code, and reading back the six
// decoded labels.
class Controllo : public FinestraProva {
protected:
    void EntraNelControllo() { f_->VoceControllo->trigger(); }
    // Clearing first makes consecutive calls each submit only the new code instead of appending to
    // the previous one, and clicking CCalCod runs the check as the button would.
    void Verifica(const QString& codice) {
        f_->CCodice->setFocus();
        f_->CCodice->clear();
        QTest::keyClicks(f_->CCodice, codice);
        f_->CCalCod->click();
    }
    // Order is CCOG, CNOM, CDATNAS, CSESSO, CLUONAS, CPV; every expected list below follows it, so
    // reordering here breaks each comparison.
    QStringList Etichette() const {
        return {f_->CCOG->text(),   f_->CNOM->text(),    f_->CDATNAS->text(),
                f_->CSESSO->text(), f_->CLUONAS->text(), f_->CPV->text()};
    }
};

// Starts from a printable calculated result so the test proves that entering check mode withdraws
// it: Stampabile turns false, the calculation fields are hidden and emptied, and the check labels
// and an editable CCodice take their place.
TEST_F(Controllo, EnteringCheckModeAfterACalculationEmptiesTheFormAndSwapsTheControls) {
    Compila();
    f_->Calcolo().CalCodClick();
    ASSERT_TRUE(Stampabile());
    EntraNelControllo();
    EXPECT_EQ(f_->windowTitle(), QStringLiteral("Controllo Codice Fiscale"));
    EXPECT_FALSE(f_->CopiaCodice->isVisible());
    EXPECT_TRUE(f_->IncollaCodice->isVisible());
    EXPECT_FALSE(f_->Incolla->isVisible());
    EXPECT_TRUE(f_->VoceCalcolo->isVisible());
    EXPECT_FALSE(f_->VoceControllo->isVisible());
    EXPECT_FALSE(Stampabile());
    for (QLineEdit* campo :
         std::initializer_list<QLineEdit*>{f_->FCOG, f_->FNOM, f_->FLUONAS, f_->FPV}) {
        EXPECT_TRUE(campo->isHidden());
        EXPECT_TRUE(campo->text().isEmpty());
    }
    EXPECT_TRUE(f_->FDATNAS->isHidden());
    // The emptied date field still shows its separators, so the trimmed text is compared with "/
    // /" rather than an empty string.
    EXPECT_EQ(f_->FDATNAS->Testo().trimmed(), QStringLiteral("/  /"));
    EXPECT_TRUE(f_->FSesso->isHidden());
    EXPECT_EQ(f_->FSesso->text(), QStringLiteral("M"));  // kept while hidden
    for (QLabel* etichetta : {f_->CCOG, f_->CNOM, f_->CLUONAS, f_->CPV, f_->CDATNAS, f_->CSESSO}) {
        EXPECT_FALSE(etichetta->isHidden());
    }
    EXPECT_TRUE(f_->CCodice->text().isEmpty());
    EXPECT_FALSE(f_->CCodice->isReadOnly());
    EXPECT_EQ(Fuoco(), f_->CCodice);
    // The base colour is grey while no code has been checked; after a successful decode it is
    // white, as the next test asserts.
    EXPECT_EQ(f_->CCodice->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_TRUE(f_->CCalCod->isVisible());
    EXPECT_TRUE(f_->CalCod->isHidden());
    EXPECT_FALSE(f_->ElencoLuoghi->isVisible());
    EXPECT_TRUE(msg_.elenco.empty());
}

// A lowercase code is accepted with no message and decoded into uppercase labels, and CPV also
// carries the place name as its tooltip.
TEST_F(Controllo, ACorrectCodeIsDecodedAndTheFocusGoesToAltroCodice) {
    EntraNelControllo();
    Verifica(QStringLiteral("rssmra70a01h501s"));
    EXPECT_TRUE(msg_.elenco.empty());
    EXPECT_EQ(Etichette(), (QStringList{"RSS", "MRA", "01/01/1970", "M", "ROMA", "RM"}));
    EXPECT_EQ(f_->CPV->toolTip(), QStringLiteral("ROMA"));
    EXPECT_EQ(Fuoco(), f_->CAltCod);
    EXPECT_EQ(f_->CCodice->palette().color(QPalette::Base), QColor(Qt::white));
    // Any edit of the code removes every decoded value at once.
    f_->CCodice->setFocus();
    // One Backspace is enough: the assertions expect all six labels and the tooltip to be cleared,
    // not just a shorter code.
    QTest::keyClick(f_->CCodice, Qt::Key_Backspace);
    EXPECT_EQ(Etichette(), QStringList(6, QString()));
    EXPECT_EQ(f_->CPV->toolTip(), QString());
}

TEST_F(Controllo, ADecodedCodeOffersItsVariantsAndItsDataInTheContextMenu) {
    // The context-menu actions live on a DatiControllo child found by type; the ASSERT stops the
    // test if the window has none.
    auto* dati = f_->findChild<DatiControllo*>();
    ASSERT_NE(dati, nullptr);
    // AggiornaVoci runs before each visibility read, so the lambda reports what the menu would
    // offer at that moment rather than a stale state.
    auto offerte = [&] {
        dati->AggiornaVoci();
        return dati->Varianti->isVisible() && dati->CopiaDati->isVisible();
    };
    EntraNelControllo();
    EXPECT_FALSE(offerte());
    // A code with substituted letters: its warning, then its data.
    Verifica(QStringLiteral("RSSMRA70A0MHRLMI"));
    // Guards that the code with substituted letters really decoded before its menu items are
    // tested.
    ASSERT_FALSE(Etichette().first().isEmpty());
    ASSERT_TRUE(offerte());
    // Cleared so the size check counts only the message from Varianti, not the warning raised by
    // the check itself.
    msg_.elenco.clear();
    dati->Varianti->trigger();
    ASSERT_EQ(msg_.elenco.size(), 1u);
    EXPECT_EQ(msg_.elenco[0].Titolo, QStringLiteral("Controllo Codice Fiscale"));
    EXPECT_EQ(msg_.elenco[0].Tipo, TipoMessaggio::Informazione);
    EXPECT_EQ(msg_.elenco[0].Testo,
              QStringLiteral("Il codice con tutte le cifre:\rRSSMRA70A01H501S\r\r"
                             "Le sue varianti di omocodia:\rRSSMRA70A01H50MK\rRSSMRA70A01H5LMV\r"
                             "RSSMRA70A01HRLMQ\rRSSMRA70A0MHRLMI\rRSSMRA70ALMHRLMT\r"
                             "RSSMRA7LALMHRLME\rRSSMRATLALMHRLMB"));
    // CopiaDati writes to the system clipboard, one decoded field per line, with the province line
    // carrying the place name as well.
    dati->CopiaDati->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("Codice fiscale: RSSMRA70A0MHRLMI\nCognome: RSS\nNome: MRA\n"
                             "Data di nascita: 01/01/1970\nSesso: M\nLuogo di nascita: ROMA\n"
                             "Provincia: RM - ROMA"));
    // An edit of the code withdraws them with the decoded values, as does a failed check.
    QTest::keyClick(f_->CCodice, Qt::Key_Backspace);
    EXPECT_FALSE(offerte());
    // A code whose last character differs fails the check, and the items stay withdrawn.
    Verifica(QStringLiteral("RSSMRA70A01H501X"));
    EXPECT_FALSE(offerte());
    // Calculation mode never offers them.
    Verifica(QStringLiteral("RSSMRA70A01H501S"));
    EXPECT_TRUE(offerte());
    // Switching back to calculation mode withdraws the items even though a valid code was just
    // decoded.
    f_->VoceCalcolo->trigger();
    EXPECT_FALSE(offerte());
}

// One table row: the code to set, an optional data file removed beforehand, and the title, text,
// kind and focus expected of the single message.
struct CasoControllo {
    const char* nome;
    const char* codice;
    const char* togli;  // data file removed first, or ""
    QString titolo;
    QString testo;  // "" when only the kind and the title are checked
    TipoMessaggio tipo;
    // True expects focus on CCodice after the message; false makes the test move focus to CAltCod
    // first and expect it to stay there.
    bool fuocoSulCodice;
};
// ctest and failure reports name the case, not its bytes.
void PrintTo(const CasoControllo& caso, std::ostream* os) {
    *os << caso.nome;
}

// Parameterised fixture that reuses Controllo's helpers, one CasoControllo per instance.
class MessaggiDelControllo : public Controllo,
                             public ::testing::WithParamInterface<CasoControllo> {};

TEST_P(MessaggiDelControllo, ShowOneMessageAndKeepTheCode) {
    const CasoControllo& c = GetParam();
    EntraNelControllo();
    // Only a non-empty togli removes a file, so just the two missing-file rows alter the
    // installation.
    if (*c.togli)
        prova_.Togli(QString::fromLatin1(c.togli));
    if (!c.fuocoSulCodice)
        f_->CAltCod->setFocus();
    // setText and a direct CCalCodClick call skip typing and the button, so the message comes from
    // the check handler alone.
    f_->CCodice->setText(QString::fromLatin1(c.codice));
    // Focus is captured before the check so the later assertion proves the message box leaves it
    // unchanged.
    QWidget* primaFuoco = c.fuocoSulCodice ? f_->CCodice : Fuoco();
    f_->Controllo().CCalCodClick();
    // Each failing row must produce exactly one message and leave both the typed code and the
    // window title as they were.
    ASSERT_EQ(msg_.elenco.size(), 1u);
    EXPECT_EQ(msg_.elenco[0].Titolo, c.titolo);
    if (!c.testo.isEmpty()) {
        EXPECT_EQ(msg_.elenco[0].Testo, c.testo);
    }
    EXPECT_EQ(msg_.elenco[0].Tipo, c.tipo);
    EXPECT_EQ(Fuoco(), primaFuoco);
    EXPECT_EQ(f_->CCodice->text(), QString::fromLatin1(c.codice));
    EXPECT_EQ(f_->windowTitle(), QStringLiteral("Controllo Codice Fiscale"));
}

// Common second sentence of both missing-file messages, appended after the file-specific first
// line.
const QString Mancante =
    QStringLiteral("Non è possibile eseguire il Controllo del Codice Fiscale.");

// The name generator returns each row's nome, so failures and ctest list cases as CodiceVuoto,
// CodiceCorto and so on.
INSTANTIATE_TEST_SUITE_P(
    Tabella, MessaggiDelControllo,
    ::testing::Values(
        CasoControllo{"CodiceVuoto", "", "", QStringLiteral("Controllo Codice Fiscale"),
                      QStringLiteral("Manca il Codice Fiscale da controllare !"),
                      TipoMessaggio::Errore, true},
        CasoControllo{"CodiceCorto", "RSSMRA70A01H501", "",
                      QStringLiteral("Controllo Codice Fiscale"),
                      QStringLiteral("La lunghezza del Codice Fiscale è errata !\rDeve essere di "
                                     "sedici caratteri."),
                      TipoMessaggio::Errore, true},
        CasoControllo{"CarattereDiControllo", "RSSMRA70A01H501T", "",
                      QStringLiteral("Controllo Codice Fiscale"), QString(), TipoMessaggio::Avviso,
                      true},
        CasoControllo{"MancaCod", "RSSMRA70A01H501S", "nurvex.cod",
                      QStringLiteral("Codice Fiscale"),
                      QStringLiteral("Il file nurvex.cod è mancante!\r") + Mancante,
                      TipoMessaggio::Errore, false},
        CasoControllo{"MancaCox", "RSSMRA70A01H501S", "nurvex.cox",
                      QStringLiteral("Codice Fiscale"),
                      QStringLiteral("Il file nurvex.cox è mancante o corrotto!\r") + Mancante,
                      TipoMessaggio::Errore, false}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// Checking the same code twice adds no message; CAltCod then empties the code and labels and
// returns focus to CCodice for the next entry.
TEST_F(Controllo, TwoChecksInARowAndAltroCodice) {
    EntraNelControllo();
    Verifica(QStringLiteral("RSSMRA70A01H501S"));
    Verifica(QStringLiteral("RSSMRA70A01H501S"));
    EXPECT_TRUE(msg_.elenco.empty());
    f_->CAltCod->click();
    EXPECT_TRUE(f_->CCodice->text().isEmpty());
    EXPECT_EQ(Etichette(), QStringList(6, QString()));
    EXPECT_EQ(Fuoco(), f_->CCodice);
}

// Leaving check mode after a successful decode must undo it fully: an empty read-only CCodice,
// hidden labels, the calculation button and menu item back, and focus on FCOG.
TEST_F(Controllo, ReturningToCalculationModeRestoresTheForm) {
    EntraNelControllo();
    Verifica(QStringLiteral("RSSMRA70A01H501S"));
    f_->VoceCalcolo->trigger();
    EXPECT_EQ(f_->windowTitle(), QStringLiteral("Calcolo Codice Fiscale"));
    EXPECT_TRUE(f_->CCodice->isReadOnly());
    EXPECT_TRUE(f_->CCodice->text().isEmpty());
    EXPECT_EQ(Etichette(), QStringList(6, QString()));
    for (QLabel* etichetta : {f_->CCOG, f_->CNOM, f_->CLUONAS, f_->CPV, f_->CDATNAS, f_->CSESSO}) {
        EXPECT_TRUE(etichetta->isHidden());
    }
    // Unlike entering check mode, where FSesso keeps "M" while hidden, returning to calculation
    // clears it and drops the date mask.
    EXPECT_TRUE(f_->FSesso->text().isEmpty());
    EXPECT_FALSE(f_->FDATNAS->HaMaschera());
    EXPECT_TRUE(f_->CalCod->isVisible());
    EXPECT_TRUE(f_->CCalCod->isHidden());
    EXPECT_FALSE(f_->VoceCalcolo->isVisible());
    EXPECT_TRUE(f_->VoceControllo->isVisible());
    EXPECT_EQ(Fuoco(), f_->FCOG);
    // The emptied code field hid the copy item again.
    EXPECT_FALSE(f_->CopiaCodice->isVisible());
    EXPECT_FALSE(f_->IncollaCodice->isVisible());
}

}  // namespace
