// The program's start as the user sees it: the program's own run, up to the main
// window shown and painted once. Lives beside the data files.

#include <QWidget>

#include "PrimaPittura.h"
#include "window/Programma.h"

using namespace brevando::finestra;

int main(int argc, char* argv[]) {
    return EseguiProgramma(argc, argv, [](QWidget& finestra) { new PrimaPittura(&finestra); });
}
