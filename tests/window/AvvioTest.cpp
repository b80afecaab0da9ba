// Start of the program: the required data files, the single running copy, help.

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTranslator>
#include <chrono>
#include <csignal>
#include <functional>
#include <future>

#include <sys/stat.h>
#include <unistd.h>

#include "Prova.h"
#include "places/ScritturaDati.h"
#include "window/Avvio.h"
#include "window/CicloVita.h"
#include "window/Richiamo.h"

using namespace brevando::luoghi;
using namespace brevando::finestra;

namespace {

// %1 takes a file name; \r breaks the text into lines, as in the program's other messages.
const QString Manca =
    QStringLiteral("Il file %1 è mancante o corrotto!\rApplicazione non eseguibile.");

TEST(Avvio, TheFirstMissingRequiredFileIsTheOneReported) {
    struct Caso {
        QStringList togli;
        QString atteso;  // "" when all are there
    };
    // The cases fix which files are required and the order they are checked in: removing
    // nurvex.pv, nurvex.cod and nurvex.cox together is not reported, and with two required files
    // gone the report names nurvex.loc before nurvex.vec, and nurvex.vec before nurvex.lox.
    const std::vector<Caso> casi = {
        {{}, QString()},
        {{"nurvex.pv", "nurvex.cod", "nurvex.cox"}, QString()},
        {{"nurvex.loc", "nurvex.vec"}, Manca.arg("nurvex.loc")},
        {{"nurvex.vec", "nurvex.lox"}, Manca.arg("nurvex.vec")},
        {{"nurvex.lox"}, Manca.arg("nurvex.lox")},
    };
    for (const Caso& c : casi) {
        // A fresh archive for each case, so the removals of one case do not carry over to the
        // next.
        ArchivioProva prova;
        for (const QString& nome : c.togli) prova.Togli(nome);
        // value_or turns "nothing missing" into an empty string to compare with atteso.
        EXPECT_EQ(FileDatiMancante(prova.Cartella()).value_or(QString()), c.atteso)
            << c.togli.join(' ').toStdString();
    }
}

TEST(Avvio, AMissingPlaceFileIsToldBeforeAnyWindowShowsAndTheProgramEnds) {
    ArchivioProva prova;
    prova.Togli("nurvex.loc");
    Registratore msg;
    DialogoFinto dialogo;
    TFiscale f({prova.Cartella(), &msg, &dialogo, nullptr});
    // Avviato is false and the window is never shown: the missing file gets exactly one error box,
    // and nothing else opens.
    EXPECT_FALSE(f.Avviato());
    EXPECT_FALSE(f.isVisible());
    ASSERT_EQ(msg.elenco.size(), 1u);
    EXPECT_EQ(msg.elenco[0].Titolo, QStringLiteral("Codice Fiscale"));
    EXPECT_EQ(msg.elenco[0].Testo, Manca.arg("nurvex.loc"));
    EXPECT_EQ(msg.elenco[0].Tipo, TipoMessaggio::Errore);
}

TEST(Avvio, WithoutTheProvinceFileTheWindowOpensInCalculationMode) {
    ArchivioProva prova;
    prova.Togli("nurvex.pv");
    Registratore msg;
    DialogoFinto dialogo;
    TFiscale f({prova.Cartella(), &msg, &dialogo, nullptr});
    ASSERT_TRUE(f.Avviato());
    f.show();
    // The window is made active and waited for, so the focus checks below see a real focus widget.
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_TRUE(msg.elenco.empty());
    // The data folder becomes the current folder; canonicalPath compares it past any link in the
    // temporary path.
    EXPECT_EQ(QDir::currentPath(), QDir(prova.Cartella()).canonicalPath());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Calcolo Codice Fiscale"));
    EXPECT_EQ(QApplication::focusWidget(), f.FCOG);
    EXPECT_EQ(f.FCOG->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(f.centralWidget()->size(), QSize(430, 322));
    // The bar's maximum is the number of places in the archive, twenty here.
    EXPECT_EQ(f.BarraLuoghi->maximum(), ArchivioProva::VentiLuoghi);
    EXPECT_FALSE(f.VoceStampaDati->isEnabled());
    EXPECT_FALSE(f.VoceCalcolo->isVisible());
    EXPECT_EQ(f.VoceAiuto->shortcut(), QKeySequence(Qt::Key_F1));
    // Both values match a factor of 1.25 (120 over 96): 240 gives 300, and 17 gives 21.25, kept as
    // 21.
    EXPECT_EQ(CicloVita::Scala(240, 120), 300);
    EXPECT_EQ(CicloVita::Scala(17, 120), 21);
}

TEST(Avvio, HelpShowsTheHelpFileOrSaysItIsMissing) {
    ArchivioProva prova;
    Registratore msg;
    DialogoFinto dialogo;
    TFiscale f({prova.Cartella(), &msg, &dialogo, nullptr});
    // First without nurvex32.hlp: one message naming it, and no help window.
    f.VoceAiuto->trigger();
    ASSERT_EQ(msg.elenco.size(), 1u);
    EXPECT_TRUE(msg.elenco[0].Testo.contains(QStringLiteral("nurvex32.hlp")));
    EXPECT_EQ(f.Ciclo().FinestraAiuto(), nullptr);

    QFile aiuto(QDir(prova.Cartella()).filePath("nurvex32.hlp"));
    ASSERT_TRUE(aiuto.open(QIODevice::WriteOnly));
    aiuto.write("<html><body><h1>Indice</h1><p>Guida</p></body></html>");
    aiuto.close();
    // With the file written, the same action opens a visible browser showing its text and adds no
    // message.
    f.VoceAiuto->trigger();
    ASSERT_NE(f.Ciclo().FinestraAiuto(), nullptr);
    EXPECT_TRUE(f.Ciclo().FinestraAiuto()->isVisible());
    EXPECT_TRUE(f.Ciclo().FinestraAiuto()->toPlainText().contains(QStringLiteral("Indice")));
    EXPECT_EQ(msg.elenco.size(), 1u);
}

TEST(Avvio, AnIndexThatSendsRomaToAbanoIsAFileErrorAndNoPlaceIsListed) {
    ArchivioProva prova;
    // One group, starting at record 1 (ABANO TERME), under the key of ROMA.
    ScriviIndiceLocalita(QDir(prova.Cartella()).filePath("nurvex.lox").toStdString(),
                         {{"ROMA", 1}});
    Registratore msg;
    DialogoFinto dialogo;
    TFiscale f({prova.Cartella(), &msg, &dialogo, nullptr});
    ASSERT_TRUE(f.Avviato());
    f.show();
    // The index pointing ROMA at the wrong record is reported as one error naming nurvex.lox.
    ASSERT_EQ(msg.elenco.size(), 1u);
    EXPECT_EQ(msg.elenco[0].Tipo, TipoMessaggio::Errore);
    EXPECT_TRUE(msg.elenco[0].Testo.contains(QStringLiteral("nurvex.lox")))
        << msg.elenco[0].Testo.toStdString();
    // Typing ROMA is then refused: the field stays empty and no list opens.
    QTest::keyClicks(f.FLUONAS, QStringLiteral("ROMA"));
    EXPECT_EQ(f.FLUONAS->text(), QString());
    EXPECT_FALSE(f.ElencoLuoghi->isVisible());
}

TEST(Avvio, HelpOpensCentredOverTheWindowAndEscapeClosesIt) {
    ArchivioProva prova;
    QFile aiuto(QDir(prova.Cartella()).filePath("nurvex32.hlp"));
    ASSERT_TRUE(aiuto.open(QIODevice::WriteOnly));
    aiuto.write("<html><body><h1>Indice</h1></body></html>");
    aiuto.close();
    Registratore msg;
    DialogoFinto dialogo;
    TFiscale f({prova.Cartella(), &msg, &dialogo, nullptr});
    f.show();
    // Moved before waiting for exposure, so the centres compared below are those of the final
    // position.
    f.move(40, 30);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.VoceAiuto->trigger();
    QTextBrowser* guida = f.Ciclo().FinestraAiuto();
    ASSERT_NE(guida, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(guida));
    // The centres may be up to 2 pixels apart in Manhattan distance, allowing for rounding of the
    // centres.
    EXPECT_LE((guida->frameGeometry().center() - f.frameGeometry().center()).manhattanLength(), 2);
    QTest::keyClick(guida, Qt::Key_Escape);
    EXPECT_FALSE(guida->isVisible());
}

// Fixed-size windows offer no maximize button.
TEST(Avvio, TheMainWindowHasNoMaximizeButton) {
    ArchivioProva prova;
    Registratore msg;
    DialogoFinto dialogo;
    TFiscale f({prova.Cartella(), &msg, &dialogo, nullptr});
    const Qt::WindowFlags bandiere = f.windowFlags();
    // CustomizeWindowHint makes only the listed button hints count, so leaving out the maximise
    // hint removes that button.
    EXPECT_TRUE(bandiere.testFlag(Qt::CustomizeWindowHint)) << "the hints as given";
    EXPECT_FALSE(bandiere.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(bandiere.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(bandiere.testFlag(Qt::WindowCloseButtonHint));
}

// Qt's own texts in Italian: the print dialog's buttons, the message boxes' OK, and
// the dialog's newer texts that only the program's catalogue holds.
TEST(Avvio, QtsOwnTextsReadInItalian) {
    QObject proprietario;
    // Needs Qt's Italian catalogues installed on the system; the failure text names the package
    // that holds them.
    ASSERT_TRUE(CaricaTraduzioniQt(&proprietario)) << "qt6-translations-l10n installed?";
    // Qt searches every installed catalogue for each of its texts: qtbase's comes
    // within the gathering one, not a second time; the program's own is the other.
    EXPECT_EQ(proprietario.findChildren<QTranslator*>().size(), 2);
    QPrinter stampante;
    QPrintDialog dialogo(&stampante);
    QStringList pulsanti;
    for (const QAbstractButton* p : dialogo.findChildren<QDialogButtonBox*>().value(0)->buttons())
        pulsanti << p->text().remove('&');
    EXPECT_TRUE(pulsanti.contains(QStringLiteral("Stampa"))) << pulsanti.join('|').toStdString();
    EXPECT_TRUE(pulsanti.contains(QStringLiteral("Annulla"))) << pulsanti.join('|').toStdString();
    QStringList testi;
    for (const QAbstractButton* p : dialogo.findChildren<QAbstractButton*>())
        testi << p->text().remove('&');
    // Group titles are gathered with the button texts, so both kinds of label are checked.
    for (const QGroupBox* g : dialogo.findChildren<QGroupBox*>()) testi << g->title();
    for (const char* inglese :
         {"Pages", "Double Sided Printing", "Off", "Long side binding", "Short side binding"}) {
        EXPECT_FALSE(testi.contains(QString::fromLatin1(inglese))) << inglese;
    }
    for (const char* italiano : {"Pagine", "Stampa fronte/retro", "Rilegatura sul lato lungo"})
        EXPECT_TRUE(testi.contains(QString::fromUtf8(italiano))) << testi.join('|').toStdString();
}

// A short message makes a box at least as wide as its title needs in the title bar.
TEST(Avvio, AMessageBoxIsAsWideAsItsTitle) {
    // Both titles are tried; each box gets the short text "Ok.", so only the title can set its
    // width.
    for (const QString& titolo : {TitoloControllo, TitoloCalcolo}) {
        const auto box = MessaggiQt::Box(titolo, QStringLiteral("Ok."), TipoMessaggio::Errore);
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        QFont grassetto = QApplication::font();
        grassetto.setBold(true);
        // The width must reach the title's advance in the bold application font plus 100 pixels.
        EXPECT_GE(box->width(), QFontMetrics(grassetto).horizontalAdvance(titolo) + 100)
            << titolo.toStdString();
    }
}

// The real program, started as a user would start it.
class Istanza : public ::testing::Test {
protected:
    void SetUp() override {
        // The platform is offscreen so the program needs no display, and XDG_RUNTIME_DIR points at
        // this test's folder, where the program puts brevando.sock, apart from any copy the user
        // runs.
        ASSERT_TRUE(runtime_.isValid());
        ambiente_ = QProcessEnvironment::systemEnvironment();
        ambiente_.insert("QT_QPA_PLATFORM", "offscreen");
        ambiente_.insert("XDG_RUNTIME_DIR", runtime_.path());
    }
    void TearDown() override {
        // Any copy still running is killed and awaited, so no program outlives the test.
        for (auto& p : processi_) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }
    QProcess& Avvia(const QString& programma) {
        // Each QProcess lives behind its own pointer, so the references Avvia returns stay valid
        // when the vector grows.
        processi_.push_back(std::make_unique<QProcess>());
        QProcess& p = *processi_.back();
        p.setProcessEnvironment(ambiente_);
        p.start(programma, {});
        EXPECT_TRUE(p.waitForStarted(5000));
        return p;
    }
    // Running after a while: the window is up and the lock held.
    static bool Resta(QProcess& p) { return !p.waitForFinished(1500); }

    QTemporaryDir runtime_;
    QProcessEnvironment ambiente_;
    std::vector<std::unique_ptr<QProcess>> processi_;
};

TEST_F(Istanza, ASecondStartEndsAtOnceAndAKilledCopyLeavesNothingBehind) {
    const QString programma = QStringLiteral(BREVANDO_PROGRAMMA);
    QProcess& primo = Avvia(programma);
    ASSERT_TRUE(Resta(primo));
    QProcess& secondo = Avvia(programma);
    // The second start must end on its own, normally and with code 0, while the first keeps
    // running.
    ASSERT_TRUE(secondo.waitForFinished(5000));
    EXPECT_EQ(secondo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(secondo.exitCode(), 0);
    EXPECT_EQ(primo.state(), QProcess::Running);

    ::kill(static_cast<pid_t>(primo.processId()), SIGKILL);
    // After SIGKILL the copy could clean nothing up; the third start staying up shows that it left
    // nothing that keeps a start out.
    primo.waitForFinished(5000);
    QProcess& terzo = Avvia(programma);
    EXPECT_TRUE(Resta(terzo));
}

// The running copy answers a second start; a copy that cannot answer (stopped here)
// is told of on standard error, and the second start ends with status 1.
TEST_F(Istanza, ASecondStartCallsTheRunningCopyOrSaysItCannot) {
    const QString programma = QStringLiteral(BREVANDO_PROGRAMMA);
    QProcess& primo = Avvia(programma);
    ASSERT_TRUE(Resta(primo));
    // With the first copy up, its socket sits in the runtime folder set in SetUp.
    EXPECT_TRUE(QFileInfo(QDir(runtime_.path()).filePath("brevando.sock")).exists());

    ::kill(static_cast<pid_t>(primo.processId()), SIGSTOP);
    // SIGSTOP has frozen the first copy: its socket is still there but nothing answers, which is
    // the case under test.
    QProcess& secondo = Avvia(programma);
    // The box that follows the message waits for a click: the message is enough.
    QString errore;
    // qWaitFor runs the event loop and repeats the check for up to 10 s; standard error is
    // gathered across rounds because it may come in pieces.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            secondo.waitForReadyRead(100);
            errore += QString::fromLocal8Bit(secondo.readAllStandardError());
            return errore.contains(QStringLiteral("non risponde"));
        },
        10000))
        << errore.toStdString();
    ::kill(static_cast<pid_t>(primo.processId()), SIGCONT);
}

// The two sides of the call in one process: the asking side waits on its socket, so it
// runs on a thread of its own while the listening side answers from the event loop.
TEST(Richiamo, TheRunningCopyAnswersAndShowsItsWindowOnlyAMuteOneIsTold) {
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    // The call's path is the lock's path with .sock in place of .lock, in the same folder.
    const QString percorso = PercorsoRichiamo(cartella.filePath("brevando.lock"));
    EXPECT_EQ(percorso, cartella.filePath("brevando.sock"));
    int mostrata = 0;
    // The callback stands for showing the window; mostrata counts how often it runs.
    AscoltoRichiamo ascolto(percorso, [&] { ++mostrata; });
    ASSERT_TRUE(ascolto.Avviso().isEmpty()) << ascolto.Avviso().toStdString();
    // RichiamaIstanza blocks on its socket, so it runs on another thread while qWaitFor keeps the
    // event loop turning for ascolto to answer; wait_for with zero seconds only polls.
    auto esito = std::async(std::launch::async, [&] { return RichiamaIstanza(percorso); });
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return esito.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        10000));
    const Richiamo richiamo = esito.get();
    EXPECT_EQ(richiamo.Esito, EsitoRichiamo::Mostrata);
    EXPECT_TRUE(MessaggioRichiamo(richiamo).isEmpty());
    // The one answered call ran the callback exactly once.
    EXPECT_EQ(mostrata, 1);

    // No copy listening: the second start has something to tell.
    const Richiamo muto = RichiamaIstanza(cartella.filePath("altro.sock"), 500);
    EXPECT_EQ(muto.Esito, EsitoRichiamo::Muta);
    EXPECT_TRUE(MessaggioRichiamo(muto).contains(QStringLiteral("non risponde")));
    // An AltroSchermo result carries the other display's name, which the message repeats in
    // brackets.
    EXPECT_TRUE(MessaggioRichiamo({EsitoRichiamo::AltroSchermo, QStringLiteral("xcb :1")})
                    .contains(QStringLiteral("altro schermo (xcb :1)")));
}

TEST(Richiamo, AMinimisedWindowComesBack) {
    QWidget finestra;
    finestra.show();
    // Shown first, then minimised, so PortaDavanti has a real minimised window to bring back.
    finestra.showMinimized();
    ASSERT_TRUE(finestra.isMinimized());
    PortaDavanti(finestra);
    EXPECT_FALSE(finestra.isMinimized());
    EXPECT_TRUE(finestra.isVisible());
}

TEST(Opzioni, VersionAndHelpPrintWithoutADisplay) {
    for (const char* opzione : {"--version", "--help"}) {
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // Without DISPLAY or WAYLAND_DISPLAY and with xcb forced, no display can be opened, so
        // both options must be answered before the program needs one.
        ambiente.remove("DISPLAY");
        ambiente.remove("WAYLAND_DISPLAY");
        ambiente.insert("QT_QPA_PLATFORM", "xcb");
        p.setProcessEnvironment(ambiente);
        p.start(QStringLiteral(BREVANDO_PROGRAMMA), {QString::fromLatin1(opzione)});
        ASSERT_TRUE(p.waitForFinished(5000)) << opzione;
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << opzione;
        EXPECT_EQ(p.exitCode(), 0) << opzione;
        // opzione[2] tells the two options apart: it is 'v' only for --version, and --help must
        // start its output with "Uso:".
        EXPECT_TRUE(p.readAllStandardOutput().startsWith(opzione[2] == 'v' ? "brevando 4" : "Uso:"))
            << opzione;
    }
}

TEST_F(Istanza, ACopyUnderAnotherNameCountsApart) {
    const QString programma = QStringLiteral(BREVANDO_PROGRAMMA);
    QTemporaryDir copia;
    const QDir origine = QFileInfo(programma).dir();
    // The data files beside the program are copied next to the renamed copy as well, so the copy
    // has the same files beside it.
    for (const QString& nome : origine.entryList({"nurvex.*"}, QDir::Files)) {
        ASSERT_TRUE(QFile::copy(origine.filePath(nome), QDir(copia.path()).filePath(nome)));
    }
    const QString altro = QDir(copia.path()).filePath("brevando-copia");
    ASSERT_TRUE(QFile::copy(programma, altro));
    QProcess& primo = Avvia(programma);
    ASSERT_TRUE(Resta(primo));
    QProcess& secondo = Avvia(altro);
    // Both stay up: a copy under another name takes a lock of its own.
    EXPECT_TRUE(Resta(secondo));
}

// The lock's folders, as the environment names them: a runtime folder and a
// temporary folder of this test, restored afterwards.
class Blocco : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        xdg_ = qgetenv("XDG_RUNTIME_DIR");
        tmpdir_ = qgetenv("TMPDIR");
        // The runtime folder must not exist yet; 0700 gives it to this user alone.
        ASSERT_EQ(::mkdir(QFile::encodeName(Runtime()).constData(), 0700), 0);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(Runtime()));
        qputenv("TMPDIR", QFile::encodeName(tmp_.path()));
    }
    void TearDown() override {
        Ripristina("XDG_RUNTIME_DIR", xdg_);
        Ripristina("TMPDIR", tmpdir_);
    }
    static void Ripristina(const char* nome, const QByteArray& valore) {
        // isNull tells an unset variable from one set to empty, so each variable returns to
        // exactly its earlier state.
        if (valore.isNull()) {
            qunsetenv(nome);
        } else {
            qputenv(nome, valore);
        }
    }
    QString Runtime() const { return tmp_.filePath(QStringLiteral("runtime")); }
    // The user's own folder in the temporary folder.
    QString Propria() const {
        // brevando-<effective uid> in the temporary folder, the place the lock falls back to.
        return tmp_.filePath(QStringLiteral("brevando-%1").arg(::geteuid()));
    }

    QTemporaryDir tmp_;
    QByteArray xdg_;
    QByteArray tmpdir_;
};

TEST_F(Blocco, UnCollegamentoPiantatoNonVieneSeguito) {
    const QString bersaglio = tmp_.filePath(QStringLiteral("bersaglio"));
    // A dangling link stands where the lock file would go in the runtime folder; bersaglio does
    // not exist.
    ASSERT_TRUE(QFile::link(bersaglio, QDir(Runtime()).filePath("prova.lock")));
    const GuardiaIstanza primo(QStringLiteral("prova"));
    // Opening the lock must not create the link's target; the guard takes its lock in the fallback
    // folder instead.
    EXPECT_FALSE(QFileInfo::exists(bersaglio)) << "the link was followed";
    EXPECT_TRUE(primo.Acquisita());
    EXPECT_EQ(primo.Percorso(), QDir(Propria()).filePath("prova.lock"));
    // The lock in the fallback folder still keeps a second copy out.
    const GuardiaIstanza secondo(QStringLiteral("prova"));
    EXPECT_FALSE(secondo.Acquisita());
}

TEST_F(Blocco, CartellaDiRuntimeInutilizzabileLaRiservaBlocca) {
    // A lock file that cannot be opened (a folder in its place).
    ASSERT_TRUE(QDir(Runtime()).mkdir("prova.lock"));
    const GuardiaIstanza primo(QStringLiteral("prova"));
    // The fallback folder takes the lock without a warning; a second guard of the same name is
    // kept out, and a guard of another name is not.
    EXPECT_TRUE(primo.Acquisita());
    EXPECT_TRUE(primo.Avviso().isEmpty());
    EXPECT_EQ(primo.Percorso(), QDir(Propria()).filePath("prova.lock"));
    const GuardiaIstanza secondo(QStringLiteral("prova"));
    EXPECT_FALSE(secondo.Acquisita());
    EXPECT_TRUE(GuardiaIstanza(QStringLiteral("altro")).Acquisita()) << "another program name";
}

TEST_F(Blocco, CartellaComuneNonPropriaNonUsataEIlProgrammaLoDice) {
    // With no runtime folder named, the fallback folder is the only place left for the lock.
    qunsetenv("XDG_RUNTIME_DIR");
    const QString altrove = tmp_.filePath(QStringLiteral("altrove"));
    ASSERT_TRUE(QDir().mkdir(altrove));
    const std::function<bool()> prepara[] = {
        // A link to a folder of someone else's choice.
        [&] { return QFile::link(altrove, Propria()); },
        // A folder that others may write to.
        [&] {
            return ::mkdir(QFile::encodeName(Propria()).constData(), 0700) == 0 &&
                   ::chmod(QFile::encodeName(Propria()).constData(), 0777) == 0;
        },
        // A folder of another user (only root can make one here).
        [&] {
            // The owner 4242 only has to differ from the test's user; without root this case
            // returns false and is skipped.
            return ::geteuid() == 0 &&
                   ::mkdir(QFile::encodeName(Propria()).constData(), 0700) == 0 &&
                   ::chown(QFile::encodeName(Propria()).constData(), 4242, 4242) == 0;
        },
    };
    // caso numbers each preparation so that a failure names it.
    int caso = 0;
    for (const auto& p : prepara) {
        ++caso;
        // Whatever the previous case made is removed first: QFile::remove takes a link, and
        // removeRecursively a folder.
        QFile::remove(Propria());
        QDir(Propria()).removeRecursively();
        if (!p())
            continue;
        const GuardiaIstanza primo(QStringLiteral("prova"));
        // No lock anywhere: the program runs, and says why on standard error.
        EXPECT_TRUE(primo.Acquisita()) << caso;
        EXPECT_TRUE(primo.Percorso().isEmpty()) << caso;
        EXPECT_TRUE(primo.Avviso().contains(QStringLiteral("altre copie"))) << caso;
        // Nothing is written through the link into altrove, and no lock file appears in the
        // refused folder.
        EXPECT_TRUE(QDir(altrove).isEmpty()) << caso;
        EXPECT_FALSE(QFileInfo::exists(QDir(Propria()).filePath("prova.lock"))) << caso;
    }
}

}  // namespace
