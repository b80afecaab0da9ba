// Writes the program's icon as PNG files for the desktop's icon theme:
//   brevando-icone OUTPUT_FOLDER SIZE...
// makes OUTPUT_FOLDER/<n>x<n>/apps/brevando.png for every size n.

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <cstdio>

#include "resources/Risorse.h"

using namespace brevando::risorse;

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList argomenti = QCoreApplication::arguments();
    if (argomenti.size() < 3) {
        std::fprintf(stderr, "uso: brevando-icone CARTELLA LATO...\n");
        return 2;
    }
    const QDir uscita(argomenti.at(1));
    const QIcon icona = IconaProgramma();
    for (qsizetype i = 2; i < argomenti.size(); ++i) {
        bool numero = false;
        // Text such as "abc", and also "0" or "-16", stops the run with 2.
        const int lato = argomenti.at(i).toInt(&numero);
        if (!numero || lato <= 0) {
            std::fprintf(stderr, "lato non valido: %s\n", qPrintable(argomenti.at(i)));
            return 2;
        }
        // For a side of 48 this gives "48x48/apps", made under the output folder.
        const QString cartella = QStringLiteral("%1x%1/apps").arg(lato);
        // QIcon never enlarges its pictures: asked for 512 when the largest is 256, it gives 256 x
        // 256. The size check below rejects that with 1.
        const QImage immagine = icona.pixmap(QSize(lato, lato)).toImage();
        if (!uscita.mkpath(cartella) || immagine.size() != QSize(lato, lato) ||
            !immagine.save(uscita.filePath(cartella + QStringLiteral("/brevando.png")), "PNG")) {
            std::fprintf(stderr, "impossibile scrivere l'icona %dx%d\n", lato, lato);
            return 1;
        }
    }
    return 0;
}
