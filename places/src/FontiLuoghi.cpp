#include "places/FontiLuoghi.h"

#include "places/NotaVariazione.h"
#include "places/VigoreArchivi.h"

FontiLuoghi::FontiLuoghi(ArchivioLuoghi& luoghi, ArchivioCodici& codici)
    : luoghi_(luoghi), codici_(codici) {}

std::optional<int> FontiLuoghi::CercaCodice(std::string_view codiceLuogo) {
    return codici_.CercaCodice(codiceLuogo);
}

LuogoControllo FontiLuoghi::LeggiLocalita(int numero) {
    TLocalita r = luoghi_.LeggiLocalita(numero);
    return {std::move(r.Nome), std::move(r.Provincia), std::move(r.Variazione), r.NumVariazione};
}

std::string FontiLuoghi::NotaVariazione(const LuogoControllo& luogo) {
    const TVariazione v = luoghi_.LeggiVariazione(luogo.NumVariazione);
    return ::NotaVariazione(luogo.Nome, luogo.Provincia, luogo.Variazione, v);
}

std::optional<std::string> FontiLuoghi::CercaProvincia(std::string_view sigla) {
    return luoghi_.CercaProvincia(sigla);
}

std::string FontiLuoghi::AvvisoVigore(int numero, int giorno) {
    VigoreArchivi vigore(luoghi_, &codici_);
    return AvvisoVigoreCodice(vigore, numero, giorno);
}
