#pragma once
// Turns the source tables (municipalities, foreign states, ceased states, historical
// places, suppressions, provinces) into the records of the seven data files.
//
// - Places: the distinct (name, province, code) of the municipalities, the foreign
//   states that have a code (province "EE"), named as ISTAT's current list names
//   them where it differs in its letters (the first list's name leads to it), the
//   states of ISTAT's list whose code the first list lacks, the ceased states
//   (under their usual name; other names people look for, such as URSS, are places
//   of kind "V" leading to it), the historical places whose code no other table
//   has, the codes of the builder's list of municipalities suppressed in 1867-1877
//   that ISTAT's list of suppressions names unambiguously (see
//   tabelle/CodiciSoppressi.cpp), and one place of kind "V" for each name in a
//   second official language, whose note points to the Italian name (of "COMUNE DI
//   <Italian>-OBCINA <Slovene>", the Slovene name alone; a sharp s written SS, and
//   the spelling with it kept too). A second name equal to the Italian one is none.
// - Names: capitals in Windows-1252 (the transliterated name where a letter has no
//   Windows-1252 form), cut to 35 characters (and a blank the cut leaves at the
//   end dropped). Rows whose code is not a letter and
//   three digits are skipped and counted.
// - Order: by name byte by byte, then province, then code.
// - Change notes of a place whose last period ended: "O" when the same code goes
//   on under another name, "C" when it goes on under the same name in another
//   province. Otherwise ISTAT's list of suppressions says where it went: "A" into
//   one municipality, "P" split among several (the first four named). A suppression
//   is matched to a municipality by its ISTAT code and the period that ends on the
//   day before the event (or on the day itself, or else the nearest end within a
//   year, since the two tables often disagree by days or months, or else as the
//   last event of an ISTAT code that ANPR no longer has in force), and to a
//   historical place by name and province. Without a suppression: "A" when exactly
//   one municipality of the same province has a code that first appears on the
//   next day; but "O" when it carries the ceased one's ISTAT code and nothing was
//   merged into it then, "P" when other municipalities of the province were
//   re-created that day too. Otherwise no note.
// - Periods: every period of a place, those that touch joined, the first and the
//   last day of each (YYYYMMDD, 0 where unknown, 99991231 while in force); one for
//   the places of the other tables. Between two periods of a municipality, what it
//   was part of, as ANPR's periods or ISTAT's suppressions say (see
//   tabelle/Lacune.cpp), in a change record of its own after those of the notes.
// - Code file sorted by code, the place still in force first; its index is keyed
//   by the first three characters of the code.

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "places/Record.h"
#include "tools/Csv.h"

namespace brevando::costruzione {

using namespace brevando::luoghi;

struct Resoconto {
    std::size_t Comuni = 0;          // places from the municipalities table
    std::size_t Stati = 0;           // foreign states
    std::size_t StatiIstat = 0;      // states of ISTAT's current list missing from the first
    std::size_t AltriNomiStati = 0;  // ISTAT's and the usual names of states named otherwise
    std::size_t StatiCessati = 0;    // names of ceased states, other names included
    std::size_t Storici = 0;         // historical places
    std::size_t SoppressiIstat = 0;  // codes of the builder's list placed by ISTAT's suppressions
    std::vector<std::string> CodiciSenzaComune;  // the others: ISTAT's names did not tell
    std::size_t AltraLingua = 0;                 // names in a second language (kind "V")
    std::size_t NomiConSs = 0;  // of those, the SS spellings of names with a sharp s
    std::size_t CodiciDistinti = 0;
    std::size_t Gruppi = 0;  // entries of the place index
    std::size_t Province = 0;
    std::size_t Codici = 0;                           // records of the code file
    std::size_t ChiaviCodici = 0;                     // entries of the code index
    std::map<std::string, std::size_t> Note;          // by kind: "A", "C", "O", "P", "V"
    std::map<std::string, std::size_t> NotePerFonte;  // "kind: source" -> notes
    // Suppressions matched to a municipality by the end of its period: "giorno
    // prima", "stesso giorno", "entro un anno", or as the last event of its ISTAT
    // code: "ultimo evento del codice ISTAT"; or to a historical place: "storico".
    std::map<std::string, std::size_t> Soppressioni;
    std::size_t NoteDopoIntervallo = 0;  // "O"/"C" whose next period starts later than the next day
    std::size_t LuoghiConPiuPeriodi = 0;                    // places suppressed and made again
    std::size_t Intervalli = 0;                             // the gaps between their periods
    std::size_t IntervalliStessoCodice = 0;                 // in which the code went on elsewhere
    std::map<std::string, std::size_t> IntervalliConParte;  // source -> gaps with a place
    std::size_t CessatiSenzaNota = 0;
    std::size_t NomiTroncati = 0;
    std::size_t NomiTroncatiSostituiti = 0;  // states' cut names that ISTAT's name replaced
    std::size_t NomiIstatAlPosto = 0;        // states named by ISTAT's name in ANPR's stead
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
    std::vector<TPeriodoLuogo> Periodi;  // every place's, in the order of the places
    Resoconto Conteggi;
};

// The source tables. Fixtures may leave out the four optional ones.
struct TabelleLuoghi {
    TabellaCsv Comuni;                       // comuni-anpr.csv
    TabellaCsv Stati;                        // stati-esteri.csv
    TabellaCsv Province;                     // province.csv
    std::optional<TabellaCsv> StatiIstat;    // stati-esteri-istat-2023.csv, ';'
    std::optional<TabellaCsv> StatiCessati;  // stati-esteri-cessati-istat.csv
    std::optional<TabellaCsv> Soppressi;     // comuni-soppressi-istat.csv, ';'
    std::optional<TabellaCsv> Storici;       // luoghi-storici.csv
};

// All seven tables of a folder; raises std::runtime_error when one cannot be read.
TabelleLuoghi LeggiTabelle(const std::filesystem::path& cartella);

// Raises std::runtime_error for a missing column, a province name longer than 20
// characters, or a file that would exceed 32,767 records.
DatiLuoghi CostruisciDati(const TabelleLuoghi& tabelle);
DatiLuoghi CostruisciDati(const TabellaCsv& comuni, const TabellaCsv& stati,
                          const TabellaCsv& province);

// Writes the seven files into cartella.
void ScriviDati(const std::filesystem::path& cartella, const DatiLuoghi& dati);

}  // namespace brevando::costruzione
