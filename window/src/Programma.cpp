#include "window/Programma.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>

#include "about/TAboutBox.h"
#include "places/DescrittoriStandard.h"
#include "printing/DialogoStampaSistema.h"
#include "window/Avvio.h"
#include "window/InfoAbout.h"
#include "window/Messaggi.h"
#include "window/StileFinestra.h"
#include "window/TFiscale.h"

int EseguiProgramma(int& argc, char** argv,
                    const std::function<void(QWidget&)>& primaDiMostrare) {
    // Before any file is opened: no data file may take a closed standard stream's number.
    ApriDescrittoriStandardChiusi();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevando"));
    QApplication::setStyle(new StileFinestra);
    // Lets the desktop match the window with its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("brevando"));
    // Qt's own texts (dialog buttons, the print dialog) in Italian, as the program's.
    CaricaTraduzioniQt(&app);

    // A second copy ends at once, without a word.
    const GuardiaIstanza guardia(QFileInfo(QApplication::applicationFilePath()).fileName());
    if (!guardia.Acquisita())
        return 0;
    if (!guardia.Avviso().isEmpty())
        std::fprintf(stderr, "%s\n", guardia.Avviso().toLocal8Bit().constData());

    MessaggiQt messaggi;
    DialogoStampaSistema dialogo;
    InfoAbout info;
    TFiscale finestra({CartellaProgramma(), &messaggi, &dialogo, &info});
    if (!finestra.Avviato())
        return 1;
    TAboutBox box(&finestra);
    info.Imposta(&box);
    if (primaDiMostrare)
        primaDiMostrare(finestra);
    finestra.show();
    return QApplication::exec();
}
