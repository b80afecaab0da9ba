#pragma once
// A second start of the program brings the running copy's window to the front. The
// running copy listens on a local socket beside its lock file (a folder only the user
// can enter); the second start connects, names its display and waits for the answer.

#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;
class QWidget;
class QLocalSocket;

namespace brevando::finestra {

// The socket beside the lock file percorsoBlocco ("brevando.lock" -> "brevando.sock").
QString PercorsoRichiamo(const QString& percorsoBlocco);

// The display this process shows its windows on, as the two copies compare it.
QString SchermoCorrente();

// The running copy's side: answers every second start. mostra runs when the second
// start is on the same display, and should bring the window to the front.
class AscoltoRichiamo : public QObject {
public:
    AscoltoRichiamo(const QString& percorso, std::function<void()> mostra,
                    QObject* parent = nullptr);
    // Empty, or why the copy cannot be called (for standard error).
    const QString& Avviso() const { return avviso_; }

private:
    void Rispondi(QLocalSocket* socket);
    QLocalServer* server_;
    std::function<void()> mostra_;
    QString avviso_;
};

// Brings the window to the front: out of the task bar, raised and active. A box that
// the window has open stays above it and gets the keyboard.
void PortaDavanti(QWidget& finestra);

enum class EsitoRichiamo {
    Mostrata,      // the running copy brought its window to the front
    AltroSchermo,  // it runs on another display (schermo says which)
    Muta,          // no answer: no socket, or a copy that does not respond
};

struct Richiamo {
    EsitoRichiamo Esito = EsitoRichiamo::Muta;
    QString Schermo;  // the running copy's display, for AltroSchermo
};

// The second start's side: asks the copy listening at percorso, waiting at most
// attesaMs for each step.
Richiamo RichiamaIstanza(const QString& percorso, int attesaMs = 3000);

// What the second start tells the user when the running copy did not come forward;
// empty for Mostrata.
QString MessaggioRichiamo(const Richiamo& richiamo);

}  // namespace brevando::finestra
