// Brevando: computes and checks the Italian fiscal code.

#include "window/Programma.h"

using namespace brevando::finestra;

int main(int argc, char* argv[]) {
    return EseguiProgramma(argc, argv);
}
