// Calculation mode through the real window: the checks of "&Calcola" in their
// order with their messages and focus, the date field, the change note, the code,
// and the code withdrawn by any later edit.

#include <QClipboard>
#include <QStyleOptionButton>

#include "Prova.h"
#include "engine/Calcolo.h"

using namespace brevando::motore;

namespace {

const QString Caratteri = QStringLiteral(
    " contiene caratteri non ammessi !\rI caratteri ammessi sono\rA-Z\r"
    "ÀÁÂÄÃÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜ\rblank\rapostrofo");

struct Controllo {
    const char* nome;
    const char* cognome;
    const char* nomeProprio;
    const char* sesso;
    const char* luogo;  // chosen from the list ("" none; "~ROM" typed and left unchosen)
    const char* data;   // typed digits
    QString messaggio;
    QWidget* (*campo)(TFiscale&);
};
// ctest and failure reports name the case, not its bytes.
void PrintTo(const Controllo& caso, std::ostream* os) {
    *os << caso.nome;
}

class ControlliCalcola : public FinestraProva, public ::testing::WithParamInterface<Controllo> {};

TEST_P(ControlliCalcola, TheFirstFailingCheckShowsItsMessageAndFocusesItsField) {
    const Controllo& c = GetParam();
    Scrivi(f_->FCOG, QString::fromUtf8(c.cognome));
    Scrivi(f_->FNOM, QString::fromUtf8(c.nomeProprio));
    Scrivi(f_->FSesso, QString::fromUtf8(c.sesso));
    const QString luogo = QString::fromUtf8(c.luogo);
    if (!luogo.isEmpty())
        Scegli(luogo.mid(luogo.startsWith('~') ? 1 : 0));
    if (*c.data)
        Scrivi(f_->FDATNAS, QString::fromUtf8(c.data));
    if (luogo.startsWith('~')) {
        // The chosen name shortened again: the list reopens on a mere prefix.
        f_->FLUONAS->setFocus();
        QTest::keyClick(f_->FLUONAS, Qt::Key_Backspace);
        ASSERT_TRUE(f_->ElencoLuoghi->isVisible());
    }
    const QString cognome = f_->FCOG->text();
    // Alt+C: the action runs where the focus stands.
    f_->Calcolo().CalCodClick();
    ASSERT_EQ(msg_.elenco.size(), 1u);
    EXPECT_EQ(msg_.elenco[0].Titolo, QStringLiteral("Calcolo Codice Fiscale"));
    EXPECT_EQ(msg_.elenco[0].Testo, c.messaggio);
    EXPECT_EQ(msg_.elenco[0].Tipo, TipoMessaggio::Errore);
    EXPECT_EQ(Fuoco(), c.campo(*f_));
    EXPECT_EQ(f_->FCOG->text(), cognome);
    EXPECT_TRUE(f_->CCodice->text().isEmpty());
    EXPECT_FALSE(Stampabile());
}

QWidget* Cog(TFiscale& f) {
    return f.FCOG;
}
QWidget* Nom(TFiscale& f) {
    return f.FNOM;
}
QWidget* Ses(TFiscale& f) {
    return f.FSesso;
}
QWidget* Luo(TFiscale& f) {
    return f.FLUONAS;
}
QWidget* Dat(TFiscale& f) {
    return f.FDATNAS;
}
const QString CognomeCorto = QStringLiteral("Il Cognome deve essere almeno di due caratteri !");
const QString NomeCorto = QStringLiteral("Il Nome deve essere almeno di due caratteri !");
const QString DataErrata = QStringLiteral("La Data di Nascita è errata !");
const QString MancaLuogo = QStringLiteral("Manca il Luogo di Nascita !");

INSTANTIATE_TEST_SUITE_P(
    Tabella, ControlliCalcola,
    ::testing::Values(
        Controllo{"TuttoVuoto", "", "", "", "", "", QStringLiteral("Inserire il Cognome !"), Cog},
        Controllo{"CognomeDiUnaLettera", "r", "mario", "m", "ROMA", "010170", CognomeCorto, Cog},
        Controllo{"CognomeLetteraApostrofo", "r'", "mario", "m", "ROMA", "010170", CognomeCorto,
                  Cog},
        Controllo{"NomeVuoto", "rossi", "", "m", "ROMA", "010170",
                  QStringLiteral("Inserire il Nome !"), Nom},
        Controllo{"SessoPrimaDelNomeCorto", "rossi", "m", "", "ROMA", "010170",
                  QStringLiteral("Inserire il Sesso !"), Ses},
        Controllo{"NomeCortoPrimaDeiCaratteri", "ross1", "m", "m", "ROMA", "010170", NomeCorto,
                  Nom},
        Controllo{"CognomeConCifra", "ross1", "mario", "m", "ROMA", "010170",
                  QStringLiteral("Il Cognome") + Caratteri, Cog},
        Controllo{"CognomeConEsszett", "roßi", "mario", "m", "ROMA", "010170",
                  QStringLiteral("Il Cognome") + Caratteri, Cog},
        Controllo{"NomeConTrattino", "rossi", "gian-carlo", "m", "ROMA", "010170",
                  QStringLiteral("Il Nome") + Caratteri, Nom},
        Controllo{"NomeDiUnaLetteraEApostrofo", "rossi", "'m", "m", "ROMA", "010170", NomeCorto,
                  Nom},
        Controllo{"LuogoVuoto", "rossi", "mario", "m", "", "010170", MancaLuogo, Luo},
        // A prefix of the chosen place is no chosen place, whatever the list shows.
        Controllo{"LuogoNonScelto", "rossi", "mario", "m", "~ROMA", "010170", MancaLuogo, Luo},
        Controllo{"DataVuota", "rossi", "mario", "m", "ROMA", "", DataErrata, Dat},
        Controllo{"TrentunoAprile", "rossi", "mario", "m", "ROMA", "310475", DataErrata, Dat},
        Controllo{"VentinoveFebbraioZeroUno", "rossi", "mario", "m", "ROMA", "290201", DataErrata,
                  Dat},
        Controllo{"SoloGiornoEMese", "rossi", "mario", "m", "ROMA", "0101", DataErrata, Dat},
        Controllo{"GiornoCifraEBianco", "rossi", "mario", "m", "ROMA", "1 0170", DataErrata, Dat}),
    [](const auto& caso) { return std::string(caso.param.nome); });

class Calcolo : public FinestraProva {};

TEST_F(Calcolo, ACompleteFormGivesTheCodeMovesTheFocusAndEnablesPrinting) {
    Compila();
    f_->CalCod->click();
    EXPECT_TRUE(msg_.elenco.empty());
    EXPECT_EQ(f_->CCodice->text(), QStringLiteral("RSSMRA70A01H501S"));
    EXPECT_EQ(Fuoco(), f_->AltCod);
    EXPECT_TRUE(Stampabile());
    EXPECT_TRUE(f_->CopiaCodice->isVisible());
    // Writing a field's own text again is no change: the code stays.
    f_->FCOG->setText(f_->FCOG->text());
    f_->FLUONAS->setText(f_->FLUONAS->text());
    EXPECT_EQ(f_->CCodice->text(), QStringLiteral("RSSMRA70A01H501S"));
    EXPECT_TRUE(Stampabile());
}

TEST_F(Calcolo, TheAccessKeyRunsTheActionWithoutMovingTheFocus) {
    Scrivi(f_->FCOG, QStringLiteral("rossi"));
    Scrivi(f_->FNOM, QStringLiteral("mario"));
    Scrivi(f_->FSesso, QStringLiteral("m"));
    // A typed prefix with the list open: the list keeps neither the focus nor a choice.
    Scrivi(f_->FLUONAS, QStringLiteral("rom"));
    QTest::keyClick(f_->FLUONAS, Qt::Key_C, Qt::AltModifier);
    // The button's click comes after its pressed look.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !msg_.elenco.empty(); }, 5000));
    QTest::qWait(10);
    ASSERT_EQ(msg_.elenco.size(), 1u);
    EXPECT_EQ(msg_.elenco[0].Testo, MancaLuogo);
    EXPECT_EQ(Fuoco(), f_->FLUONAS);
    EXPECT_TRUE(f_->ElencoLuoghi->isVisible());
    EXPECT_EQ(f_->FLUONAS->text(), QStringLiteral("ROM"));
}

TEST_F(Calcolo, TheTwentyNinthOfFebruaryTwoThousandPasses) {
    Compila(QStringLiteral("290200"));
    f_->Calcolo().CalCodClick();
    EXPECT_TRUE(msg_.elenco.empty());
    EXPECT_EQ(f_->CCodice->text().mid(6, 5), QStringLiteral("00B29"));
}

TEST_F(Calcolo, AWomansDayGetsForty) {
    Scrivi(f_->FCOG, QStringLiteral("rossi"));
    Scrivi(f_->FNOM, QStringLiteral("maria"));
    Scrivi(f_->FSesso, QStringLiteral("f"));
    Scegli(QStringLiteral("ROMA"));
    Scrivi(f_->FDATNAS, QStringLiteral("050382"));
    f_->Calcolo().CalCodClick();
    ASSERT_TRUE(msg_.elenco.empty());
    EXPECT_EQ(f_->CCodice->text(), QString::fromStdString(CalcolaCodice("ROSSI", "MARIA", "H501",
                                                                        "82", "03", "05", 40)));
    EXPECT_EQ(f_->CCodice->text().left(11), QStringLiteral("RSSMRA82C45"));
}

TEST_F(Calcolo, APlaceThatChangedProvinceShowsItsNoteBeforeTheCode) {
    Scrivi(f_->FCOG, QStringLiteral("rossi"));
    Scrivi(f_->FNOM, QStringLiteral("mario"));
    Scrivi(f_->FSesso, QStringLiteral("m"));
    Scegli(QStringLiteral("SAN"));
    ASSERT_EQ(f_->FLUONAS->text(), QStringLiteral("SAN TEODORO"));
    Scrivi(f_->FDATNAS, QStringLiteral("010170"));
    f_->Calcolo().CalCodClick();
    ASSERT_EQ(msg_.elenco.size(), 1u);
    EXPECT_EQ(msg_.elenco[0].Titolo, QStringLiteral("Calcolo Codice Fiscale"));
    EXPECT_EQ(msg_.elenco[0].Testo,
              QStringLiteral("SAN TEODORO\rha cambiato provincia\rda NU a SS"));
    EXPECT_EQ(msg_.elenco[0].Tipo, TipoMessaggio::Informazione);
    EXPECT_EQ(msg_.elenco[0].CodiceAllora, QString());
    EXPECT_EQ(f_->CCodice->text().mid(11, 4), QStringLiteral("I329"));
}

TEST_F(Calcolo, TheNoteNamesTheChosenPlacesProvinceAlsoWhenTheNameWasTypedAgain) {
    Scrivi(f_->FCOG, QStringLiteral("rossi"));
    Scrivi(f_->FNOM, QStringLiteral("mario"));
    Scrivi(f_->FSesso, QStringLiteral("m"));
    Scegli(QStringLiteral("SAN"));
    Scrivi(f_->FDATNAS, QStringLiteral("010170"));
    // Emptying the place field empties the province; the same name typed again is
    // still the chosen place.
    f_->FLUONAS->clear();
    Scrivi(f_->FLUONAS, QStringLiteral("san teodoro"));
    ASSERT_EQ(f_->FPV->text(), QString());
    f_->Calcolo().CalCodClick();
    ASSERT_EQ(msg_.elenco.size(), 1u);
    EXPECT_EQ(msg_.elenco[0].Testo,
              QStringLiteral("SAN TEODORO\rha cambiato provincia\rda NU a SS"));
    EXPECT_EQ(f_->CCodice->text().mid(11, 4), QStringLiteral("I329"));
}

TEST_F(Calcolo, ABrokenChangeFileEndsTheActionWithAnErrorBoxAndNoCode) {
    prova_.Svuota(QStringLiteral("nurvex.vec"));
    Scrivi(f_->FCOG, QStringLiteral("rossi"));
    Scrivi(f_->FNOM, QStringLiteral("mario"));
    Scrivi(f_->FSesso, QStringLiteral("m"));
    Scegli(QStringLiteral("SAN"));
    Scrivi(f_->FDATNAS, QStringLiteral("010170"));
    f_->CalCod->click();
    ASSERT_EQ(msg_.elenco.size(), 1u);
    EXPECT_EQ(msg_.elenco[0].Titolo, QStringLiteral("Brevando"));
    EXPECT_EQ(msg_.elenco[0].Tipo, TipoMessaggio::Errore);
    EXPECT_TRUE(msg_.elenco[0].Testo.contains(QStringLiteral("nurvex.vec")));
    EXPECT_TRUE(f_->CCodice->text().isEmpty());
    // The program goes on.
    f_->AltCod->click();
    EXPECT_EQ(Fuoco(), f_->FCOG);
}

struct Modifica {
    const char* nome;
    QWidget* (*campo)(TFiscale&);
    Qt::Key tasto;
};
// ctest and failure reports name the case, not its bytes.
void PrintTo(const Modifica& caso, std::ostream* os) {
    *os << caso.nome;
}

class ModificaDopoIlCalcolo : public FinestraProva,
                              public ::testing::WithParamInterface<Modifica> {};

TEST_P(ModificaDopoIlCalcolo, ClearsTheCodeAndDisablesPrinting) {
    Compila();
    f_->Calcolo().CalCodClick();
    ASSERT_FALSE(f_->CCodice->text().isEmpty());
    QWidget* campo = GetParam().campo(*f_);
    campo->setFocus();
    QTest::keyClick(campo, GetParam().tasto);
    EXPECT_TRUE(f_->CCodice->text().isEmpty());
    EXPECT_FALSE(f_->VoceStampaDati->isEnabled());
    EXPECT_FALSE(f_->VoceStampaTesserino->isEnabled());
    EXPECT_FALSE(f_->CopiaCodice->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Tabella, ModificaDopoIlCalcolo,
                         ::testing::Values(Modifica{"Cognome", Cog, Qt::Key_A},
                                           Modifica{"Nome", Nom, Qt::Key_Backspace},
                                           Modifica{"Sesso", Ses, Qt::Key_Backspace},
                                           Modifica{"Luogo", Luo, Qt::Key_Backspace},
                                           Modifica{"Data", Dat, Qt::Key_5}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(Calcolo, TheSexFieldTakesOnlyMOrF) {
    Scrivi(f_->FSesso, QStringLiteral("m"));
    EXPECT_EQ(f_->FSesso->text(), QStringLiteral("M"));
    f_->FSesso->clear();
    QTest::keyClicks(f_->FSesso, QStringLiteral("x"));
    EXPECT_EQ(f_->FSesso->text(), QString());
    EXPECT_EQ(Fuoco(), f_->FSesso);
    EXPECT_EQ(f_->FSesso->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    f_->FCOG->setFocus();
    EXPECT_EQ(f_->FSesso->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(Calcolo, TheDateFieldShowsItsMaskWhileInUseAndChecksTheYearOnExit) {
    Scrivi(f_->FDATNAS, QString());
    EXPECT_EQ(f_->FDATNAS->displayText(), QStringLiteral("__/__/____"));
    EXPECT_EQ(f_->FDATNAS->Testo(), QStringLiteral("  /  /    "));
    // Left untouched: the mask goes, the field is empty, no message.
    f_->FCOG->setFocus();
    EXPECT_EQ(f_->FDATNAS->Testo(), QString());
    EXPECT_FALSE(f_->FDATNAS->HaMaschera());
    EXPECT_TRUE(msg_.elenco.empty());
    // Day and month only: the message, and the focus stays in the date.
    Scrivi(f_->FDATNAS, QStringLiteral("0101"));
    EXPECT_EQ(f_->FDATNAS->Testo(), QStringLiteral("01/01/    "));
    f_->FCOG->setFocus();
    ASSERT_EQ(msg_.elenco.size(), 1u);
    EXPECT_EQ(msg_.elenco[0].Testo, DataErrata);
    EXPECT_EQ(msg_.elenco[0].Titolo, QStringLiteral("Calcolo Codice Fiscale"));
    EXPECT_EQ(Fuoco(), f_->FDATNAS);
    // An unfilled day position reads as a blank, and the field keeps both "/".
    f_->FDATNAS->clear();
    f_->FDATNAS->setCursorPosition(0);
    QTest::keyClicks(f_->FDATNAS, QStringLiteral("1 0170"));
    EXPECT_EQ(f_->FDATNAS->Testo(), QStringLiteral("1 /01/70  "));
    EXPECT_EQ(f_->FDATNAS->displayText(), QStringLiteral("1_/01/70__"));
}

TEST_F(Calcolo, EnterWalksTheFieldsAndAltroCodiceEmptiesTheForm) {
    f_->FCOG->setFocus();
    const std::vector<QWidget*> giro = {f_->FNOM, f_->FSesso, f_->FLUONAS, f_->FDATNAS, f_->FCOG};
    for (QWidget* prossimo : giro) {
        Tasto(Qt::Key_Return);
        EXPECT_EQ(Fuoco(), prossimo);
    }
    Compila();
    f_->Calcolo().CalCodClick();
    f_->AltCod->click();
    for (QLineEdit* campo : std::initializer_list<QLineEdit*>{f_->CCodice, f_->FCOG, f_->FNOM,
                                                              f_->FSesso, f_->FLUONAS, f_->FPV}) {
        EXPECT_TRUE(campo->text().isEmpty()) << campo->objectName().toStdString();
    }
    EXPECT_EQ(f_->FDATNAS->Testo(), QString());
    EXPECT_FALSE(f_->FDATNAS->HaMaschera());
    EXPECT_EQ(f_->FPV->toolTip(), QString());
    EXPECT_EQ(Fuoco(), f_->FCOG);
    EXPECT_FALSE(Stampabile());
    // The place chosen before no longer counts.
    Scrivi(f_->FCOG, QStringLiteral("rossi"));
    Scrivi(f_->FNOM, QStringLiteral("mario"));
    Scrivi(f_->FSesso, QStringLiteral("m"));
    Scrivi(f_->FDATNAS, QStringLiteral("010170"));
    f_->Calcolo().CalCodClick();
    ASSERT_EQ(msg_.elenco.size(), 1u);
    EXPECT_EQ(msg_.elenco[0].Testo, MancaLuogo);
}

TEST_F(Calcolo, ThePrintCommandsHandTheWindowsDataToThePrintDialog) {
    Compila();
    f_->Calcolo().CalCodClick();
    const DatiStampa dati = f_->Calcolo().Dati();
    EXPECT_EQ(dati.Cognome, QStringLiteral("ROSSI"));
    EXPECT_EQ(dati.Luogo, QStringLiteral("ROMA"));
    EXPECT_EQ(dati.Sigla, QStringLiteral("RM"));
    EXPECT_EQ(dati.NomeProvincia, QStringLiteral("ROMA"));
    EXPECT_EQ(dati.Data, QStringLiteral("01/01/1970"));  // the year in full, as shown
    EXPECT_EQ(DataStampata(dati), QStringLiteral("01/01/1970"));
    EXPECT_EQ(dati.Codice, QStringLiteral("RSSMRA70A01H501S"));
    f_->VoceStampaDati->trigger();
    f_->VoceStampaTesserino->trigger();
    EXPECT_EQ(dialogo_.chiamate, 2);
    EXPECT_EQ(dialogo_.genitore, f_.get());
}

TEST_F(Calcolo, TabWalksTheInputsThenTheButtonsSkippingTheCodeAndTheProvince) {
    f_->FCOG->setFocus();
    const std::vector<QWidget*> giro = {f_->FNOM,   f_->FSesso, f_->FLUONAS, f_->FDATNAS,
                                        f_->CalCod, f_->AltCod, f_->FCOG};
    for (QWidget* prossimo : giro) {
        Tasto(Qt::Key_Tab);
        EXPECT_EQ(Fuoco(), prossimo);
    }
}

// Two places of one name: a code on screen always belongs to the place on screen.
class DueArmo : public FinestraProva {
protected:
    DueArmo() : FinestraProva(ArchivioProva::DueArmo()) {}
};

TEST_F(DueArmo, ChoosingTheOtherPlaceOfTheSameNameWithdrawsTheCode) {
    const QString codiceTrento = QStringLiteral("RSSMRA70A01A417Z");
    Scrivi(f_->FCOG, QStringLiteral("rossi"));
    Scrivi(f_->FNOM, QStringLiteral("mario"));
    Scrivi(f_->FSesso, QStringLiteral("m"));
    Scegli(QStringLiteral("armo"), 1);  // ARMO (TN)
    Scrivi(f_->FDATNAS, QStringLiteral("010170"));
    f_->CalCod->click();
    ASSERT_EQ(f_->CCodice->text(), codiceTrento);

    // The name typed again after emptying the field, then Alt+C with the list open:
    // the code of the kept ARMO (TN) comes with its province.
    f_->FLUONAS->setFocus();
    f_->FLUONAS->selectAll();
    Tasto(Qt::Key_Backspace);
    ASSERT_TRUE(f_->FPV->text().isEmpty());
    QTest::keyClicks(f_->FLUONAS, QStringLiteral("armo"));
    ASSERT_TRUE(f_->ElencoLuoghi->isVisible());
    QTest::keyClick(f_->FLUONAS, Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f_->CCodice->text().isEmpty(); }, 5000));
    EXPECT_EQ(f_->CCodice->text(), codiceTrento);
    EXPECT_EQ(f_->FPV->text(), QStringLiteral("TN"));
    EXPECT_EQ(f_->FPV->toolTip(), QStringLiteral("TRENTO"));

    // Choosing ARMO (IM), the list's first row, changes the place but not the name.
    if (Fuoco() != f_->ElencoLuoghi)
        Tasto(Qt::Key_Return);
    ASSERT_EQ(Fuoco(), f_->ElencoLuoghi);
    ASSERT_EQ(f_->ElencoLuoghi->currentRow(), 0);
    Tasto(Qt::Key_Return);
    EXPECT_EQ(f_->FLUONAS->text(), QStringLiteral("ARMO"));
    EXPECT_EQ(f_->FPV->text(), QStringLiteral("IM"));
    EXPECT_TRUE(f_->CCodice->text().isEmpty());
    EXPECT_FALSE(Stampabile());

    f_->CalCod->click();
    EXPECT_EQ(f_->CCodice->text(), QStringLiteral("RSSMRA70A01A418B"));
    EXPECT_EQ(f_->FPV->text(), QStringLiteral("IM"));
}

// After "La Data di Nascita è errata !" the caret waits where the date is missing.
TEST_F(Calcolo, TypingAfterTheDateErrorCompletesTheDate) {
    Compila(QStringLiteral("0101"));
    Tasto(Qt::Key_Return);  // leaving the date field
    ASSERT_EQ(msg_.elenco.size(), 1u);
    ASSERT_EQ(Fuoco(), f_->FDATNAS);
    QTest::keyClicks(f_->FDATNAS, QStringLiteral("70"));
    EXPECT_EQ(f_->FDATNAS->Testo(), QStringLiteral("01/01/70  "));

    // Entering a half-filled field by Tab goes on after its last digit too.
    f_->AltCod->click();
    Scrivi(f_->FDATNAS, QStringLiteral("05"));
    f_->AltCod->setFocus(Qt::TabFocusReason);
    f_->FDATNAS->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f_->FDATNAS, QStringLiteral("0382"));
    EXPECT_EQ(f_->FDATNAS->Testo(), QStringLiteral("05/03/82  "));
}

// The date as clerks write it, typed or pasted: the year shows in full once the field
// is left, and the code takes its last two digits.
TEST_F(Calcolo, FourDigitYearsTypedOrPastedAndTwoDigitYearsShownInFull) {
    const struct {
        const char* scritto;
        bool incollato;
    } casi[] = {
        {"15031985", false},  {"15/03/1985", false}, {"15-03-1985", false}, {"15.03.1985", false},
        {"15/03/1985", true}, {"15-03-1985", true},  {"150385", false},     {"15/03/85", true},
    };
    for (const auto& c : casi) {
        f_->AltCod->click();
        Compila(QString());
        if (c.incollato) {
            QApplication::clipboard()->setText(QString::fromLatin1(c.scritto));
            f_->FDATNAS->paste();
        } else {
            QTest::keyClicks(f_->FDATNAS, QString::fromLatin1(c.scritto));
        }
        Tasto(Qt::Key_Tab);
        EXPECT_EQ(f_->FDATNAS->Testo(), QStringLiteral("15/03/1985")) << c.scritto;
        f_->Calcolo().CalCodClick();
        EXPECT_EQ(f_->CCodice->text().left(11), QStringLiteral("RSSMRA85C15")) << c.scritto;
    }
    EXPECT_TRUE(msg_.elenco.empty());
}

// Alt+C from the date field itself: the year is completed before the checks.
TEST_F(Calcolo, AltCFromTheDateFieldCompletesTheYearFirst) {
    Compila(QStringLiteral("150320"));
    ASSERT_EQ(Fuoco(), f_->FDATNAS);
    QTest::keyClick(f_->FDATNAS, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(msg_.elenco.empty());
    EXPECT_EQ(f_->FDATNAS->Testo(), QStringLiteral("15/03/2020"));
    EXPECT_EQ(f_->CCodice->text().left(11), QStringLiteral("RSSMRA20C15"));
    // The same digits in a year of four: a century before, the same code.
    f_->FDATNAS->setFocus();
    f_->FDATNAS->selectAll();
    QTest::keyClicks(f_->FDATNAS, QStringLiteral("15031920"));
    QTest::keyClick(f_->FDATNAS, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(f_->FDATNAS->Testo(), QStringLiteral("15/03/1920"));
    EXPECT_EQ(f_->CCodice->text().left(11), QStringLiteral("RSSMRA20C15"));
}

TEST_F(Calcolo, ADateAfterTodayOrBefore1800IsRefused) {
    const struct {
        const char* cifre;
        QString messaggio;
    } casi[] = {
        {"01012999", QStringLiteral("La Data di nascita è successiva alla data odierna !")},
        {"01011799", DataErrata},
    };
    for (const auto& c : casi) {
        f_->AltCod->click();
        msg_.elenco.clear();
        Compila(QString::fromLatin1(c.cifre));
        f_->Calcolo().CalCodClick();
        ASSERT_EQ(msg_.elenco.size(), 1u) << c.cifre;
        EXPECT_EQ(msg_.elenco[0].Testo, c.messaggio);
        EXPECT_EQ(Fuoco(), f_->FDATNAS);
        EXPECT_TRUE(f_->CCodice->text().isEmpty());
    }
}

// A name wider than its field shows whole in a smaller size, its first letter in sight;
// a short one keeps the field's size.
TEST_F(Calcolo, ALongSurnameShowsWholeInASmallerSize) {
    const auto larghezza = [](const QLineEdit* campo) {
        return QFontMetrics(campo->font()).horizontalAdvance(campo->text());
    };
    const QString cognome = QStringLiteral("MONTEMAGNO MARCHESANO D'AMATO");  // 29 characters
    ASSERT_GT(QFontMetrics(f_->FCOG->font()).horizontalAdvance(cognome), f_->FCOG->width());
    Scrivi(f_->FCOG, cognome);
    ASSERT_EQ(f_->FCOG->text(), cognome);
    EXPECT_LT(f_->FCOG->font().pixelSize(), 12);
    EXPECT_LE(larghezza(f_->FCOG), f_->FCOG->contentsRect().width() - 4);
    f_->AltCod->click();
    Scrivi(f_->FCOG, QStringLiteral("rossi"));
    EXPECT_EQ(f_->FCOG->font().pixelSize(), 12);
}

// An access key runs its action at once: what is typed right after lands in the
// field that the action gave the focus to.
TEST_F(Calcolo, KeysTypedRightAfterAltALandInTheSurname) {
    Compila();
    QTest::keyClick(Fuoco(), Qt::Key_C, Qt::AltModifier);
    ASSERT_EQ(Fuoco(), f_->AltCod);
    ASSERT_FALSE(f_->CCodice->text().isEmpty());
    QTest::keyClick(Fuoco(), Qt::Key_A, Qt::AltModifier);
    QTest::keyClicks(Fuoco(), QStringLiteral("verdi"));
    EXPECT_EQ(f_->FCOG->text(), QStringLiteral("VERDI"));
    EXPECT_TRUE(f_->CCodice->text().isEmpty());
}

// The focus shows: every input field turns silver while it has it, white again after,
// and after a calculation by mouse the focused "&Altro Codice" draws its focus frame.
TEST_F(Calcolo, TheFocusShowsOnEveryFieldAndOnAltroCodice) {
    const QColor argento(0xC0, 0xC0, 0xC0);
    for (QLineEdit* campo : std::initializer_list<QLineEdit*>{f_->FCOG, f_->FNOM, f_->FSesso,
                                                              f_->FLUONAS, f_->FDATNAS}) {
        campo->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(campo->palette().color(QPalette::Base), argento)
            << campo->objectName().toStdString();
        f_->AltCod->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(campo->palette().color(QPalette::Base), QColor(Qt::white));
    }

    Compila();
    f_->setAttribute(Qt::WA_KeyboardFocusChange, false);  // the mouse was used last
    QTest::mouseClick(f_->CalCod, Qt::LeftButton);
    ASSERT_EQ(Fuoco(), f_->AltCod);
    QStyleOptionButton aspetto;
    aspetto.initFrom(f_->AltCod);
    EXPECT_TRUE(aspetto.state.testFlag(QStyle::State_HasFocus));
    EXPECT_TRUE(aspetto.state.testFlag(QStyle::State_KeyboardFocusChange));
}

}  // namespace
