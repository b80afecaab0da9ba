#pragma once
// Verification and decoding of a typed fiscal code.
//
// The check reports through VistaControllo and reaches the place database through
// FontiControllo, so the engine knows nothing of windows or data files.

#include <optional>
#include <string>
#include <string_view>

namespace brevando::motore {

enum class TipoMessaggio { Errore, Informazione, Avviso };

// Display interface: the check-mode window implements it, tests record the calls.
// The texts are views that live only for the call: keep a copy of what is needed.
class VistaControllo {
public:
    virtual ~VistaControllo() = default;
    // Shows the message; returns when the user has closed it. "\r" is a line break.
    virtual void MostraMessaggio(std::string_view testo, TipoMessaggio tipo) = 0;
    virtual void MostraLuogo(std::string_view nome, std::string_view provincia) = 0;
    virtual void MostraProvincia(std::string_view nomeProvincia) = 0;
    virtual void CancellaLuogo() = 0;
    virtual void MostraDati(std::string_view cognome, std::string_view nome, std::string_view data,
                            std::string_view sesso) = 0;
};

// A place as the check needs it (the fields of a place record), as views into the
// sources' own storage: valid until the next LeggiLocalita of the same sources.
struct LuogoControllo {
    std::string_view Nome;
    std::string_view Provincia;
    std::string_view Variazione;
    int NumVariazione = 0;
};

// What the check needs of the place database. Read failures propagate as the
// database's own exceptions; the check ends without a result.
class FontiControllo {
public:
    virtual ~FontiControllo() = default;
    // Record number of the place with this four-character place code, if any.
    virtual std::optional<int> CercaCodice(std::string_view codiceLuogo) = 0;
    // The place record number n (counted from 1).
    virtual LuogoControllo LeggiLocalita(int numero) = 0;
    // Reads change record luogo.NumVariazione and composes the change note of the place;
    // valid until the next call into the sources.
    virtual std::string_view NotaVariazione(const LuogoControllo& luogo) = 0;
    // Full province name for an abbreviation, if known; valid while the sources live.
    virtual std::optional<std::string_view> CercaProvincia(std::string_view sigla) = 0;
    // The warning for a correct code whose place code was in force on no place on the
    // day of birth (giorno: YYYYMMDD); numero is the place that CercaCodice found.
    // Empty when there is nothing to say, and always for sources without dates; valid
    // until the next call into the sources. Nearly every code has nothing to say, and
    // a batch asks for every one of them: the answer is a view, so that saying nothing
    // builds nothing.
    virtual std::string_view AvvisoVigore(int numero, int giorno) {
        (void)numero;
        (void)giorno;
        return {};
    }
    // Whether AvvisoVigore would have nothing to say, which the sources may know
    // without composing the warning.
    virtual bool SenzaAvvisoVigore(int numero, int giorno) {
        return AvvisoVigore(numero, giorno).empty();
    }
};

// A calendar date, used to place a two-digit year in the current century.
struct DataOggi {
    int anno = 0;
    int mese = 0;
    int giorno = 0;
    static DataOggi Corrente();  // today's local date
};

// Checks the first 16 characters of codice (the caller guarantees at least 16; a
// shorter code is read as if filled up with blanks, so it fails with the message of
// its first missing part). True when the code is correct; on false exactly one error
// or warning was shown. Exceptions of the sources end the check and pass through.
bool ControllaCodice(std::string_view codice, VistaControllo& vista, FontiControllo& fonti,
                     const DataOggi& oggi = DataOggi::Corrente());

// The check of a code as typed (Windows-1252 capitals, blanks at either end already
// taken away): an empty code and one that is not of 16 characters are refused with
// their messages, any other goes to ControllaCodice. True when the code is correct.
bool ControllaDigitato(std::string_view codice, VistaControllo& vista, FontiControllo& fonti,
                       const DataOggi& oggi = DataOggi::Corrente());

}  // namespace brevando::motore
