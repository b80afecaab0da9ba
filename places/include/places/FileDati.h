#pragma once

namespace brevando::luoghi {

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
// Every file a data set may hold, in the order its seal lists them: a file named
// here is sealed with the others and checked with them whenever a set is opened.
inline constexpr const char* Dati[] = {Localita, IndiceLocalita, Variazioni, Province,
                                       Codici,   IndiceCodici,   Periodi};
// The files opened at the first check of a code, not with the others.
inline constexpr const char* DatiCodici[] = {Codici, IndiceCodici};

// The seal of a set (see Sigillo.h).
inline constexpr const char* Sigillo = "nurvex.sig";
// In an update folder: the link to the set in use, the folder of each set (the
// prefix, then the seal's id), what a build writes before it is complete, and the
// lock that keeps two builds from writing at once.
inline constexpr const char* Attuale = "attuale";
inline constexpr const char* PrefissoInsieme = "dati-";
inline constexpr const char* PrefissoProvvisorio = ".nuovo-";
inline constexpr const char* PrefissoLinkProvvisorio = ".attuale-";
inline constexpr const char* Blocco = ".brevando-dati.blocco";
}  // namespace file_dati

}  // namespace brevando::luoghi
