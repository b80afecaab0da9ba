#pragma once
// The dates of the source tables: YYYY-MM-DD in the municipalities table and inside the
// builder, DD/MM/YYYY in the ISTAT and ANPR lists of states and suppressions.

#include <cstdint>
#include <string>

namespace brevando::costruzione {

// The last day of a period still in force.
inline constexpr const char* kFineInVigore = "9999-12-31";

// Whether d is YYYY-MM-DD with a month of 1 to 12 and a day of 1 to 31.
bool DataValida(const std::string& d);

// A date written DD/MM/YYYY, as YYYY-MM-DD; empty when malformed.
std::string DataIso(const std::string& gmA);

// Days since 1970-01-01 of a valid YYYY-MM-DD (proleptic Gregorian calendar).
long long Giorni(const std::string& iso);

// YYYY-MM-DD as the number YYYYMMDD of nurvex.per; 0 when unknown.
int32_t DataNumerica(const std::string& iso);

// The day after an ISO date (YYYY-MM-DD); empty for a malformed date.
std::string GiornoDopo(const std::string& data);

// The day before an ISO date (YYYY-MM-DD); empty for a malformed date.
std::string GiornoPrima(const std::string& data);

}  // namespace brevando::costruzione
