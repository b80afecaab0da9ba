// The reference for the program's start: a bare Qt window of the same size, shown
// and painted once. With "--testo" the window also holds one label and one line
// field: the least that shows text, which loads the font configuration and a font.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <cstring>

#include "PrimaPittura.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget finestra;
    finestra.setWindowTitle(QStringLiteral("Calcolo Codice Fiscale"));
    finestra.setFixedSize(430, 322);
    if (argc > 1 && std::strcmp(argv[1], "--testo") == 0) {
        auto* etichetta = new QLabel(QStringLiteral("Cognome"), &finestra);
        etichetta->move(10, 10);
        auto* campo = new QLineEdit(&finestra);
        campo->move(100, 10);
    }
    PrimaPittura pittura(&finestra);
    finestra.show();
    return QApplication::exec();
}
