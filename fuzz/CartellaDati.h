#pragma once
// The folder of the real data files: the build's program folder, or the folder
// named by the environment variable BREVANDO_DATI.

#include <cstdlib>

inline const char* CartellaDati() {
    const char* cartella = std::getenv("BREVANDO_DATI");
    return cartella != nullptr && *cartella != '\0' ? cartella : BREVANDO_DATI;
}
