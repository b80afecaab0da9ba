#include "window/Avvio.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>
#include <array>
#include <filesystem>

#include "places/Archivio.h"
#include "places/Windows1252.h"

#include "resources/Risorse.h"

namespace brevando::finestra {

using namespace brevando::luoghi;
using namespace brevando::risorse;

bool CaricaTraduzioniQt(QObject* proprietario) {
    const QString cartella = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    // "qt_it" gathers the modules' catalogues, "qtbase_it" (the one the widgets use)
    // among them; "qtbase_it" is loaded by itself only where the gathering catalogue is
    // missing, since each catalogue installed is searched for every text Qt shows.
    bool caricato = false;
    for (const char* catalogo : {"qt", "qtbase"}) {
        auto* traduttore = new QTranslator(proprietario);
        if (traduttore->load(italiano, QString::fromLatin1(catalogo), QStringLiteral("_"),
                             cartella)) {
            QCoreApplication::installTranslator(traduttore);
            caricato = true;
            break;
        }
        delete traduttore;
    }
    // The texts Qt's catalogue lacks, from the program's own (a handful).
    if (caricato) {
        auto* traduttore = new QTranslator(proprietario);
        if (traduttore->load(CatalogoTesti()))
            QCoreApplication::installTranslator(traduttore);
        else
            delete traduttore;
    }
    return caricato;
}

QString CartellaProgramma() {
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

std::optional<QString> FileDatiMancante(const QString& cartella) {
    const auto mancante = FileLuoghiMancante(std::filesystem::path(cartella.toStdString()));
    if (!mancante)
        return std::nullopt;
    return QString::fromStdString(Utf8DaWindows1252(*mancante));
}

namespace {

// A folder where no one but this user can create or replace files: a real folder
// (not a link) owned by the user and not writable by its group or by others.
bool CartellaPrivata(const QByteArray& percorso) {
    struct stat s {};
    return ::lstat(percorso.constData(), &s) == 0 && S_ISDIR(s.st_mode) &&
           s.st_uid == ::geteuid() && (s.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The folders to try, in order: the user's runtime folder, then a private folder
// of the user in the temporary folder (made here when missing).
QStringList CartelleBlocco() {
    QStringList cartelle;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        cartelle << runtime;
    const QString propria =
        QDir(QDir::tempPath()).filePath(QStringLiteral("brevando-%1").arg(::geteuid()));
    // An existing entry of that name (perhaps another user's) is checked, not trusted.
    ::mkdir(QFile::encodeName(propria).constData(), 0700);
    cartelle << propria;
    return cartelle;
}

}  // namespace

int GuardiaIstanza::ApriBlocco(const QString& cartella, const QString& nome) {
    if (!CartellaPrivata(QFile::encodeName(cartella)))
        return -1;
    const QByteArray percorso = QFile::encodeName(QDir(cartella).filePath(nome));
    const int fd = ::open(percorso.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    struct stat s {};
    if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode) || s.st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

GuardiaIstanza::GuardiaIstanza(const QString& nomeProgramma) {
    const QString nome = nomeProgramma + QStringLiteral(".lock");
    for (const QString& cartella : CartelleBlocco()) {
        const int fd = ApriBlocco(cartella, nome);
        if (fd < 0)
            continue;
        const int esito = ::flock(fd, LOCK_EX | LOCK_NB);
        if (esito == 0 || errno == EWOULDBLOCK) {
            fd_ = fd;
            percorso_ = QDir(cartella).filePath(nome);
            acquisita_ = esito == 0;
            return;
        }
        ::close(fd);  // a folder where locks do not work: try the next one
    }
    // A lock that cannot be had anywhere guards nothing: the program runs, and says so.
    acquisita_ = true;
    avviso_ =
        QStringLiteral(
            "%1: impossibile creare il file di blocco (XDG_RUNTIME_DIR o %2): "
            "altre copie del programma possono essere in esecuzione")
            .arg(nomeProgramma,
                 QDir(QDir::tempPath()).filePath(QStringLiteral("brevando-%1").arg(::geteuid())));
}
GuardiaIstanza::~GuardiaIstanza() {
    if (fd_ >= 0)
        ::close(fd_);
}

}  // namespace brevando::finestra
