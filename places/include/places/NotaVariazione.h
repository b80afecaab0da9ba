#pragma once

#include <string>
#include <string_view>

#include "places/Record.h"

namespace brevando::luoghi {

// The Italian change note of a place: name, province abbreviation, kind of change
// ("A", "P", "O", "C", anything else: "vedi") and its change record. "\r" breaks lines.
// A place merged into STATO ESTERO (EE), as those ceded abroad in 1947 are recorded,
// is said to have been ceded.
std::string NotaVariazione(std::string_view nome, std::string_view provincia, std::string_view tipo,
                           const TVariazione& variazione);

// Whether a place of that province and kind of change is only another name of a
// foreign state, whose note leads to the state's main name with the same code (CINA,
// USA, URSS, SWAZILAND): a calculation with it has nothing to tell.
bool AltroNomeDiStato(std::string_view provincia, std::string_view tipo);
// The same for a place whose note names a place of its own name and province (SOVIZZO
// merged into the new SOVIZZO): each is told by its code, codice the place's own and
// codiceOmonimo the other's.
std::string NotaVariazione(std::string_view nome, std::string_view provincia, std::string_view tipo,
                           const TVariazione& variazione, std::string_view codice,
                           std::string_view codiceOmonimo);

}  // namespace brevando::luoghi
