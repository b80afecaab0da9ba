// The program's start as the user sees it: the same steps as the program's entry,
// up to the main window shown and painted once. Lives beside the data files.

#include <QApplication>
#include <QFileInfo>

#include "PrimaPittura.h"
#include "about/TAboutBox.h"
#include "printing/DialogoStampaSistema.h"
#include "window/Avvio.h"
#include "window/InfoAbout.h"
#include "window/Messaggi.h"
#include "window/StileFinestra.h"
#include "window/TFiscale.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevando"));
    QApplication::setStyle(new StileFinestra);
    QGuiApplication::setDesktopFileName(QStringLiteral("brevando"));
    CaricaTraduzioniQt(&app);

    const GuardiaIstanza guardia(QFileInfo(QApplication::applicationFilePath()).fileName());
    if (!guardia.Acquisita())
        return 2;

    MessaggiQt messaggi;
    DialogoStampaSistema dialogo;
    InfoAbout info;
    TFiscale finestra({CartellaProgramma(), &messaggi, &dialogo, &info});
    if (!finestra.Avviato())
        return 1;
    TAboutBox box(&finestra);
    info.Imposta(&box);
    PrimaPittura pittura(&finestra);
    finestra.show();
    return QApplication::exec();
}
