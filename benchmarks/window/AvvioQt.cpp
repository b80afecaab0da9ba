// The reference for the program's start: a bare Qt window of the same size, shown
// and painted once.

#include <QApplication>
#include <QWidget>

#include "PrimaPittura.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget finestra;
    finestra.setWindowTitle(QStringLiteral("Calcolo Codice Fiscale"));
    finestra.setFixedSize(430, 322);
    PrimaPittura pittura(&finestra);
    finestra.show();
    return QApplication::exec();
}
