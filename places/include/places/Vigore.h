#pragma once
// Dates of validity: whether a place was in force on the day of birth, which place
// of the same name and province was, and the warning that tells the user.
//
// Days are YYYYMMDD numbers, as nurvex.per stores them. Texts are Windows-1252.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "places/Record.h"

enum class StatoVigore { InVigore, NonInVigore, Ignoto };

// In force on giorno: from Inizio to Fine, both included. An unknown bound (0) does
// not exclude the day; with both bounds unknown nothing can be said.
inline StatoVigore VigoreIl(const TPeriodo& periodo, int32_t giorno) {
    if (periodo.Inizio == 0 && periodo.Fine == 0)
        return StatoVigore::Ignoto;
    if ((periodo.Inizio != 0 && giorno < periodo.Inizio) ||
        (periodo.Fine != 0 && giorno > periodo.Fine))
        return StatoVigore::NonInVigore;
    return StatoVigore::InVigore;
}

// "GG/MM/AAAA" of a day YYYYMMDD.
std::string TestoGiorno(int32_t giorno);

// A place record as views (the same fields, by the same rules, as TLocalita).
struct Luogo {
    std::string_view Nome;
    std::string_view Provincia;
    std::string_view Codice;
    std::string_view Variazione;
    int16_t NumVariazione = 0;
};

// What the choice and the warning need of the place database. A batch asks for a
// warning on many of its rows, so nothing is copied out: the texts a place views,
// the lists and the change records handed out stay valid, unchanged, as long as
// the sources live.
class FontiVigore {
public:
    virtual ~FontiVigore() = default;
    // Null when the database has no dates of validity.
    virtual const TPeriodo* Periodo(int numero) = 0;
    virtual Luogo Localita(int numero) = 0;
    // Places named exactly nome, in file order.
    virtual std::span<const int> ConNome(std::string_view nome) = 0;
    // The places with the name of place numero, and those with its code, in file
    // order: a warning starts from a place, and the sources may know its neighbours
    // without looking its texts up.
    virtual std::span<const int> Omonimi(int numero) = 0;
    virtual std::span<const int> StessoCodice(int numero) = 0;
    virtual const TVariazione& Variazione(int numero) = 0;
};

// The one place named nome in province provincia that was in force on giorno; none
// when no such place or several were, or their dates are unknown.
std::optional<int> LuogoInVigoreTra(FontiVigore& fonti, std::string_view nome,
                                    std::string_view provincia, int32_t giorno);

// The place to compute the code with: scelto, unless it was not in force on giorno
// (or none of its dates is known) and exactly one other place with its name and
// province was.
int LuogoInVigore(FontiVigore& fonti, int scelto, int32_t giorno);

// The warning for place numero, shown as nome (provincia), when it was not in force
// on giorno; empty when it was or when its dates are unknown. Its last line names
// the place in force that day when one is known: the same code under another name,
// the place it was merged into ("A"), or its name and province under another code.
// Lines are broken by aCapo: "\r" for a message box, a blank for one line of text.
std::string AvvisoVigore(FontiVigore& fonti, int numero, std::string_view nome,
                         std::string_view provincia, int32_t giorno, char aCapo = '\r');
// The same written over testo, whose memory is reused: a batch composes a warning
// on many of its rows.
void AvvisoVigore(FontiVigore& fonti, int numero, std::string_view nome, std::string_view provincia,
                  int32_t giorno, std::string& testo, char aCapo);

// The same for a checked code that led to place numero, with the place's own name
// and province; nothing when any place with its code was in force on giorno, since
// the code is then right for that day.
std::string AvvisoVigoreCodice(FontiVigore& fonti, int numero, int32_t giorno);
// The same written over testo, whose memory is reused: a batch composes a warning
// on many of its rows.
void AvvisoVigoreCodice(FontiVigore& fonti, int numero, int32_t giorno, std::string& testo,
                        char aCapo = '\r');
