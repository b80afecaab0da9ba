/*
 * Lets a second start of the program reach the running copy over a local socket placed beside the
 * instance lock file. The second start, through RichiamaIstanza, sends one line naming its display
 * and waits for a reply. AscoltoRichiamo, in the running copy, answers "mostrata" and calls its
 * show callback when the displays match, or names its own display otherwise. MessaggioRichiamo
 * turns the outcome into the text for the user, empty when the window came forward.
 */
#include "window/Richiamo.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

namespace brevando::finestra {

namespace {
// One line each way: "mostra <display>" from the second start, then "mostrata" or
// "altro <display>" from the running copy.
const QByteArray Domanda = "mostra ";
const QByteArray Mostrata = "mostrata";
const QByteArray Altro = "altro ";
constexpr qint64 RigaMassima = 1024;
}  // namespace

// A path ending in ".lock" has that ending swapped: "name.lock" gives "name.sock"; any other path
// just gets ".sock" appended.
QString PercorsoRichiamo(const QString& percorsoBlocco) {
    QString percorso = percorsoBlocco;
    if (percorso.endsWith(QLatin1String(".lock")))
        percorso.chop(5);
    return percorso + QStringLiteral(".sock");
}

QString SchermoCorrente() {
    const QString piattaforma = QGuiApplication::platformName();
    const bool wayland = piattaforma == QLatin1String("wayland");
    QString schermo = qEnvironmentVariable(wayland ? "WAYLAND_DISPLAY" : "DISPLAY");
    // ":0.0" is the display ":0": the screen number after the dot does not count.
    const qsizetype duePunti = schermo.lastIndexOf(QLatin1Char(':'));
    const qsizetype punto = schermo.indexOf(QLatin1Char('.'), duePunti + 1);
    // Only an X11 display is cut, and only at a dot after its last colon: "host:10.0" gives
    // "host:10", while a display with no colon stays whole; the result reads like "xcb :0".
    if (!wayland && duePunti >= 0 && punto > duePunti)
        schermo.truncate(punto);
    return schermo.isEmpty() ? piattaforma : piattaforma + QLatin1Char(' ') + schermo;
}

AscoltoRichiamo::AscoltoRichiamo(const QString& percorso, std::function<void()> mostra,
                                 QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)), mostra_(std::move(mostra)) {
    // The lock is ours: a socket left there belongs to a copy that has ended.
    QLocalServer::removeServer(percorso);
    // UserAccessOption limits the socket to the current user.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(percorso)) {
        avviso_ = QStringLiteral("Brevando: impossibile attendere le altre copie su %1: %2")
                      .arg(percorso, server_->errorString());
        return;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // A reply waits for a whole line; a client sending more than RigaMassima bytes
                // without a newline is dropped.
                if (socket->canReadLine())
                    Rispondi(socket);
                else if (socket->bytesAvailable() > RigaMassima)
                    socket->abort();
            });
        }
    });
}

void AscoltoRichiamo::Rispondi(QLocalSocket* socket) {
    const QByteArray riga = socket->readLine(RigaMassima).trimmed();
    // Cutting the socket's links to this object means a second line gets no second answer; the
    // deleteLater link, made to the socket itself, stays.
    socket->disconnect(this);
    if (!riga.startsWith(Domanda)) {
        socket->abort();
        return;
    }
    const QString suo = QString::fromUtf8(riga.mid(Domanda.size()));
    const QString mio = SchermoCorrente();
    if (suo == mio) {
        socket->write(Mostrata + '\n');
        mostra_();
    } else {
        socket->write(Altro + mio.toUtf8() + '\n');
    }
    socket->disconnectFromServer();
}

void PortaDavanti(QWidget& finestra) {
    // Only the minimized flag is removed, so a maximized window stays maximized.
    finestra.setWindowState(finestra.windowState() & ~Qt::WindowMinimized);
    finestra.show();
    finestra.raise();
    finestra.activateWindow();
    // An open modal dialog is raised over the window so it keeps the input.
    if (QWidget* modale = QApplication::activeModalWidget()) {
        modale->raise();
        modale->activateWindow();
    }
}

Richiamo RichiamaIstanza(const QString& percorso, int attesaMs) {
    QLocalSocket socket;
    socket.connectToServer(percorso);
    if (!socket.waitForConnected(attesaMs))
        return {};
    socket.write(Domanda + SchermoCorrente().toUtf8() + '\n');
    if (!socket.waitForBytesWritten(attesaMs))
        return {};
    // Connecting, writing and reading each get their own attesaMs, so the call can take up to
    // three times that; the loop waits again because data may arrive before the newline.
    const QDeadlineTimer scadenza(attesaMs);
    while (!socket.canReadLine()) {
        if (scadenza.hasExpired() ||
            !socket.waitForReadyRead(static_cast<int>(scadenza.remainingTime())))
            return {};
    }
    const QByteArray risposta = socket.readLine(RigaMassima).trimmed();
    if (risposta == Mostrata)
        return {EsitoRichiamo::Mostrata, {}};
    if (risposta.startsWith(Altro))
        return {EsitoRichiamo::AltroSchermo, QString::fromUtf8(risposta.mid(Altro.size()))};
    // Any other reply, like every failed wait, yields an empty Richiamo.
    return {};
}

QString MessaggioRichiamo(const Richiamo& richiamo) {
    switch (richiamo.Esito) {
        case EsitoRichiamo::Mostrata:
            return {};
        case EsitoRichiamo::AltroSchermo:
            return QStringLiteral(
                       "Brevando è già aperto su un altro schermo (%1).\r"
                       "Chiuderlo là per aprirlo qui.")
                .arg(richiamo.Schermo);
        case EsitoRichiamo::Muta:
            break;
    }
    // \r separates lines here; the message box turns it into a line break.
    return QStringLiteral(
        "Brevando è già aperto, ma la sua finestra non risponde.\r"
        "Chiuderlo o attendere che risponda, poi riprovare.");
}

}  // namespace brevando::finestra
