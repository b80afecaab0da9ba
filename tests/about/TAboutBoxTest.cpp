#include "about/TAboutBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "about/TPannello.h"
#include "about/TTestoScorrevole.h"

using namespace brevando::informazioni;

namespace {

// Where the cover and its contents stand.
struct Copertina {
    int sinistra;
    int larghezza;
    int emblema;
    int versione;
    int piattaforma;
    bool operator==(const Copertina&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Copertina& c) {
    return os << "{left " << c.sinistra << ", width " << c.larghezza << ", Emblema " << c.emblema
              << ", Versione " << c.versione << ", Piattaforma " << c.piattaforma << "}";
}

constexpr Copertina kRiposo{1, 176, 9, 68, 68};

class AboutBoxTest : public ::testing::Test {
protected:
    Copertina Stato() const {
        return {box.Copertina()->x(), box.Copertina()->width(), box.Emblema()->x(),
                box.Versione()->x(), box.Piattaforma()->x()};
    }
    void Cover(int ticks) {
        for (int i = 0; i < ticks; ++i) box.PassoCopertina();
    }
    void Scroller(int ticks) {
        for (int i = 0; i < ticks; ++i) box.PassoTesto();
    }
    // Opens the cover completely: 90 ticks from rest.
    void ApriTutto() {
        box.CopertinaClick();
        Cover(90);
    }

    TAboutBox box;
};

TEST_F(AboutBoxTest, AllInizioLaCopertinaEFermaEITimerSpenti) {
    EXPECT_EQ(box.windowTitle(), "Info");
    EXPECT_EQ(box.size(), QSize(237, 191));
    EXPECT_EQ(Stato(), kRiposo);
    EXPECT_EQ(box.TestoScorrevole()->geometry(), QRect(1, 1, 176, 62));
    EXPECT_EQ(box.InfoHint()->geometry(), QRect(0, 174, 237, 17));
    EXPECT_EQ(box.InfoHint()->Testo(), "");
    EXPECT_TRUE(box.PulsanteOk()->isDefault());
    EXPECT_EQ(box.TimerTesto()->interval(), 30);
    EXPECT_EQ(box.TimerCopertina()->interval(), 40);
    EXPECT_FALSE(box.TimerTesto()->isActive());
    EXPECT_FALSE(box.TimerCopertina()->isActive());
    EXPECT_EQ(box.Passo(), 0);
    EXPECT_EQ(box.Pagina(), 0);
    EXPECT_EQ(box.Movimento(), "");
    EXPECT_FALSE(box.MouseDentro());
    // Tool tips are off: hints live in the status strip only.
    for (QWidget* elemento : box.findChildren<QWidget*>()) {
        EXPECT_TRUE(elemento->toolTip().isEmpty()) << elemento->objectName().toStdString();
    }
    // A box of fixed size: of the title bar's buttons only close.
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    for (const Qt::WindowType pulsante :
         {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
          Qt::WindowContextHelpButtonHint}) {
        EXPECT_FALSE(box.windowFlags().testFlag(pulsante)) << pulsante;
    }
    // The platform line names the system the program runs on.
#if defined(Q_OS_LINUX)
    EXPECT_EQ(box.Piattaforma()->text(), "Linux");
#endif
}

TEST_F(AboutBoxTest, AperturaPassoPerPasso) {
    struct Caso {
        int ticks;
        Copertina attesa;
        bool scorre;
        bool inMovimento;
    };
    // One step moves the left edge to -1, 88 steps shrink the width to 0, the
    // 90th finds it closed; the scroller starts at the 45th (width 90).
    const Caso casi[] = {
        {1, {-1, 176, 7, 66, 66}, false, true},       {44, {-1, 90, -79, -20, -20}, false, true},
        {45, {-1, 88, -81, -22, -22}, true, true},    {89, {-1, 0, -169, -110, -110}, true, true},
        {90, {-1, 0, -169, -110, -110}, true, false},
    };
    for (const Caso& caso : casi) {
        TAboutBox nuovo;
        nuovo.CopertinaClick();
        EXPECT_EQ(nuovo.Movimento(), "apri");
        EXPECT_TRUE(nuovo.TimerCopertina()->isActive());
        for (int i = 0; i < caso.ticks; ++i) nuovo.PassoCopertina();
        const Copertina stato{nuovo.Copertina()->x(), nuovo.Copertina()->width(),
                              nuovo.Emblema()->x(), nuovo.Versione()->x(),
                              nuovo.Piattaforma()->x()};
        EXPECT_EQ(stato, caso.attesa) << caso.ticks << " ticks";
        EXPECT_EQ(nuovo.TimerTesto()->isActive(), caso.scorre) << caso.ticks << " ticks";
        EXPECT_EQ(nuovo.TimerCopertina()->isActive(), caso.inMovimento) << caso.ticks << " ticks";
        EXPECT_EQ(nuovo.Passo(), 0) << "the scroller moves on its own ticks only";
    }
}

TEST_F(AboutBoxTest, UnClickSullaCopertinaInAperturaNonCambiaNulla) {
    box.CopertinaClick();
    Cover(10);
    const Copertina prima = Stato();
    box.CopertinaClick();
    EXPECT_EQ(Stato(), prima);
    EXPECT_EQ(box.Movimento(), "apri");
    Cover(1);
    EXPECT_EQ(Stato().larghezza, prima.larghezza - 2) << "the opening goes on at its pace";
}

TEST_F(AboutBoxTest, ChiusuraCompletaRiportaARiposoEAzzeraIlTesto) {
    ApriTutto();
    Scroller(250);  // into the description page
    ASSERT_EQ(box.Pagina(), 1);
    box.TestoClick();
    EXPECT_EQ(box.Movimento(), "chiudi");
    EXPECT_TRUE(box.TimerCopertina()->isActive());

    Cover(88);  // the width grows back to 176
    EXPECT_EQ(Stato(), (Copertina{-1, 176, 7, 66, 66}));
    EXPECT_TRUE(box.TimerTesto()->isActive()) << "the text scrolls until the closing is complete";
    Scroller(5);
    EXPECT_EQ(box.Passo(), 55);

    Cover(1);  // the left edge goes back to 1
    EXPECT_EQ(Stato(), kRiposo);
    EXPECT_TRUE(box.TimerCopertina()->isActive());

    Cover(1);  // finds the cover at rest: stop and reset the scroll
    EXPECT_EQ(Stato(), kRiposo);
    EXPECT_FALSE(box.TimerTesto()->isActive());
    EXPECT_FALSE(box.TimerCopertina()->isActive());
    EXPECT_EQ(box.Passo(), 0);
    EXPECT_EQ(box.Pagina(), 0);
    EXPECT_FALSE(box.TestoScorrevole()->HaTesto());

    // The next opening starts again on the credits page at step 0.
    ApriTutto();
    EXPECT_EQ(box.Passo(), 0);
    EXPECT_EQ(box.Pagina(), 0);
    Scroller(1);
    EXPECT_EQ(box.Passo(), 1);
    EXPECT_EQ(box.Pagina(), 0);
}

TEST_F(AboutBoxTest, UnClickSullaCopertinaInChiusuraInverteIlMovimento) {
    ApriTutto();
    box.TestoClick();
    Cover(10);
    EXPECT_EQ(Stato(), (Copertina{-1, 20, -149, -90, -90}));
    box.TestoClick();  // a second click on the text changes nothing
    EXPECT_EQ(box.Movimento(), "chiudi");

    box.CopertinaClick();
    EXPECT_EQ(box.Movimento(), "apri");
    Cover(1);
    EXPECT_EQ(Stato(), (Copertina{-1, 18, -151, -92, -92}));
    Cover(9);
    EXPECT_EQ(Stato().larghezza, 0);
    EXPECT_TRUE(box.TimerCopertina()->isActive());
    Cover(1);
    EXPECT_FALSE(box.TimerCopertina()->isActive());
    EXPECT_TRUE(box.TimerTesto()->isActive());
}

TEST_F(AboutBoxTest, UnClickSulTestoInAperturaRichiudeDaDoveSiTrova) {
    box.CopertinaClick();
    Cover(60);  // width 58, the scroller running
    ASSERT_TRUE(box.TimerTesto()->isActive());
    box.TestoClick();
    Cover(59);  // 59 steps back to 176
    EXPECT_EQ(Stato(), (Copertina{-1, 176, 7, 66, 66}));
    Cover(1);  // one to the left edge
    EXPECT_EQ(Stato(), kRiposo);
    Cover(1);
    EXPECT_FALSE(box.TimerTesto()->isActive());
    EXPECT_FALSE(box.TimerCopertina()->isActive());
}

TEST_F(AboutBoxTest, LoScorrimentoPassaDaUnaPaginaAllAltra) {
    Scroller(199);
    EXPECT_EQ(box.Passo(), 199);
    EXPECT_EQ(box.Pagina(), 0);
    Scroller(1);
    EXPECT_EQ(box.Passo(), 0);
    EXPECT_EQ(box.Pagina(), 1);
    Scroller(400);
    EXPECT_EQ(box.Passo(), 0);
    EXPECT_EQ(box.Pagina(), 3);
}

TEST_F(AboutBoxTest, OkAMetaAperturaRiportaTuttoARiposo) {
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.CopertinaClick();
    Cover(50);
    Scroller(7);
    ASSERT_TRUE(box.TimerTesto()->isActive());

    QTest::mouseClick(box.PulsanteOk(), Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
    EXPECT_EQ(Stato(), kRiposo);
    EXPECT_EQ(box.Movimento(), "");
    EXPECT_EQ(box.Passo(), 0);
    EXPECT_EQ(box.Pagina(), 0);
    EXPECT_FALSE(box.TimerTesto()->isActive());
    EXPECT_FALSE(box.TimerCopertina()->isActive());

    // The next showing starts at rest, with nothing moving.
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(Stato(), kRiposo);
    EXPECT_FALSE(box.TimerTesto()->isActive());
    EXPECT_FALSE(box.TimerCopertina()->isActive());
    box.hide();
}

TEST_F(AboutBoxTest, EscChiudeComeOk) {
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.CopertinaClick();
    Cover(20);
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
    EXPECT_EQ(Stato(), kRiposo);
    EXPECT_FALSE(box.TimerCopertina()->isActive());
}

TEST_F(AboutBoxTest, NonOkLasciaStatoETimer) {
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.CopertinaClick();
    Cover(20);
    box.close();  // closing by other means than OK
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.Movimento(), "apri");
    EXPECT_TRUE(box.TimerCopertina()->isActive());
    EXPECT_EQ(Stato().larghezza, 176 - 2 * 19);
}

TEST_F(AboutBoxTest, InvioPremeOk) {
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.CopertinaClick();
    Cover(3);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
    EXPECT_EQ(Stato(), kRiposo);
}

TEST_F(AboutBoxTest, ClickSuCopertinaEmblemaETestiApronoSuTestoChiude) {
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    for (QWidget* bersaglio :
         {static_cast<QWidget*>(box.Versione()), static_cast<QWidget*>(box.Emblema()),
          static_cast<QWidget*>(box.Piattaforma()), static_cast<QWidget*>(box.Copertina())}) {
        TAboutBox nuovo;
        nuovo.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&nuovo));
        QWidget* stesso = nuovo.findChild<QWidget*>(bersaglio->objectName());
        ASSERT_NE(stesso, nullptr);
        QTest::mouseClick(stesso, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(nuovo.Movimento(), "apri") << bersaglio->objectName().toStdString();
        EXPECT_TRUE(nuovo.TimerCopertina()->isActive());
        nuovo.hide();
    }
    // Open, then a click on the uncovered text starts the closing.
    ApriTutto();
    QTest::mouseClick(box.TestoScorrevole(), Qt::LeftButton, {}, QPoint(120, 30));
    EXPECT_EQ(box.Movimento(), "chiudi");
    box.hide();
}

// Switching to another program and back while the cover slides records no half-open
// cover as its rest: it still closes completely, and the version shows whole.
TEST_F(AboutBoxTest, LaRiattivazioneInMovimentoNonCambiaIlRiposo) {
    box.CopertinaClick();
    Cover(30);  // width 118, contents 60 pixels to the left
    QEvent attivazione(QEvent::WindowActivate);
    QApplication::sendEvent(&box, &attivazione);
    EXPECT_EQ(box.LarghezzaRiposo(), 176);
    EXPECT_EQ(box.SinistraRiposoEmblema(), 9);
    EXPECT_EQ(box.SinistraRiposoVersione(), 68);
    EXPECT_EQ(box.SinistraRiposoPiattaforma(), 68);

    Cover(60);  // fully open
    box.TestoClick();
    Cover(90);
    EXPECT_EQ(Stato(), kRiposo);
    EXPECT_FALSE(box.TimerCopertina()->isActive());
    box.CopertinaClick();
    Cover(20);
    box.OkClick();
    EXPECT_EQ(Stato(), kRiposo);
}

// Every showing starts from the closed cover, whatever the last one left: closed by
// other means than OK in mid-movement, the box opens again at rest, with no scrolling.
TEST_F(AboutBoxTest, OgniApparizioneIniziaACopertinaChiusa) {
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.CopertinaClick();
    Cover(60);
    QEvent attivazione(QEvent::WindowActivate);
    QApplication::sendEvent(&box, &attivazione);
    box.close();
    ASSERT_NE(Stato(), kRiposo);

    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(Stato(), kRiposo);
    EXPECT_FALSE(box.TimerTesto()->isActive());
    EXPECT_FALSE(box.TimerCopertina()->isActive());
    EXPECT_EQ(box.Movimento(), "");
    EXPECT_EQ(box.Passo(), 0);
    // The version reads whole on the cover.
    EXPECT_TRUE(box.Copertina()->geometry().contains(
        box.Versione()->geometry().translated(box.Copertina()->pos())));
    box.hide();
}

TEST_F(AboutBoxTest, LaRiattivazioneACopertinaApertaTieneIlRiposoPrecedente) {
    ApriTutto();
    Scroller(20);
    QEvent attivazione(QEvent::WindowActivate);
    QApplication::sendEvent(&box, &attivazione);
    EXPECT_EQ(box.LarghezzaRiposo(), 176);
    EXPECT_EQ(box.SinistraRiposoEmblema(), 9);

    // The cover still comes back, and OK still finds it.
    box.TestoClick();
    Cover(90);
    EXPECT_EQ(Stato(), kRiposo);
    EXPECT_FALSE(box.TimerTesto()->isActive());
    box.CopertinaClick();
    Cover(90);
    box.OkClick();
    EXPECT_EQ(Stato(), kRiposo);
}

class SuggerimentiTest : public AboutBoxTest {
protected:
    void SetUp() override {
        box.show();
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    }
    void TearDown() override { box.hide(); }
    // Moves the mouse to a point of the box, over whatever element lies there.
    void Punta(QPoint punto) {
        QWidget* sotto = box.childAt(punto);
        QWidget* bersaglio = sotto != nullptr ? sotto : &box;
        QTest::mouseMove(bersaglio, bersaglio->mapFrom(&box, punto));
        QApplication::processEvents();
    }
};

TEST_F(SuggerimentiTest, HintDegliElementi) {
    struct Caso {
        QPoint punto;
        const char* hint;
    };
    const Caso casi[] = {
        {{118, 20}, "Versione programma"},                           // title
        {{118, 150}, "Torna a Brevando"},                            // OK
        {{60, 90}, "Click per altre informazioni sul programma"},    // emblem
        {{140, 80}, "Click per altre informazioni sul programma"},   // version text
        {{190, 120}, "Click per altre informazioni sul programma"},  // cover itself
        {{28, 61}, ""},                                              // white frame
        {{29, 62}, ""},                                              // silver frame
        {{5, 100}, ""},                                              // background
        {{118, 180}, ""},                                            // status strip
    };
    for (const Caso& caso : casi) {
        EXPECT_EQ(box.HintAl(caso.punto), caso.hint) << caso.punto.x() << "," << caso.punto.y();
    }
}

TEST_F(SuggerimentiTest, LaStrisciaMostraLHintSottoIlMouse) {
    Punta({118, 20});
    EXPECT_TRUE(box.MouseDentro());
    EXPECT_EQ(box.InfoHint()->Testo(), "Versione programma");
    Punta({118, 150});
    EXPECT_EQ(box.InfoHint()->Testo(), "Torna a Brevando");
    Punta({140, 80});
    EXPECT_EQ(box.InfoHint()->Testo(), "Click per altre informazioni sul programma");
    Punta({5, 100});
    EXPECT_EQ(box.InfoHint()->Testo(), "");

    // The cover slides away under a still mouse: the text window's hint shows.
    Punta({190, 100});
    EXPECT_EQ(box.InfoHint()->Testo(), "Click per altre informazioni sul programma");
    ApriTutto();
    EXPECT_EQ(box.InfoHint()->Testo(), "Click per chiudere");

    // Shown again, the cover is closed: the strip does not tell of the text window.
    box.hide();
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(box.InfoHint()->Testo(), "");
}

TEST_F(SuggerimentiTest, FuoriDalBoxOInattivoLaStrisciaNonCambia) {
    Punta({118, 150});
    ASSERT_EQ(box.InfoHint()->Testo(), "Torna a Brevando");
    QEvent uscita(QEvent::Leave);
    QApplication::sendEvent(&box, &uscita);
    EXPECT_FALSE(box.MouseDentro());
    box.DisplayHint("altro");
    EXPECT_EQ(box.InfoHint()->Testo(), "Torna a Brevando");

    Punta({118, 20});
    EXPECT_TRUE(box.MouseDentro());
    EXPECT_EQ(box.InfoHint()->Testo(), "Versione programma");

    QWidget altra;
    altra.show();
    altra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&altra));
    box.DisplayHint("altro");
    EXPECT_EQ(box.InfoHint()->Testo(), "Versione programma");
}

// The cover names this build's version whole, its build number included, in
// its place between the emblem and the right edge; a long number makes the
// font smaller, not the text cut.
TEST_F(AboutBoxTest, LaVersioneDellaBuildSiLeggeIntera) {
    const QLabel* versione = box.Versione();
    EXPECT_EQ(versione->text(), "Versione " BREVANDO_VERSIONE);
    EXPECT_EQ(versione->geometry(), QRect(68, 14, 99, 16));
    EXPECT_LE(QFontMetrics(versione->font()).horizontalAdvance(versione->text()),
              versione->width());
    EXPECT_LE(versione->font().pixelSize(), 15);
    EXPECT_GE(versione->font().pixelSize(), 10) << "too long to be read";
    EXPECT_TRUE(versione->font().bold());
}

}  // namespace
