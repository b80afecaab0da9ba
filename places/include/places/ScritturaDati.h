#pragma once
// Writing the data files: used by the data builder and by tests that lay out
// small sets of files in code.
//
// Typical fixture:
//     std::vector<TLocalita> luoghi = {{"ROMA", "RM", "H501", "", 0}, ...};  // in name order
//     ScriviArchivio(cartella, luoghi, variazioni, province);
// writes nurvex.loc, .lox, .vec, .pv, .cod and .cox in cartella, and their seal. The single
// Scrivi... functions write one file as given, for fixtures that need an odd one
// (index out of order, empty file, bad positions).
//
// Every function creates or replaces its file; one that cannot be written raises
// ErroreFile. Texts longer than a field's capacity are cut. A file written into a
// folder that has a seal (nurvex.sig) joins its set: the seal is made again.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

#include "places/FileRecord.h"
#include "places/Record.h"

namespace brevando::luoghi {

// Most records a file may hold: record numbers are stored as signed 16-bit values.
inline constexpr std::size_t kMassimoRecord = FileRecord::MassimoRecord;

// These three raise std::length_error above kMassimoRecord records, since their
// records are addressed by 16-bit numbers.
void ScriviLocalita(const std::filesystem::path& percorso, const std::vector<TLocalita>& r);
void ScriviVariazioni(const std::filesystem::path& percorso, const std::vector<TVariazione>& r);
void ScriviCodici(const std::filesystem::path& percorso, const std::vector<TCodiceLocalita>& r);

void ScriviIndiceLocalita(const std::filesystem::path& percorso,
                          const std::vector<TIndiceLocalita>& r);
// nurvex.per with one period for each place, in the order of nurvex.loc.
void ScriviPeriodi(const std::filesystem::path& percorso, const std::vector<TPeriodo>& r);
// nurvex.per as given, record by record.
void ScriviRecordPeriodi(const std::filesystem::path& percorso,
                         const std::vector<TPeriodoLuogo>& r);
void ScriviProvince(const std::filesystem::path& percorso, const std::vector<TProvincia>& r);
void ScriviIndiceCodici(const std::filesystem::path& percorso, const std::vector<TIndiceCodice>& r);

// The first five characters of a name (the whole name when shorter): its group key.
std::string ChiaveLocalita(const std::string& nome);

// Index of places already in name order: one entry for each run of consecutive
// places with the same key, pointing at the run's first record (counted from 1).
std::vector<TIndiceLocalita> CostruisciIndiceLocalita(const std::vector<TLocalita>& luoghi);

// Code records: one for each place with a non-empty code (record n of luoghi gives
// Posizione n), sorted by code. Among places with the same code, place a comes
// before place b when prima(a, b) (a strict weak order); otherwise record order is
// kept. escludi(n) true leaves place n out.
std::vector<TCodiceLocalita> CostruisciCodici(const std::vector<TLocalita>& luoghi,
                                              const std::function<bool(int, int)>& prima = {},
                                              const std::function<bool(int)>& escludi = {});

// Index of code records sorted by code: one entry for each run of codes with the
// same first `lunghezza` characters (1 to 3), pointing at the run's first record.
std::vector<TIndiceCodice> CostruisciIndiceCodici(const std::vector<TCodiceLocalita>& codici,
                                                  std::size_t lunghezza = 3);

// All six files in cartella from places already in name order: the place index,
// the code file and the code index are built with the functions above (the code
// file lists every place, same codes in record order); then the seal of the set
// (nurvex.sig, with no date of the sources), as the builder seals its sets.
void ScriviArchivio(const std::filesystem::path& cartella, const std::vector<TLocalita>& luoghi,
                    const std::vector<TVariazione>& variazioni,
                    const std::vector<TProvincia>& province);

}  // namespace brevando::luoghi
