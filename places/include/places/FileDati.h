#pragma once
// The names of the data files, spelled here once: every reader, writer and message
// that names a file as a file takes it from here.

namespace file_dati {
inline constexpr const char* Localita = "nurvex.loc";
inline constexpr const char* IndiceLocalita = "nurvex.lox";
inline constexpr const char* Variazioni = "nurvex.vec";
inline constexpr const char* Province = "nurvex.pv";
inline constexpr const char* Codici = "nurvex.cod";
inline constexpr const char* IndiceCodici = "nurvex.cox";
inline constexpr const char* Periodi = "nurvex.per";
}  // namespace file_dati
