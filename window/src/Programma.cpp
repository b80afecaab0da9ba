#include "window/Programma.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <cstdio>
#include <cstring>
#include <memory>

#include "about/TAboutBox.h"
#include "places/DescrittoriStandard.h"
#include "printing/DialogoStampaSistema.h"
#include "window/Avvio.h"
#include "window/InfoAbout.h"
#include "window/Messaggi.h"
#include "window/Richiamo.h"
#include "window/StileFinestra.h"
#include "window/TFiscale.h"

#ifndef BREVANDO_VERSIONE
#define BREVANDO_VERSIONE "0"
#endif

namespace brevando::finestra {

using namespace brevando::luoghi;
using namespace brevando::stampa;
using namespace brevando::informazioni;

namespace {

constexpr const char* Aiuto =
    "Uso: brevando [--help | --version]\n"
    "Calcolo e controllo del CODICE FISCALE delle persone fisiche, in una finestra.\n"
    "I file dei dati (nurvex.*) e la guida sono letti dalla cartella del programma.\n"
    "Una sola copia del programma resta aperta: avviarlo di nuovo porta in primo piano\n"
    "la sua finestra. Per la riga di comando: brevando-cli --help.\n\n"
    "  -h, --help   mostra questo aiuto ed esce\n"
    "  --version    mostra la versione ed esce\n";

// --help and --version answer on standard output and end the program, with no
// window and no display needed. -1 when neither was asked.
int OpzioniSenzaFinestra(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Aiuto, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("brevando " BREVANDO_VERSIONE);
            return 0;
        }
    }
    return -1;
}

// A second start: the running copy is asked to show its window. When it cannot be
// reached the user is told here, on standard error and in a box.
int RichiamaCopiaAperta(const GuardiaIstanza& guardia) {
    const Richiamo richiamo = RichiamaIstanza(PercorsoRichiamo(guardia.Percorso()));
    const QString messaggio = MessaggioRichiamo(richiamo);
    if (messaggio.isEmpty())
        return 0;
    std::fprintf(
        stderr, "%s\n",
        QString(messaggio).replace(QLatin1Char('\r'), QLatin1Char(' ')).toLocal8Bit().constData());
    std::fflush(stderr);
    MessaggiQt().Mostra(TitoloDati, messaggio, TipoMessaggio::Avviso);
    return 1;
}

}  // namespace

int EseguiProgramma(int& argc, char** argv, const std::function<void(QWidget&)>& primaDiMostrare) {
    if (const int esito = OpzioniSenzaFinestra(argc, argv); esito >= 0)
        return esito;
    // Before any file is opened: no data file may take a closed standard stream's number.
    ApriDescrittoriStandardChiusi();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevando"));
    QApplication::setStyle(new StileFinestra);
    // Lets the desktop match the window with its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("brevando"));
    // Qt's own texts (dialog buttons, the print dialog) in Italian, as the program's.
    CaricaTraduzioniQt(&app);

    // A second copy ends at once, bringing the first one's window to the front.
    const GuardiaIstanza guardia(QFileInfo(QApplication::applicationFilePath()).fileName());
    if (!guardia.Acquisita())
        return RichiamaCopiaAperta(guardia);
    if (!guardia.Avviso().isEmpty())
        std::fprintf(stderr, "%s\n", guardia.Avviso().toLocal8Bit().constData());
    // Listening from the moment the lock is held: a second start made while the window
    // is still being built waits for the answer, which comes once the window runs.
    QPointer<QWidget> davanti;
    std::unique_ptr<AscoltoRichiamo> ascolto;
    if (!guardia.Percorso().isEmpty()) {
        ascolto = std::make_unique<AscoltoRichiamo>(PercorsoRichiamo(guardia.Percorso()), [&] {
            if (davanti)
                PortaDavanti(*davanti);
        });
        if (!ascolto->Avviso().isEmpty())
            std::fprintf(stderr, "%s\n", ascolto->Avviso().toLocal8Bit().constData());
    }

    MessaggiQt messaggi;
    DialogoStampaSistema dialogo;
    InfoAbout info;
    TFiscale finestra({CartellaProgramma(), &messaggi, &dialogo, &info});
    if (!finestra.Avviato())
        return 1;
    TAboutBox box(&finestra);
    info.Imposta(&box);
    davanti = &finestra;
    if (primaDiMostrare)
        primaDiMostrare(finestra);
    finestra.show();
    return QApplication::exec();
}

}  // namespace brevando::finestra
