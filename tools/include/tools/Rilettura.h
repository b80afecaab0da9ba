#pragma once
// What the builder checks of a new data set before it puts it in place: the set is
// opened as the programs open it, and refused when they would refuse it or when it
// would lose places; and the date its seal carries.

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "tools/CostruzioneDati.h"

namespace brevando::costruzione {

// Fewer current municipalities than this, in a set built from ANPR's whole archive
// (some 7,900), means a table cut short.
inline constexpr std::size_t kMinimoComuniInVigore = 7000;
// A new set may have at most this share fewer places than the one it replaces.
inline constexpr double kCaloMassimoLuoghi = 0.01;

// Raises std::runtime_error, with the reason in Italian, when the set of nuovo:
// - cannot be opened by the programs' own archive (its seal, index and code files);
// - holds a control character (or a byte Windows-1252 leaves undefined) in a text;
// - has a place whose days of validity start after they end, or days that the
//   programs would not read;
// - has fewer than kMinimoComuniInVigore current municipalities (distinct codes of
//   places outside the province EE in force to this day), or more than
//   kCaloMassimoLuoghi fewer places than the set of attuale (when not empty);
//   parziale (the table is partial on purpose) allows both.
void RileggiDati(const std::filesystem::path& nuovo, const std::filesystem::path& attuale,
                 bool parziale);

// The day of the newest row of the tables (YYYYMMDD): the latest date any of their
// cells holds, as YYYY-MM-DD or DD/MM/YYYY, leaving out the year 9999 of the rows
// still in force. 0 when they hold none.
int32_t DataFonti(const TabelleLuoghi& tabelle);

}  // namespace brevando::costruzione
