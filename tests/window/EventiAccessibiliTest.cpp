// What the window tells a screen reader while it works: the events that Qt hands to
// the accessibility bridge, caught before they reach it. Qt sends them only while a
// screen reader is there, so these tests run in a desktop session with the AT-SPI
// bus (tests/e2e/sessione-accessibile.sh) and wait for Qt's bridge to switch on.

#include <QAccessible>
#include <QMessageBox>

#include "Prova.h"
#include "about/TAboutBox.h"
#include "about/TPannello.h"
#include "about/TTestoScorrevole.h"

using namespace brevando::informazioni;

namespace {

struct Evento {
    QAccessible::Event tipo;
    QObject* oggetto;
    QString nome;         // of the object or child the event is about, when it comes
    QString descrizione;  // idem
    QString valore;       // of a value change
};

std::vector<Evento> registrati;

void Registra(QAccessibleEvent* evento) {
    Evento e{evento->type(), evento->object(), {}, {}, {}};
    if (QAccessibleInterface* interfaccia = evento->accessibleInterface()) {
        e.nome = interfaccia->text(QAccessible::Name);
        e.descrizione = interfaccia->text(QAccessible::Description);
    }
    if (evento->type() == QAccessible::ValueChanged)
        e.valore = static_cast<QAccessibleValueChangeEvent*>(evento)->value().toString();
    registrati.push_back(e);
}

std::vector<Evento> DiTipo(QAccessible::Event tipo) {
    std::vector<Evento> scelti;
    for (const Evento& e : registrati) {
        if (e.tipo == tipo)
            scelti.push_back(e);
    }
    return scelti;
}

// Qt's bridge switches on once it has reached the accessibility bus.
void AttendiLettoreSchermo() {
    ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
        << "no accessibility bus: run under tests/e2e/sessione-accessibile.sh";
}

class Eventi : public FinestraProva {
protected:
    void SetUp() override {
        AttendiLettoreSchermo();
        FinestraProva::SetUp();
        registrati.clear();
        precedente_ = QAccessible::installUpdateHandler(Registra);
    }
    void TearDown() override {
        QAccessible::installUpdateHandler(precedente_);
        FinestraProva::TearDown();
    }
    QAccessible::UpdateHandler precedente_ = nullptr;
};

TEST_F(Eventi, TheComputedCodeIsAnnouncedAndAltroCodiceDescribesItWhenItTakesTheFocus) {
    Compila();
    registrati.clear();
    f_->Calcolo().CalCodClick();
    ASSERT_EQ(f_->CCodice->text(), "RSSMRA70A01H501S");

    const auto valori = DiTipo(QAccessible::ValueChanged);
    ASSERT_FALSE(valori.empty());
    EXPECT_EQ(valori.back().oggetto, f_->CCodice);
    EXPECT_EQ(valori.back().nome, "Codice fiscale");
    EXPECT_EQ(valori.back().valore, "RSSMRA70A01H501S");

    const auto fuochi = DiTipo(QAccessible::Focus);
    ASSERT_FALSE(fuochi.empty());
    EXPECT_EQ(fuochi.back().oggetto, f_->AltCod);
    EXPECT_EQ(fuochi.back().descrizione, "Codice fiscale: RSSMRA70A01H501S");

    // An edit withdraws the code: announced too.
    registrati.clear();
    Scrivi(f_->FCOG, QStringLiteral("x"));
    const auto ritiro = DiTipo(QAccessible::ValueChanged);
    ASSERT_FALSE(ritiro.empty());
    EXPECT_EQ(ritiro.back().oggetto, f_->CCodice);
    EXPECT_EQ(ritiro.back().valore, "");
}

TEST_F(Eventi, EveryMoveOfTheListTellsTheRowUnderTheCursorAlsoWhenTheWindowSlidesUnderIt) {
    Scrivi(f_->FLUONAS, QStringLiteral("RO"));
    Tasto(Qt::Key_Return);
    ASSERT_EQ(Fuoco(), f_->ElencoLuoghi);
    auto ultimoFuoco = [] {
        QApplication::processEvents();
        const auto fuochi = DiTipo(QAccessible::Focus);
        return fuochi.empty() ? QString() : fuochi.back().nome;
    };
    EXPECT_EQ(ultimoFuoco(), "ROMA, RM");
    Tasto(Qt::Key_Down);
    EXPECT_EQ(ultimoFuoco(), "ROMAGNANO, TN");
    for (int i = 0; i < 3; ++i) Tasto(Qt::Key_Down);
    EXPECT_EQ(ultimoFuoco(), "SAN TEODORO, NU");
    // On the last row the window slides one record; the cursor stays on its row.
    registrati.clear();
    Tasto(Qt::Key_Down);
    ASSERT_EQ(f_->ElencoLuoghi->currentRow(), 4);
    EXPECT_EQ(ultimoFuoco(), "TORINO, TO");
    ASSERT_FALSE(DiTipo(QAccessible::NameChanged).empty());
    EXPECT_EQ(DiTipo(QAccessible::NameChanged).back().nome, "TORINO, TO");
    // A whole page.
    Tasto(Qt::Key_PageDown);
    EXPECT_EQ(ultimoFuoco(), "ZUGLIO, UD");
    // At the end of the file the window stays: nothing new to tell.
    registrati.clear();
    Tasto(Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_TRUE(DiTipo(QAccessible::Focus).empty());
}

TEST_F(Eventi, AMessageBoxIsAnnouncedAsAnAlertWithItsTitleAndText) {
    const auto box = MessaggiQt::Box(TitoloCalcolo, QStringLiteral("Inserire il Cognome !"),
                                     TipoMessaggio::Errore);
    box->show();
    QApplication::processEvents();
    const auto avvisi = DiTipo(QAccessible::Alert);
    ASSERT_EQ(avvisi.size(), 1u);
    EXPECT_EQ(avvisi[0].oggetto, box.get());
    EXPECT_EQ(avvisi[0].nome, "Calcolo Codice Fiscale");
    QAccessibleInterface* avviso = QAccessible::queryAccessibleInterface(box.get());
    QStringList testi;
    for (int i = 0; i < avviso->childCount(); ++i) {
        if (avviso->child(i)->role() == QAccessible::StaticText)
            testi << avviso->child(i)->text(QAccessible::Name);
    }
    EXPECT_EQ(testi, QStringList{QStringLiteral("Inserire il Cognome !")});
    box->hide();
}

TEST(EventiInfo, TheSlidingCoverAndTheScrollingTextTellNothing) {
    AttendiLettoreSchermo();
    TAboutBox box;
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    registrati.clear();
    const auto precedente = QAccessible::installUpdateHandler(Registra);
    // A whole opening, two pages of text, a whole closing.
    box.CopertinaClick();
    for (int i = 0; i < 90; ++i) box.PassoCopertina();
    for (int i = 0; i < 400; ++i) box.PassoTesto();
    box.TestoClick();
    for (int i = 0; i < 90; ++i) box.PassoCopertina();
    QApplication::processEvents();
    QAccessible::installUpdateHandler(precedente);
    ASSERT_EQ(box.Copertina()->x(), 1);
    // Only the status strip may change: it shows the hint under a still mouse.
    for (const Evento& e : registrati) {
        EXPECT_EQ(e.oggetto, box.InfoHint())
            << "event " << e.tipo << " from " << e.oggetto->objectName().toStdString();
    }
}

}  // namespace
