#pragma once

#include <string>
#include <string_view>

#include "places/Record.h"

// The Italian change note of a place: name, province abbreviation, kind of change
// ("A", "P", "O", "C", anything else: "vedi") and its change record. "\r" breaks lines.
std::string NotaVariazione(std::string_view nome, std::string_view provincia, std::string_view tipo,
                           const TVariazione& variazione);
