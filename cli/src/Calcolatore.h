#pragma once
// One computation of a code from a person's data, as the window's "Calcola" does
// it: the same checks in the same order with the same messages, then the change
// note of the place and the code.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ControlliCalcolo.h"
#include "places/Archivio.h"
#include "places/Persona.h"

namespace brevando::cli {

using namespace brevando::motore;
using namespace brevando::luoghi;

// The data as given on the command line or in a CSV row (UTF-8).
struct DatiPersona {
    std::string_view Cognome, Nome, Sesso, Data, Luogo, Provincia;
};

class Calcolatore {
public:
    Calcolatore(Archivio& dati, const DataOggi& oggi);

    // Fills esito (its strings are reused from call to call).
    void Calcola(const DatiPersona& persona, EsitoCalcolo& esito);

    // Sets data to the date as the date field holds it ("dd/MM/yy" or "dd/MM/yyyy"), from
    // GG/MM/AA or GG/MM/AAAA (one-digit day and month allowed). Empty when the text has another
    // form or, with a four-digit year, names no day of that year.
    static void DataDelCampo(std::string_view testo, std::string& data);

private:
    // The place that the text names: a place code, or a name, narrowed by the
    // province when one is given. The name as written first; failing it, its other
    // spellings (AltreGrafie). Places that share a code are one; among places of one
    // name and province with different codes, the one in force on the day of birth
    // (the date field read, when it can be) if only one was, or the nearest to that day
    // when none was. 0 when there is none or more than one; then errore holds the
    // message, which names them all. hash: what Archivio::AnticipaNome gave for a name.
    int RisolviLuogo(std::string_view luogo, uint64_t hash, std::string_view provincia,
                     std::string& errore);
    // Adds to candidati_ the places of the province (any, when empty) whose names are
    // nome spelt otherwise: the same plain form (places/NomiSimili.h), with the
    // accents nome has (an apostrophe after a vowel is its accent), else with any.
    void AltreGrafie(std::string_view nome, std::string_view provincia);
    bool NellaProvincia(int n, std::string_view provincia) const;

    Archivio& dati_;
    DataOggi oggi_;
    CalcoloPersona calcolo_;
    DatiCalcolo campi_;
    std::string provincia_;
    std::string erroreLuogo_;
    std::vector<int> candidati_;
    // The places by the plain form of their names in capitals, made at the first
    // name not found as written.
    std::unordered_map<std::string, std::vector<int>> perGrafia_;
};

}  // namespace brevando::cli
