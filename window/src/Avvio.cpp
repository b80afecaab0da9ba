#include "window/Avvio.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>
#include <array>

bool CaricaTraduzioniQt(QObject* proprietario) {
    const QString cartella = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    bool caricate = false;
    // "qt_it" gathers the modules' catalogues; "qtbase_it" is the one the widgets use,
    // loaded by itself where the gathering catalogue is missing.
    for (const char* catalogo : {"qt", "qtbase"}) {
        auto* traduttore = new QTranslator(proprietario);
        if (traduttore->load(italiano, QString::fromLatin1(catalogo), QStringLiteral("_"),
                             cartella)) {
            QCoreApplication::installTranslator(traduttore);
            caricate = true;
        } else {
            delete traduttore;
        }
    }
    return caricate;
}

QString CartellaProgramma() {
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

std::optional<QString> FileDatiMancante(const QString& cartella) {
    static const std::array<const char*, 3> richiesti = {"nurvex.loc", "nurvex.vec", "nurvex.lox"};
    const QDir dir(cartella);
    for (const char* nome : richiesti) {
        if (!QFileInfo(dir.filePath(QString::fromLatin1(nome))).isFile()) {
            return QStringLiteral("Il file %1 è mancante o corrotto!\rApplicazione non eseguibile.")
                .arg(QString::fromLatin1(nome));
        }
    }
    return std::nullopt;
}

QString GuardiaIstanza::PercorsoBlocco(const QString& nomeProgramma) {
    QString cartella = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString nome = nomeProgramma + QStringLiteral(".lock");
    if (cartella.isEmpty() || !QFileInfo(cartella).isDir()) {
        // The shared temporary folder: one lock per user.
        cartella = QDir::tempPath();
        nome = QStringLiteral("%1-%2.lock").arg(nomeProgramma).arg(getuid());
    }
    return QDir(cartella).filePath(nome);
}

GuardiaIstanza::GuardiaIstanza(const QString& nomeProgramma) {
    const QByteArray percorso = QFile::encodeName(PercorsoBlocco(nomeProgramma));
    fd_ = ::open(percorso.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A lock file that cannot be made guards nothing: let the program run.
    if (fd_ < 0) {
        acquisita_ = true;
        return;
    }
    acquisita_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
}

GuardiaIstanza::~GuardiaIstanza() {
    if (fd_ >= 0)
        ::close(fd_);
}
