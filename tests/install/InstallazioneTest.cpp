// Installs the build into a temporary prefix with `cmake --install`, checks
// the layout and starts the installed programs through their launchers, from
// a folder that is not theirs.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSize>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

namespace {

const QString kCartellaProgramma = QStringLiteral("lib/brevando");
const QStringList kFileDati = {"nurvex.loc", "nurvex.lox", "nurvex.vec", "nurvex.pv",
                               "nurvex.cod", "nurvex.cox", "nurvex.per", "nurvex.sig"};

// One installation for the whole suite, into a prefix whose name holds a
// blank, as a user's folder may.
class InstallazioneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        radice_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(radice_->isValid());
        prefisso_ = radice_->filePath(QStringLiteral("prefisso con spazio"));
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(BREVANDO_CMAKE),
                      {"--install", QStringLiteral(BREVANDO_BUILD_DIR), "--prefix", prefisso_});
        ASSERT_TRUE(install.waitForFinished(60000));
        esitoInstallazione_ = install.exitCode();
        uscitaInstallazione_ = QString::fromLocal8Bit(install.readAll());
    }
    static void TearDownTestSuite() { radice_.reset(); }

    void SetUp() override {
        ASSERT_EQ(esitoInstallazione_, 0) << uscitaInstallazione_.toStdString();
    }

    static QString Percorso(const QString& relativo) { return prefisso_ + '/' + relativo; }

    // A working folder that is neither the prefix nor the program folder.
    static QString Altrove() { return radice_->path(); }

    static QByteArray Leggi(const QString& relativo) {
        QFile file(Percorso(relativo));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static std::unique_ptr<QTemporaryDir> radice_;
    static QString prefisso_;
    static int esitoInstallazione_;
    static QString uscitaInstallazione_;
};

std::unique_ptr<QTemporaryDir> InstallazioneTest::radice_;
QString InstallazioneTest::prefisso_;
int InstallazioneTest::esitoInstallazione_ = -1;
QString InstallazioneTest::uscitaInstallazione_;

// Width and height from the header of a PNG file; 0, 0 if it is not one.
QSize MisuraPng(const QByteArray& png) {
    static const QByteArray firma("\x89PNG\r\n\x1a\n", 8);
    if (!png.startsWith(firma) || png.size() < 24 || png.mid(12, 4) != "IHDR")
        return {};
    auto numero = [&](int da) {
        return (static_cast<unsigned char>(png[da]) << 24) |
               (static_cast<unsigned char>(png[da + 1]) << 16) |
               (static_cast<unsigned char>(png[da + 2]) << 8) |
               static_cast<unsigned char>(png[da + 3]);
    };
    return {numero(16), numero(20)};
}

// The files a process holds open, as the system lists them.
QStringList FileAperti(qint64 pid) {
    QStringList aperti;
    const QDir descrittori(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo& voce :
         descrittori.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        aperti << voce.symLinkTarget();
    }
    return aperti;
}

TEST_F(InstallazioneTest, ProgrammiDatiEGuidaInUnaCartella) {
    if (!BREVANDO_HA_PROGRAMMA && !BREVANDO_HA_CLI)
        GTEST_SKIP() << "nothing to install yet";
    QStringList attesi;
    if (BREVANDO_HA_PROGRAMMA)
        attesi << "brevando"
               << "nurvex32.hlp";
    if (BREVANDO_HA_CLI)
        attesi << "brevando-cli" << kFileDati;
    for (const QString& nome : attesi) {
        const QFileInfo file(Percorso(kCartellaProgramma + '/' + nome));
        EXPECT_TRUE(file.isFile()) << nome.toStdString();
        EXPECT_GT(file.size(), 0) << nome.toStdString();
    }
    for (const QString& programma : {QStringLiteral("brevando"), QStringLiteral("brevando-cli")}) {
        if (programma == "brevando" ? !BREVANDO_HA_PROGRAMMA : !BREVANDO_HA_CLI)
            continue;
        const QFileInfo lanciatore(Percorso("bin/" + programma));
        EXPECT_TRUE(lanciatore.isFile() && lanciatore.isExecutable()) << programma.toStdString();
        EXPECT_TRUE(QFileInfo(Percorso(kCartellaProgramma + '/' + programma)).isExecutable());
    }
    if (BREVANDO_HA_CLI) {
        EXPECT_TRUE(Leggi("share/doc/brevando/FONTE-DATI.md").contains("CC BY 4.0"));
    }
}

// The data builder beside the launchers, the tables it rebuilds the data from,
// and a man page, compressed, for each program.
TEST_F(InstallazioneTest, CostruttoreDeiDatiEPagineDiManuale) {
    if (!BREVANDO_HA_CLI)
        GTEST_SKIP() << "brevando-cli or the data files are not built";
    EXPECT_TRUE(QFileInfo(Percorso("bin/brevando-dati")).isExecutable());
    EXPECT_TRUE(Leggi("share/brevando/tabelle/comuni-anpr.csv").contains("CODCATASTALE"));
    QStringList pagine;
    if (BREVANDO_HA_HELP2MAN)
        pagine << "brevando-cli"
               << "brevando-dati";
    if (BREVANDO_HA_PROGRAMMA)
        pagine << "brevando";
    for (const QString& pagina : pagine) {
        EXPECT_TRUE(Leggi("share/man/man1/" + pagina + ".1.gz").startsWith("\x1f\x8b"))
            << pagina.toStdString();
    }
    EXPECT_TRUE(Leggi("share/doc/brevando/copyright").startsWith("Format: "));
}

TEST_F(InstallazioneTest, VoceDelMenuEIcone) {
    if (!BREVANDO_HA_PROGRAMMA)
        GTEST_SKIP() << "the window program is not built";
    const QString voce = QString::fromUtf8(Leggi("share/applications/brevando.desktop"));
    ASSERT_FALSE(voce.isEmpty());
    EXPECT_TRUE(voce.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(voce.contains("\nType=Application\n"));
    EXPECT_TRUE(voce.contains("\nName=Brevando\n"));
    EXPECT_TRUE(voce.contains("\nIcon=brevando\n"));
    EXPECT_TRUE(voce.contains("\nTerminal=false\n"));
    // The launcher by its full path, quoted because of the blank in the prefix.
    EXPECT_TRUE(voce.contains("\nExec=\"" + Percorso("bin/brevando") + "\"\n"))
        << voce.toStdString();
    EXPECT_TRUE(voce.contains("\nTryExec=" + Percorso("bin/brevando") + "\n"));

    EXPECT_TRUE(Leggi("share/icons/hicolor/scalable/apps/brevando.svg").contains("<svg"));
    for (int lato : {16, 32, 48, 256}) {
        const QString png = QStringLiteral("share/icons/hicolor/%1x%1/apps/brevando.png").arg(lato);
        EXPECT_EQ(MisuraPng(Leggi(png)), QSize(lato, lato)) << png.toStdString();
    }
}

TEST_F(InstallazioneTest, VoceDelMenuSecondoLoStandard) {
    if (!BREVANDO_HA_PROGRAMMA) {
        GTEST_SKIP() << "the window program is not built";
    }
    if (QStringLiteral(BREVANDO_DESKTOP_VALIDATE).isEmpty()) {
        GTEST_SKIP() << "desktop-file-validate is not installed";
    }
    QProcess verifica;
    verifica.setProcessChannelMode(QProcess::MergedChannels);
    verifica.start(QStringLiteral(BREVANDO_DESKTOP_VALIDATE),
                   {Percorso("share/applications/brevando.desktop")});
    ASSERT_TRUE(verifica.waitForFinished(30000));
    // Neither errors nor warnings nor hints.
    EXPECT_EQ(verifica.exitCode(), 0);
    EXPECT_EQ(verifica.readAll().trimmed(), "");
}

TEST_F(InstallazioneTest, IlProgrammaACaratteriTrovaIDati) {
    if (!BREVANDO_HA_CLI)
        GTEST_SKIP() << "brevando-cli or the data files are not built";
    QProcess cli;
    cli.setWorkingDirectory(Altrove());
    cli.start(Percorso("bin/brevando-cli"), {"calcola", "ROSSI", "MARIO", "M", "01/01/80", "ROMA"});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    EXPECT_EQ(cli.readAllStandardOutput().trimmed(), "RSSMRA80A01H501U");

    QProcess controllo;
    controllo.setWorkingDirectory(Altrove());
    controllo.start(Percorso("bin/brevando-cli"), {"controlla", "RSSMRA80A01H501U"});
    ASSERT_TRUE(controllo.waitForFinished(30000));
    EXPECT_EQ(controllo.exitCode(), 0) << controllo.readAllStandardError().toStdString();
    EXPECT_TRUE(controllo.readAllStandardOutput().contains("ROMA"));
}

// The window program opens its place and change files when its window first
// shows and keeps them open: seeing them open proves that it found them beside
// itself.
class AvvioFinestraTest : public InstallazioneTest {
protected:
    void SetUp() override {
        InstallazioneTest::SetUp();
        if (!BREVANDO_HA_PROGRAMMA)
            GTEST_SKIP() << "the window program is not built";
        ASSERT_TRUE(blocchi_.isValid());
    }
    void TearDown() override {
        if (programma_.state() != QProcess::NotRunning) {
            programma_.terminate();
            if (!programma_.waitForFinished(5000)) {
                programma_.kill();
                programma_.waitForFinished(5000);
            }
        }
    }

    void Avvia(const QString& lanciatore) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // A lock folder of its own, so that no other running copy stops it.
        ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), blocchi_.path());
        programma_.setProcessEnvironment(ambiente);
        programma_.setWorkingDirectory(Altrove());
        programma_.setProcessChannelMode(QProcess::ForwardedChannels);
        programma_.start(lanciatore, {});
        ASSERT_TRUE(programma_.waitForStarted(10000));
    }

    // The data files of a folder that the program holds open, once the place
    // file is among them or the given time has passed.
    QStringList AttendiFileDati(const QString& cartella, int millisecondi) {
        QElapsedTimer orologio;
        orologio.start();
        QStringList dati;
        do {
            dati.clear();
            for (const QString& aperto : FileAperti(programma_.processId())) {
                if (QFileInfo(aperto).absolutePath() == QFileInfo(cartella).canonicalFilePath()) {
                    dati << QFileInfo(aperto).fileName();
                }
            }
            // The place file is first read whole, then the files kept open for the
            // program's life are opened: wait for those.
            if (dati.contains(QStringLiteral("nurvex.loc")) &&
                dati.contains(QStringLiteral("nurvex.vec")))
                break;
            QThread::msleep(100);
        } while (orologio.elapsed() < millisecondi && programma_.state() == QProcess::Running);
        dati.sort();
        return dati;
    }

    QTemporaryDir blocchi_;
    QProcess programma_;
};

TEST_F(AvvioFinestraTest, DalLanciatoreTrovaIDatiEResta) {
    Avvia(Percorso("bin/brevando"));
    const QStringList aperti = AttendiFileDati(Percorso(kCartellaProgramma), 15000);
    EXPECT_TRUE(aperti.contains("nurvex.loc"))
        << FileAperti(programma_.processId()).join(' ').toStdString();
    EXPECT_TRUE(aperti.contains("nurvex.vec")) << aperti.join(' ').toStdString();
    // Still running a moment later: the window is up, not a message about missing data.
    QThread::msleep(1500);
    EXPECT_EQ(programma_.state(), QProcess::Running);
}

TEST_F(AvvioFinestraTest, SenzaIDatiNonApreNulla) {
    // A copy of the program folder without the place file: the program is not
    // fooled by files elsewhere, and opens none.
    const QString copia = radice_->filePath(QStringLiteral("copia"));
    ASSERT_TRUE(QDir().mkpath(copia + "/lib/brevando"));
    ASSERT_TRUE(QDir().mkpath(copia + "/bin"));
    for (const QString& nome : QStringList{"brevando", "nurvex.lox", "nurvex.vec"}) {
        ASSERT_TRUE(QFile::copy(Percorso(kCartellaProgramma + '/' + nome),
                                copia + "/lib/brevando/" + nome));
    }
    ASSERT_TRUE(QFile::copy(Percorso("bin/brevando"), copia + "/bin/brevando"));
    Avvia(copia + "/bin/brevando");
    EXPECT_TRUE(AttendiFileDati(copia + "/lib/brevando", 3000).isEmpty());
}

}  // namespace
