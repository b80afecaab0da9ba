#pragma once

#include <string>
#include <string_view>

#include "places/Record.h"

// The Italian change note of a place: name, province abbreviation, kind of change
// ("A", "P", "O", "C", anything else: "vedi") and its change record. "\r" breaks lines.
std::string NotaVariazione(std::string_view nome, std::string_view provincia, std::string_view tipo,
                           const TVariazione& variazione);

// Whether a place of that province and kind of change is only another name of a
// foreign state, whose note leads to the state's main name with the same code (CINA,
// USA, URSS, SWAZILAND): a calculation with it has nothing to tell.
bool AltroNomeDiStato(std::string_view provincia, std::string_view tipo);
