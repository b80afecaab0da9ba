#pragma once
// What the program settles before its window opens: Qt's texts in Italian, its
// folder, the single-instance guard and the presence of the required data files.

#include <QString>
#include <optional>

class QObject;

namespace brevando::finestra {

// Loads Qt's own Italian texts (buttons of the message boxes, the print dialog) from
// Qt's translations folder, then the program's catalogue of the few that Qt's lacks,
// for as long as proprietario lives; false when Qt's are not installed, and Qt's
// texts stay in English.
bool CaricaTraduzioniQt(QObject* proprietario);

// The folder of the program file, without a trailing separator.
QString CartellaProgramma();

// The message for the first required data file missing in cartella ("nurvex.loc",
// "nurvex.vec", "nurvex.lox", in this order), or nothing when all are there.
std::optional<QString> FileDatiMancante(const QString& cartella);

// Keeps the program to one running copy per user and program-file name. The lock
// is an flock() on a file named after the program file: the system releases it
// when the process ends in any way, so a killed copy never blocks the next start.
//
// The lock file lies in a folder that only the user can write to: the user's
// runtime folder (XDG_RUNTIME_DIR) when it is usable, else brevando-<uid> in the
// temporary folder, created with mode 0700. A folder owned by someone else, open
// to others' writes or a symbolic link is not used, and the lock file is opened
// without following a link, so no other user can plant a file or a link there.
class GuardiaIstanza {
public:
    // nomeProgramma: the program file's name without its folder.
    explicit GuardiaIstanza(const QString& nomeProgramma);
    ~GuardiaIstanza();
    GuardiaIstanza(const GuardiaIstanza&) = delete;
    GuardiaIstanza& operator=(const GuardiaIstanza&) = delete;

    // False when another copy holds the lock. True also when no lock could be had
    // anywhere: the program then runs unguarded, and Avviso() says so.
    bool Acquisita() const { return acquisita_; }
    // The lock file in use; empty when there is none.
    const QString& Percorso() const { return percorso_; }
    // Empty, or the Italian warning that no lock could be had (for standard error).
    const QString& Avviso() const { return avviso_; }

private:
    // Opens the lock file in cartella when the folder is private; -1 otherwise.
    static int ApriBlocco(const QString& cartella, const QString& nome);

    int fd_ = -1;
    bool acquisita_ = false;
    QString percorso_;
    QString avviso_;
};

}  // namespace brevando::finestra
