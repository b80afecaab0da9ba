#pragma once
// Dates of validity: whether a place was in force on the day of birth, which place
// stood for it that day when it was not, and the warning that tells the user.
//
// Days are YYYYMMDD numbers, as nurvex.per stores them. Texts are Windows-1252.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "places/Record.h"

namespace brevando::luoghi {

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

// The same over all the periods of a place: in force inside any of them; nothing
// can be said without periods, or of one with both bounds unknown.
inline StatoVigore VigoreIl(std::span<const TPeriodo> periodi, int32_t giorno) {
    if (periodi.size() == 1)
        return VigoreIl(periodi.front(), giorno);
    if (periodi.empty())
        return StatoVigore::Ignoto;
    for (const TPeriodo& p : periodi) {
        if (VigoreIl(p, giorno) == StatoVigore::InVigore)
            return StatoVigore::InVigore;
    }
    return StatoVigore::NonInVigore;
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
// the lists, periods and change records handed out stay valid, unchanged, as long
// as the sources live.
class FontiVigore {
public:
    virtual ~FontiVigore() = default;
    // The periods of place numero, in order; none when the database has no dates of
    // validity.
    virtual std::span<const TPeriodo> Periodi(int numero) = 0;
    // Beside each period, the change record that names what the place was part of
    // until its next period; 0 where that is not known.
    virtual std::span<const int16_t> Parti(int numero) = 0;
    // VigoreIl of the periods of place numero, which the sources may know at once.
    virtual StatoVigore Vigore(int numero, int32_t giorno) {
        return VigoreIl(Periodi(numero), giorno);
    }
    virtual Luogo Localita(int numero) = 0;
    // Places named exactly nome, in file order.
    virtual std::span<const int> ConNome(std::string_view nome) = 0;
    // The places with the name of place numero, and those with its code, in file
    // order: a warning starts from a place, and the sources may know its neighbours
    // without looking its texts up.
    virtual std::span<const int> Omonimi(int numero) = 0;
    virtual std::span<const int> StessoCodice(int numero) = 0;
    virtual const TVariazione& Variazione(int numero) = 0;
    // The place that place numero was merged into ("A"), as SeguitoDi finds it; the
    // sources may keep the answer.
    virtual int Seguito(int numero);
};

// The place of the name and province that the merger note ("A") of place numero
// names that was in force on the day after numero ended, else the first of them; 0
// for a place without such a note, or when no place bears that name and province.
int SeguitoDi(FontiVigore& fonti, int numero);

// The place named nome in province provincia to take for a birth on giorno: the one
// in force then; when none was, the one whose periods come nearest to the day. None
// when no place has that name and province, when several were in force or are as
// near, or when the dates of one that might have been are unknown.
std::optional<int> LuogoInVigoreTra(FontiVigore& fonti, std::string_view nome,
                                    std::string_view provincia, int32_t giorno);

// The place to compute the code with when place scelto is chosen for a birth on
// giorno: scelto, unless it was not in force then (or none of its dates is known)
// and the place that stood for it is known: the one place of its name and province
// in force that day, the place it was merged into ("A") when the day came after the
// merger, or the one place it was part of on a day between two of its periods. A
// place with its code in force that day keeps it: the code is right.
int LuogoInVigore(FontiVigore& fonti, int scelto, int32_t giorno);

// The same, and the warning for it written over testo (whose memory is reused: a
// batch composes one on many of its rows); empty when nothing needs a word. The
// warning tells that scelto was not in force, its periods, and who was in its stead
// that day; a code other than scelto's is always named, with "usato questo codice".
// Lines are broken by aCapo: "\r" for a message box, a blank for one line of text.
int LuogoEAvvisoVigore(FontiVigore& fonti, int scelto, int32_t giorno, std::string& testo,
                       char aCapo = '\r');
// The warning alone.
std::string AvvisoVigore(FontiVigore& fonti, int scelto, int32_t giorno, char aCapo = '\r');

// The warning for a checked code that led to place numero, with the place's own name
// and province; nothing when any place with its code was in force on giorno, since
// the code is then right for that day.
std::string AvvisoVigoreCodice(FontiVigore& fonti, int numero, int32_t giorno);
// The same written over testo, whose memory is reused: a batch composes a warning
// on many of its rows.
void AvvisoVigoreCodice(FontiVigore& fonti, int numero, int32_t giorno, std::string& testo,
                        char aCapo = '\r');
// Whether AvvisoVigoreCodice has nothing to say, found without composing it.
bool SenzaAvvisoVigoreCodice(FontiVigore& fonti, int numero, int32_t giorno);

}  // namespace brevando::luoghi
