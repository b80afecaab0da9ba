#pragma once
// One calculation of a person's code, the same for every front end: the window and
// the command line gather the fields and the chosen place, call this, and only
// present what it returns. Texts are Windows-1252.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ControlliCalcolo.h"

namespace brevando::luoghi {

using namespace brevando::motore;

class Archivio;

struct EsitoCalcolo {
    std::string Errore;  // the first failed check; empty when the code was computed
    CampoCalcolo CampoErrato = CampoCalcolo::Cognome;  // the field that gets the focus
    std::string Codice;
    int Luogo = 0;     // the place whose code was used (record number)
    std::string Nota;  // its change note, at most kLunghezzaNota bytes; empty for none
    // The place chosen was not in force on the day of birth, or another code than its
    // own was used (the warning then says which and why); empty otherwise.
    std::string Avviso;
};

// A change note is shown cut to this many bytes.
inline constexpr std::size_t kLunghezzaNota = 255;

class CalcoloPersona {
public:
    // The archive's notes and warnings break their lines as it was opened to.
    CalcoloPersona(Archivio& archivio, const DataOggi& oggi) : archivio_(archivio), oggi_(oggi) {}

    // dati: the fields as the form holds them, dati.LuogoScelto true only when luogo
    // (a record number) is the place chosen for dati.Luogo. The form's checks run in
    // their order; then the place in force on the day of birth in luogo's stead, when
    // luogo was not (LuogoInVigore), gives the code and its note, and the warning
    // tells of it. esito's strings are reused from call to call.
    void Calcola(const DatiCalcolo& dati, int luogo, EsitoCalcolo& esito);

private:
    Archivio& archivio_;
    DataOggi oggi_;
};

}  // namespace brevando::luoghi
