#pragma once
// What the program settles before its window opens: Qt's texts in Italian, its
// folder, the single-instance guard and the presence of the required data files.

#include <QString>
#include <optional>

class QObject;

// Loads Qt's own Italian texts (buttons of the message boxes, the print dialog) from
// Qt's translations folder, for as long as proprietario lives; false when they are
// not installed, and Qt's texts stay in English.
bool CaricaTraduzioniQt(QObject* proprietario);

// The folder of the program file, without a trailing separator.
QString CartellaProgramma();

// The message for the first required data file missing in cartella ("nurvex.loc",
// "nurvex.vec", "nurvex.lox", in this order), or nothing when all are there.
std::optional<QString> FileDatiMancante(const QString& cartella);

// Keeps the program to one running copy per program-file name. The lock is an
// flock() on a file named after the program file: the system releases it when the
// process ends in any way, so a killed copy never blocks the next start.
class GuardiaIstanza {
public:
    // nomeProgramma: the program file's name without its folder.
    explicit GuardiaIstanza(const QString& nomeProgramma);
    ~GuardiaIstanza();
    GuardiaIstanza(const GuardiaIstanza&) = delete;
    GuardiaIstanza& operator=(const GuardiaIstanza&) = delete;

    // False when another copy holds the lock.
    bool Acquisita() const { return acquisita_; }
    // The lock file's path (XDG_RUNTIME_DIR, else the temporary folder).
    static QString PercorsoBlocco(const QString& nomeProgramma);

private:
    int fd_ = -1;
    bool acquisita_ = false;
};
