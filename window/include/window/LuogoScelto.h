#pragma once
// The place chosen last in the place list, kept from the moment of the choice: the
// calculation reads it, a later search does not change it.

#include <QString>
#include <string>

namespace brevando::finestra {

struct LuogoScelto {
    QString Nome;        // as written into the place field
    QString Provincia;   // abbreviation, as written into FPV
    std::string Codice;  // place code
    std::string Variazione;
    int NumVariazione = 0;
    bool Valido = false;
    int Numero = 0;  // record number of the place
    bool operator==(const LuogoScelto&) const = default;
};

}  // namespace brevando::finestra
