/*
 * Turns the source tables into the records of the data files. LeggiTabelle loads the seven tables.
 * CostruisciDati reads the provinces, lets each table's unit add places and notes to one Cantiere,
 * sorts the places, numbers their change records and builds the records and indexes, then fills
 * the report. A record's number is its place's position after the sort, so periods, notes and
 * codes are built only from the sorted list. ScriviDati writes the seven files into a folder and
 * does not seal it.
 */
#include "tools/CostruzioneDati.h"
#include "places/FileDati.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <tuple>

#include "Cantiere.h"
#include "places/ScritturaDati.h"
#include "tabelle/Tabelle.h"

namespace brevando::costruzione {

using namespace brevando::luoghi;

namespace {

constexpr std::size_t kLunghezzaChiaveCodice = 3;

// Among the places of one code, a check shows the first: the place in force, or
// else the one that ended last, which is where the code's history stops.
bool PrimaPerCodice(const Luogo& a, const Luogo& b) {
    // Places in force come first. Otherwise Fine, as YYYY-MM-DD text, compares in date order, so
    // the later end wins; an empty, unknown Fine comes after every known one.
    if (a.InVigore != b.InVigore)
        return a.InVigore;
    return a.Fine > b.Fine;
}

void Limite(const std::string& file, std::size_t record) {
    // Record numbers are int16_t, so each file's count is checked once it is built.
    if (record > kMassimoRecord) {
        throw std::runtime_error(file + ": " + std::to_string(record) +
                                 " record, oltre il massimo di " + std::to_string(kMassimoRecord) +
                                 " che i numeri di record a 16 bit possono indicare");
    }
}

// Every source table in turn; see tabelle/Tabelle.h for why in this order.
void RaccogliLuoghi(const TabelleLuoghi& t, Cantiere& c) {
    LeggiComuni(t.Comuni, c);
    AggiungiComuni(c);
    AggiungiAltraLingua(c);
    AggiungiStati(t.Stati, c);
    // The optional tables are empty in the three-table CostruisciDati, and their units are then
    // skipped.
    if (t.StatiIstat)
        AggiungiStatiIstat(*t.StatiIstat, c);
    if (t.StatiCessati)
        AggiungiStatiCessati(*t.StatiCessati, c);
    AggiungiNomiUsuali(c);
    if (t.Storici)
        AggiungiStorici(*t.Storici, c);
    // Without ISTAT's list nothing tells a rename from a merger: the rule's notes stay.
    if (t.Soppressi) {
        AggiungiCodiciSoppressi(*t.Soppressi, c);
        RivediNuoviCodici(AnnotaSoppressioni(*t.Soppressi, c), c);
    }
    // Runs with or without the list of suppressions, which it receives as null when absent.
    AnnotaLacune(t.Soppressi ? &*t.Soppressi : nullptr, c);
}

// Name byte by byte, then province, then code; change records follow the
// order of their places.
void Ordina(std::vector<Luogo>& luoghi) {
    std::sort(luoghi.begin(), luoghi.end(), [](const Luogo& a, const Luogo& b) {
        return std::tie(a.Record.Nome, a.Record.Provincia, a.Record.Codice) <
               std::tie(b.Record.Nome, b.Record.Provincia, b.Record.Codice);
    });
    // Numbering runs from 1 in sorted order: first each place's note, then, in a second pass, each
    // part between periods. For example, notes on the 1st and 3rd places get 1 and 2, and a part
    // of the 2nd place gets 3. Numbers stop at INT16_MAX.
    int16_t nota = 0;
    for (Luogo& l : luoghi) {
        if (l.Nota && nota < INT16_MAX)
            l.Record.NumVariazione = ++nota;
    }
    // What the places were part of between their periods, after the notes.
    for (Luogo& l : luoghi) {
        for (PeriodoLuogo& p : l.Periodi) {
            if (p.Parte && nota < INT16_MAX)
                p.NumParte = ++nota;
        }
    }
}

void ContaNote(const std::vector<Luogo>& luoghi, Resoconto& r) {
    for (const Luogo& l : luoghi) {
        if (l.Nota) {
            // Counted by kind and by kind with source, for example "<kind>: periodi ANPR"; ended
            // places of the municipalities table without a note are counted apart.
            ++r.Note[l.Record.Variazione];
            ++r.NotePerFonte[l.Record.Variazione + ": " + l.FonteNota];
        } else if (l.DaComuni && !l.InVigore) {
            ++r.CessatiSenzaNota;
        }
    }
}

// The records of the seven files, from the places sorted.
DatiLuoghi RecordDeiFile(std::vector<TProvincia> province, const std::vector<Luogo>& luoghi) {
    DatiLuoghi d;
    d.Province = std::move(province);
    for (const Luogo& l : luoghi) {
        d.Luoghi.push_back(l.Record);
        // The place's 1-based record number, carried by its period records.
        const auto numero = static_cast<int16_t>(d.Luoghi.size());
        // A place with a single period has an empty Periodi, so its one period is Validita, with
        // no part record (0).
        if (l.Periodi.empty())
            d.Periodi.push_back({numero, l.Validita, 0});
        for (const PeriodoLuogo& p : l.Periodi) d.Periodi.push_back({numero, p.Giorni, p.NumParte});
        if (l.Nota)
            d.Variazioni.push_back(*l.Nota);
    }
    // Parts follow all notes in the order Ordina numbered them, so the k-th record of Variazioni
    // is the one numbered k.
    for (const Luogo& l : luoghi) {
        for (const PeriodoLuogo& p : l.Periodi) {
            if (p.NumParte > 0)
                d.Variazioni.push_back(*p.Parte);
        }
    }
    const auto di = [&](int numero) -> const Luogo& {
        return luoghi[static_cast<std::size_t>(numero - 1)];
    };
    d.Indice = CostruisciIndiceLocalita(d.Luoghi);
    // di maps a 1-based number back to its place. PrimaPerCodice orders places sharing a code, and
    // the second callback marks places in another language, which the code file leaves out.
    d.Codici = CostruisciCodici(
        d.Luoghi, [&](int a, int b) { return PrimaPerCodice(di(a), di(b)); },
        [&](int n) { return di(n).AltraLingua; });
    d.IndiceCodici = CostruisciIndiceCodici(d.Codici, kLunghezzaChiaveCodice);
    Limite(file_dati::Localita, d.Luoghi.size());
    Limite(file_dati::Variazioni, d.Variazioni.size());
    Limite(file_dati::Codici, d.Codici.size());
    Limite(file_dati::IndiceLocalita, d.Indice.size());
    Limite(file_dati::IndiceCodici, d.IndiceCodici.size());
    Limite(file_dati::Periodi, d.Periodi.size());
    return d;
}

}  // namespace

TabelleLuoghi LeggiTabelle(const std::filesystem::path& cartella) {
    // The order must follow TabelleLuoghi's members. Two tables are read with a semicolon, and any
    // file that cannot be read raises an error.
    return {TabellaCsv::DaFile(cartella / "comuni-anpr.csv"),
            TabellaCsv::DaFile(cartella / "stati-esteri.csv"),
            TabellaCsv::DaFile(cartella / "province.csv"),
            TabellaCsv::DaFile(cartella / "stati-esteri-istat-2023.csv", ';'),
            TabellaCsv::DaFile(cartella / "stati-esteri-cessati-istat.csv"),
            TabellaCsv::DaFile(cartella / "comuni-soppressi-istat.csv", ';'),
            TabellaCsv::DaFile(cartella / "luoghi-storici.csv")};
}

DatiLuoghi CostruisciDati(const TabelleLuoghi& tabelle) {
    using namespace costruzione;
    Cantiere c;
    std::vector<TProvincia> province = LeggiProvince(tabelle.Province, c.Conteggi);
    RaccogliLuoghi(tabelle, c);
    Ordina(c.Luoghi);
    DatiLuoghi d = RecordDeiFile(std::move(province), c.Luoghi);
    Resoconto& r = c.Conteggi;
    // Note counts come from the sorted places. CodiciDistinti comes from the places, because one
    // code may have several.
    ContaNote(c.Luoghi, r);
    r.Gruppi = d.Indice.size();
    r.Province = d.Province.size();
    r.Codici = d.Codici.size();
    r.ChiaviCodici = d.IndiceCodici.size();
    r.CodiciDistinti = c.CodiciPresenti().size();
    d.Conteggi = r;
    return d;
}

DatiLuoghi CostruisciDati(const TabellaCsv& comuni, const TabellaCsv& stati,
                          const TabellaCsv& province) {
    // The four optional tables stay empty.
    return CostruisciDati(TabelleLuoghi{comuni, stati, province, {}, {}, {}, {}});
}

void ScriviDati(const std::filesystem::path& cartella, const DatiLuoghi& d) {
    // Each file goes under its file_dati name inside cartella.
    ScriviLocalita(cartella / file_dati::Localita, d.Luoghi);
    ScriviIndiceLocalita(cartella / file_dati::IndiceLocalita, d.Indice);
    ScriviVariazioni(cartella / file_dati::Variazioni, d.Variazioni);
    ScriviProvince(cartella / file_dati::Province, d.Province);
    ScriviCodici(cartella / file_dati::Codici, d.Codici);
    ScriviIndiceCodici(cartella / file_dati::IndiceCodici, d.IndiceCodici);
    ScriviRecordPeriodi(cartella / file_dati::Periodi, d.Periodi);
}

}  // namespace brevando::costruzione
