#pragma once
// One unit for each source table, called in this order by CostruisciDati: the later
// ones look at the places the earlier ones added (a code already present, a state's
// place, a municipality's periods).

#include <map>
#include <string>
#include <vector>

#include "../Cantiere.h"
#include "places/Record.h"
#include "tools/Csv.h"

namespace brevando::costruzione {

using namespace brevando::luoghi;

// province.csv: the abbreviation and name of every province. Raises
// std::runtime_error for a name without a Windows-1252 form or longer than 20
// characters without a short form.
std::vector<TProvincia> LeggiProvince(const TabellaCsv& province, Resoconto& resoconto);

// comuni-anpr.csv: the periods of the municipalities, then one place for each
// (name, province, code) with the note that the periods give of a place that ended,
// then the names in a second language.
void LeggiComuni(const TabellaCsv& comuni, Cantiere& c);
void AggiungiComuni(Cantiere& c);
void AggiungiAltraLingua(Cantiere& c);

// stati-esteri.csv: the foreign states that have a code.
void AggiungiStati(const TabellaCsv& stati, Cantiere& c);

// stati-esteri-istat-2023.csv: the states the first list lacks, and ISTAT's names of
// those it names otherwise.
void AggiungiStatiIstat(const TabellaCsv& stati, Cantiere& c);

// stati-esteri-cessati-istat.csv: the ceased states, under the names people look for.
void AggiungiStatiCessati(const TabellaCsv& cessati, Cantiere& c);

// The builder's own list of the usual names of states in force.
void AggiungiNomiUsuali(Cantiere& c);

// luoghi-storici.csv: the codes that no official table has.
void AggiungiStorici(const TabellaCsv& storici, Cantiere& c);

// comuni-soppressi-istat.csv, the codes of the builder's list of municipalities
// suppressed in 1867-1877 that no other table has: a place for each that the list
// names unambiguously. Before AnnotaSoppressioni, which gives them their notes.
void AggiungiCodiciSoppressi(const TabellaCsv& soppressi, Cantiere& c);

// What each municipality suppressed and later made again was part of in between, from
// the periods of the municipalities and, when given, comuni-soppressi-istat.csv.
void AnnotaLacune(const TabellaCsv* soppressi, Cantiere& c);

// The days (since 1970-01-01) on which ISTAT's list has a municipality go into each
// ISTAT code: one that others went into then was merged with them, not renamed.
using Accorpamenti = std::map<std::string, std::vector<long long>>;

// comuni-soppressi-istat.csv: notes "A" and "P" of the suppressed municipalities.
Accorpamenti AnnotaSoppressioni(const TabellaCsv& soppressi, Cantiere& c);

// The notes "A" of the rule of the next day's new municipality, where ANPR goes on
// with the same ISTAT code under the new code: "O" for a new name, "P" when other
// municipalities were re-created that day; unless accorpamenti shows a merger.
void RivediNuoviCodici(const Accorpamenti& accorpamenti, Cantiere& c);

// More names of the state of that code, each leading to it; with alPosto the first
// may take the state's own name's place. False when none was added. See
// NomiDiStati.cpp.
bool AggiungiNomiDiStato(Cantiere& c, const std::string& codice,
                         const std::vector<std::string>& nomi, const char* fonte,
                         bool alPosto = false);

}  // namespace brevando::costruzione
