/*
 * Serves a checker's lookups from ArchivioLuoghi and ArchivioCodici, keeping the last place read,
 * note and warning in members so the returned views stay valid until the same call is made again.
 */
#include "places/FontiLuoghi.h"

#include "places/NotaVariazione.h"
#include "places/VigoreArchivi.h"

FontiLuoghi::FontiLuoghi(ArchivioLuoghi& luoghi, ArchivioCodici& codici)
    : luoghi_(luoghi), codici_(codici) {}

std::optional<int> FontiLuoghi::CercaCodice(std::string_view codiceLuogo) {
    return codici_.CercaCodice(codiceLuogo);
}

LuogoControllo FontiLuoghi::LeggiLocalita(int numero) {
    letta_ = luoghi_.LeggiLocalita(numero);
    return {letta_.Nome, letta_.Provincia, letta_.Variazione, letta_.NumVariazione};
}

std::string_view FontiLuoghi::NotaVariazione(const LuogoControllo& luogo) {
    const TVariazione v = luoghi_.LeggiVariazione(luogo.NumVariazione);
    nota_ = ::NotaVariazione(luogo.Nome, luogo.Provincia, luogo.Variazione, v);
    return nota_;
}

std::optional<std::string_view> FontiLuoghi::CercaProvincia(std::string_view sigla) {
    return luoghi_.CercaProvincia(sigla);
}

// A new VigoreArchivi over both archives is built on each call, and its text lands in avviso_.
std::string_view FontiLuoghi::AvvisoVigore(int numero, int giorno) {
    VigoreArchivi vigore(luoghi_, &codici_);
    AvvisoVigoreCodice(vigore, numero, giorno, avviso_);
    return avviso_;
}
