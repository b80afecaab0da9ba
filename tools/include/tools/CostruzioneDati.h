#pragma once
// Turns the source tables (municipalities, foreign states, provinces) into the
// records of the six data files.
//
// - Places: the distinct (name, province, code) of the municipalities, the foreign
//   states that have a code (province "EE"), and one place of kind "V" for each
//   name in a second official language, whose note points to the Italian name
//   (of "COMUNE DI <Italian>-OBCINA <Slovene>", the Slovene name alone).
// - Names: capitals in Windows-1252 (the transliterated name where a letter has no
//   Windows-1252 form), cut to 35 characters (and a blank the cut leaves at the
//   end dropped). Rows whose code is not a letter and
//   three digits are skipped and counted.
// - Order: by name byte by byte, then province, then code.
// - Change notes of a place whose last period ended: "O" when the same code goes
//   on under another name, "C" when it goes on under the same name in another
//   province, "A" when exactly one municipality of the same province has a code
//   that first appears on the next day. Otherwise no note.
// - Code file sorted by code, the place still in force first; its index is keyed
//   by the first three characters of the code.

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "places/Record.h"
#include "tools/Csv.h"

struct Resoconto {
    std::size_t Comuni = 0;       // places from the municipalities table
    std::size_t Stati = 0;        // foreign states
    std::size_t AltraLingua = 0;  // names in a second language (kind "V")
    std::size_t Gruppi = 0;       // entries of the place index
    std::size_t Province = 0;
    std::size_t Codici = 0;                   // records of the code file
    std::size_t ChiaviCodici = 0;             // entries of the code index
    std::map<std::string, std::size_t> Note;  // by kind: "A", "C", "O", "V"
    std::size_t NoteDopoIntervallo = 0;  // "O"/"C" whose next period starts later than the next day
    std::size_t CessatiSenzaNota = 0;
    std::size_t NomiTroncati = 0;
    std::size_t NomiTraslitterati = 0;
    std::map<std::string, std::size_t> Scartate;  // "table: reason" -> rows
};

// The short report printed by the builder.
std::string TestoResoconto(const Resoconto& r);

struct DatiLuoghi {
    std::vector<TLocalita> Luoghi;
    std::vector<TVariazione> Variazioni;
    std::vector<TProvincia> Province;
    std::vector<TIndiceLocalita> Indice;
    std::vector<TCodiceLocalita> Codici;
    std::vector<TIndiceCodice> IndiceCodici;
    Resoconto Conteggi;
};

// Raises std::runtime_error for a missing column, a province name longer than 20
// characters, or a file that would exceed 32,767 records.
DatiLuoghi CostruisciDati(const TabellaCsv& comuni, const TabellaCsv& stati,
                          const TabellaCsv& province);

// Writes the six files into cartella.
void ScriviDati(const std::filesystem::path& cartella, const DatiLuoghi& dati);

// Helpers, public for the tests.
std::string MaiuscoleWindows1252(std::string testo);
// The day after an ISO date (YYYY-MM-DD); empty for a malformed date.
std::string GiornoDopo(const std::string& data);
