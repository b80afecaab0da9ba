// The window as a screen reader reads it through QAccessible: the fields by their
// names, the labels of check mode with their meaning, the place list's rows, the
// buttons and menus without their access-key marks, the message boxes.

#include <QAccessible>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>

#include "Prova.h"
#include "window/Accessibilita.h"

using namespace brevando::finestra;

namespace {

// Every helper below dereferences this result directly, so each object passed in must be one that
// Qt can give an accessible interface for.
QAccessibleInterface* Interfaccia(QObject* oggetto) {
    return QAccessible::queryAccessibleInterface(oggetto);
}

// The name is what a screen reader announces first; the description, read by the next helper, is
// where these tests expect format hints and decoded values.
QString Nome(QObject* oggetto) {
    return Interfaccia(oggetto)->text(QAccessible::Name);
}

QString Descrizione(QObject* oggetto) {
    return Interfaccia(oggetto)->text(QAccessible::Description);
}

// The interfaces that the object is labelled by (its caption).
QList<QObject*> EtichettatoDa(QObject* oggetto) {
    // Collects the object behind each Label relation, meaning the captions that name this widget;
    // the relation flag in each pair is ignored because only Label relations are asked for.
    QList<QObject*> etichette;
    const auto relazioni = Interfaccia(oggetto)->relations(QAccessible::Label);
    for (const auto& [interfaccia, relazione] : relazioni) etichette << interfaccia->object();
    return etichette;
}

// The fixture adds lookups over the window of FinestraProva: captions found by their visible text,
// the place list read as a table, and a way to run a check on a given code.
class Accessibile : public FinestraProva {
protected:
    // Matches the exact caption text and searches only the central widget; it returns nullptr when
    // nothing matches, which the tests assert against before touching the label.
    QLabel* Didascalia(const QString& testo) const {
        for (QLabel* l : f_->centralWidget()->findChildren<QLabel*>()) {
            if (l->text() == testo)
                return l;
        }
        return nullptr;
    }
    // The place list is read through QAccessibleTableInterface, the view a screen reader uses for
    // rows and columns.
    QAccessibleTableInterface* Tabella() const {
        return Interfaccia(f_->ElencoLuoghi)->tableInterface();
    }
    QString Cella(int riga, int colonna) const {
        return Tabella()->cellAt(riga, colonna)->text(QAccessible::Name);
    }
    // Reads only column 0 of each row, whose name carries place and province together, as in
    // "ROMA, RM", while column 1 alone reads "RM".
    QStringList RigheLette() const {
        QStringList righe;
        for (int r = 0; r < Tabella()->rowCount(); ++r) righe << Cella(r, 0);
        return righe;
    }
    // Switches to check mode first so that the code goes into the check field, then calls the
    // check's click handler directly instead of clicking a button.
    void Controlla(const QString& codice) {
        f_->VoceControllo->trigger();
        Scrivi(f_->CCodice, codice);
        f_->Controllo().CCalCodClick();
    }
};

// For each field the caption text (capitals) and the accessible name (sentence case) differ, and
// the caption must be linked both as the Qt buddy and as an accessible Label relation.
TEST_F(Accessibile, EveryFieldHasTheNameOfItsCaptionADescriptionAndTheCaptionAsBuddy) {
    struct Caso {
        QWidget* campo;
        const char* didascalia;
        const char* nome;
        const char* descrizione;
    };
    const Caso casi[] = {
        {f_->CCodice, "CODICE FISCALE", "Codice fiscale", "16 lettere e cifre"},
        {f_->FCOG, "COGNOME", "Cognome", "lettere, spazi e apostrofi, al massimo 30"},
        {f_->FNOM, "NOME", "Nome", "lettere, spazi e apostrofi, al massimo 30"},
        {f_->FSesso, "SESSO", "Sesso", "M o F"},
        {f_->FLUONAS, "LUOGO DI NASCITA", "Luogo di nascita",
         "l'inizio del nome, poi la scelta dall'elenco dei luoghi"},
        {f_->FPV, "PROVINCIA", "Provincia", "sigla della provincia del luogo scelto"},
        {f_->FDATNAS, "DATA DI NASCITA", "Data di nascita", "gg/mm/aaaa"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QAccessibleInterface* campo = Interfaccia(c.campo);
        EXPECT_EQ(campo->role(), QAccessible::EditableText);
        EXPECT_EQ(campo->text(QAccessible::Name), QString::fromUtf8(c.nome));
        EXPECT_EQ(campo->text(QAccessible::Description), QString::fromUtf8(c.descrizione));
        QLabel* didascalia = Didascalia(QString::fromUtf8(c.didascalia));
        ASSERT_NE(didascalia, nullptr);
        EXPECT_EQ(didascalia->buddy(), c.campo);
        EXPECT_TRUE(EtichettatoDa(c.campo).contains(didascalia));
    }
    // The read-only fields say so; the inputs take text.
    EXPECT_TRUE(Interfaccia(f_->CCodice)->state().readOnly);
    EXPECT_TRUE(Interfaccia(f_->FPV)->state().readOnly);
    EXPECT_FALSE(Interfaccia(f_->FCOG)->state().readOnly);
}

TEST_F(Accessibile, TheCodeAndTheChosenPlaceAreReadWithTheirMeaning) {
    Compila();
    f_->Calcolo().CalCodClick();
    // text(0, 16) reads all sixteen characters through the text interface, the same string a
    // screen reader spells out character by character.
    ASSERT_EQ(f_->CCodice->text(), "RSSMRA70A01H501S");
    EXPECT_EQ(Interfaccia(f_->CCodice)->textInterface()->text(0, 16), "RSSMRA70A01H501S");
    // The province field describes itself with the province's full name once chosen.
    EXPECT_EQ(Interfaccia(f_->FPV)->textInterface()->text(0, 2), "RM");
    EXPECT_EQ(Descrizione(f_->FPV), "ROMA");
    // The focus is on "Altro Codice", which reads the result.
    ASSERT_EQ(Fuoco(), f_->AltCod);
    EXPECT_EQ(Nome(f_->AltCod), "Altro Codice");
    EXPECT_EQ(Descrizione(f_->AltCod), "Codice fiscale: RSSMRA70A01H501S");

    // After Altro Codice, with no result left, FPV falls back to its format hint and the button's
    // description says what it does instead of reading the code.
    f_->AltCod->click();
    EXPECT_EQ(Descrizione(f_->FPV), "sigla della provincia del luogo scelto");
    f_->AltCod->setFocus();
    EXPECT_EQ(Descrizione(f_->AltCod), "svuota la finestra per un altro codice");
}

// An empty msg_.elenco means the check raised no message box, so every decoded label below is
// filled.
TEST_F(Accessibile, TheLabelsOfCheckModeReadAsMeaningAndValue) {
    Controlla(QStringLiteral("RSSMRA70A01H501S"));
    ASSERT_TRUE(msg_.elenco.empty());
    struct Caso {
        QLabel* etichetta;
        const char* letto;
    };
    const Caso casi[] = {
        {f_->CCOG, "Cognome: RSS"},
        {f_->CNOM, "Nome: MRA"},
        {f_->CDATNAS, "Data di nascita: 01/01/1970"},
        {f_->CSESSO, "Sesso: M"},
        {f_->CLUONAS, "Luogo di nascita: ROMA"},
        {f_->CPV, "Provincia: RM"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.letto);
        // Each label reads as "meaning: value", for example "Cognome: RSS".
        EXPECT_EQ(Interfaccia(c.etichetta)->role(), QAccessible::StaticText);
        EXPECT_EQ(Nome(c.etichetta), QString::fromUtf8(c.letto));
    }
    EXPECT_EQ(Descrizione(f_->CPV), "ROMA");
    ASSERT_EQ(Fuoco(), f_->CAltCod);
    // The button focused after the check reads the code and then every decoded value, in the order
    // of the labels, joined by "; ".
    EXPECT_EQ(Descrizione(f_->CAltCod),
              "Codice fiscale: RSSMRA70A01H501S; Cognome: RSS; Nome: MRA; "
              "Data di nascita: 01/01/1970; Sesso: M; Luogo di nascita: ROMA; Provincia: RM");

    // An edit of the code withdraws every decoded value, also from what is read.
    f_->CCodice->setFocus();
    // A single Backspace is enough: each name drops back to its meaning alone, and the province
    // description becomes empty rather than the province's full name.
    QTest::keyClick(f_->CCodice, Qt::Key_Backspace);
    EXPECT_EQ(Nome(f_->CDATNAS), "Data di nascita");
    EXPECT_EQ(Nome(f_->CPV), "Provincia");
    EXPECT_EQ(Descrizione(f_->CPV), "");
}

TEST_F(Accessibile, ThePlaceListIsATableWhoseRowsReadPlaceAndProvince) {
    // "RO" is a name prefix, so the list opens with the matching places of the test data set, five
    // rows at a time.
    Scrivi(f_->FLUONAS, QStringLiteral("RO"));
    ASSERT_TRUE(f_->ElencoLuoghi->isVisible());
    QAccessibleInterface* griglia = Interfaccia(f_->ElencoLuoghi);
    EXPECT_EQ(griglia->role(), QAccessible::Table);
    EXPECT_EQ(griglia->text(QAccessible::Name), "Elenco dei luoghi");
    EXPECT_FALSE(griglia->text(QAccessible::Description).isEmpty());
    EXPECT_EQ(Tabella()->columnCount(), 2);
    EXPECT_EQ(Tabella()->columnDescription(0), "Luogo di nascita");
    EXPECT_EQ(Tabella()->columnDescription(1), "Provincia");
    EXPECT_EQ(RigheLette(), (QStringList{"ROMA, RM", "ROMAGNANO, TN", "ROMANO D'EZZELINO, VI",
                                         "ROVIGO, RO", "SAN TEODORO, NU"}));
    EXPECT_EQ(Cella(0, 1), "RM");
    EXPECT_EQ(Nome(f_->BarraLuoghi), "Scorrimento dell'elenco dei luoghi");
    EXPECT_EQ(Interfaccia(f_->BarraLuoghi)->role(), QAccessible::ScrollBar);

    // The rows follow the window through the file: down past the last row, a page down.
    Tasto(Qt::Key_Return);
    ASSERT_EQ(Fuoco(), f_->ElencoLuoghi);
    // Five Down presses from the first row go one past the fifth shown row, so the window moves by
    // one: ROMA leaves and TORINO arrives, and rowCount stays five.
    for (int i = 0; i < 5; ++i) Tasto(Qt::Key_Down);
    EXPECT_EQ(RigheLette(), (QStringList{"ROMAGNANO, TN", "ROMANO D'EZZELINO, VI", "ROVIGO, RO",
                                         "SAN TEODORO, NU", "TORINO, TO"}));
    Tasto(Qt::Key_PageDown);
    EXPECT_EQ(RigheLette(), (QStringList{"TORINO, TO", "TRIESTE, TS", "VENEZIA, VE", "VERONA, VR",
                                         "ZUGLIO, UD"}));
}

// The expected names have no '&' marks, so "Altro Codice" is read whole instead of being split
// around its access key.
TEST_F(Accessibile, ButtonsAndMenuItemsReadWithoutTheirAccessKeyMarks) {
    QStringList letti;
    for (QPushButton* p : {f_->CalCod, f_->AltCod, f_->CCalCod, f_->CAltCod}) letti << Nome(p);
    EXPECT_EQ(letti, (QStringList{"Calcola", "Altro Codice", "Calcola", "Altro Codice"}));

    QStringList menu;
    QAccessibleInterface* barra = Interfaccia(f_->menuBar());
    for (int i = 0; i < barra->childCount(); ++i) menu << barra->child(i)->text(QAccessible::Name);
    EXPECT_EQ(menu, (QStringList{"File", "Guida"}));

    QStringList voci;
    for (QMenu* m : {f_->MenuFile, f_->MenuGuida}) {
        QAccessibleInterface* tendina = Interfaccia(m);
        for (int i = 0; i < tendina->childCount(); ++i) {
            QAccessibleInterface* voce = tendina->child(i);
            const auto* azione = qobject_cast<QAction*>(voce->object());
            // The role test drops separators and isVisible drops hidden actions, so only the items
            // a user can reach are compared.
            if (voce->role() == QAccessible::MenuItem && azione && azione->isVisible())
                voci << voce->text(QAccessible::Name);
        }
    }
    EXPECT_EQ(voci, (QStringList{"Controllo Codice Fiscale", "Stampa dati anagrafici",
                                 "Stampa tesserino", "Esci", "Info", "Aiuto"}));
}

TEST(MessaggiAccessibili, TheBoxIsAnAlertNamedByItsTitleThatReadsItsText) {
    // The text contains a "\r" break, but the StaticText child must read it as "\n"; the buttons
    // and other children are skipped because only StaticText children are collected.
    const auto box = MessaggiQt::Box(
        QStringLiteral("Controllo Codice Fiscale"),
        QStringLiteral(
            "La lunghezza del Codice Fiscale è errata !\rDeve essere di sedici caratteri."),
        TipoMessaggio::Errore);
    QAccessibleInterface* avviso = Interfaccia(box.get());
    EXPECT_EQ(avviso->role(), QAccessible::AlertMessage);
    EXPECT_EQ(avviso->text(QAccessible::Name), "Controllo Codice Fiscale");
    QStringList testi;
    for (int i = 0; i < avviso->childCount(); ++i) {
        if (avviso->child(i)->role() == QAccessible::StaticText)
            testi << avviso->child(i)->text(QAccessible::Name);
    }
    EXPECT_EQ(testi, QStringList{QStringLiteral(
                         "La lunghezza del Codice Fiscale è errata !\nDeve essere di sedici "
                         "caratteri.")});
}

}  // namespace
