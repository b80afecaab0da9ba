#include "engine/ControlliCalcolo.h"

#include "engine/Predicati.h"

namespace {

// Texts are Windows-1252: \xE8 is "è"; the accented capitals follow the order of Ammessi.
constexpr const char* kCaratteriAmmessi =
    " contiene caratteri non ammessi !\rI caratteri ammessi sono\rA-Z\r"
    "\xC0\xC1\xC2\xC4\xC3\xC5\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD1\xD2\xD3\xD4\xD5\xD6\xD9\xDA"
    "\xDB\xDC\rblank\rapostrofo";
constexpr const char* kCognomeCorto = "Il Cognome deve essere almeno di due caratteri !";
constexpr const char* kNomeCorto = "Il Nome deve essere almeno di due caratteri !";
constexpr const char* kDataErrata = "La Data di Nascita \xE8 errata !";

bool Cifra(char c) {
    return c >= '0' && c <= '9';
}

// A day or month group of the date field: two digits, or a blank and a digit. A digit
// followed by a blank is refused, because the code takes the group's characters as
// they stand and reads a leading blank only.
int NumeroDelGruppo(std::string_view gruppo) {
    if (Cifra(gruppo[0]) && Cifra(gruppo[1]))
        return (gruppo[0] - '0') * 10 + (gruppo[1] - '0');
    if (gruppo[0] == ' ' && Cifra(gruppo[1]))
        return gruppo[1] - '0';
    return -1;
}

}  // namespace

// The date is read once for both questions; a valid one is never day 0.
int GiornoDiNascita(std::string_view testo, const DataOggi& oggi) {
    // The field reads "dd/MM/yy"; the code takes the day, month and year from these
    // fixed places, so any other layout is refused.
    if (testo.size() != 8 || testo[2] != '/' || testo[5] != '/')
        return 0;
    if (!Cifra(testo[6]) || !Cifra(testo[7]))
        return 0;
    const int giorno = NumeroDelGruppo(testo.substr(0, 2));
    const int mese = NumeroDelGruppo(testo.substr(3, 2));
    const int anno = AnnoNelSecolo((testo[6] - '0') * 10 + (testo[7] - '0'), oggi);
    if (giorno < 1 || giorno > GiorniDelMese(mese, anno))
        return 0;
    return anno * 10000 + mese * 100 + giorno;
}

bool DataNascitaValida(std::string_view testo, const DataOggi& oggi) {
    return GiornoDiNascita(testo, oggi) != 0;
}

std::optional<ErroreCalcolo> ControllaDatiCalcolo(const DatiCalcolo& dati, const DataOggi& oggi) {
    using C = CampoCalcolo;
    if (dati.Cognome.empty())
        return ErroreCalcolo{"Inserire il Cognome !", C::Cognome};
    if (dati.Cognome.size() < 2)
        return ErroreCalcolo{kCognomeCorto, C::Cognome};
    if (dati.Nome.empty())
        return ErroreCalcolo{"Inserire il Nome !", C::Nome};
    // The sex comes before the length of the first name.
    if (dati.Sesso.empty())
        return ErroreCalcolo{"Inserire il Sesso !", C::Sesso};
    if (dati.Nome.size() < 2)
        return ErroreCalcolo{kNomeCorto, C::Nome};
    const EsameNome cognome = Esamina(dati.Cognome);
    if (!cognome.Ammessi) {
        return ErroreCalcolo{std::string("Il Cognome") + kCaratteriAmmessi, C::Cognome};
    }
    if (!cognome.DueLettere)
        return ErroreCalcolo{kCognomeCorto, C::Cognome};
    const EsameNome nome = Esamina(dati.Nome);
    if (!nome.Ammessi) {
        return ErroreCalcolo{std::string("Il Nome") + kCaratteriAmmessi, C::Nome};
    }
    if (!nome.DueLettere)
        return ErroreCalcolo{kNomeCorto, C::Nome};
    // A place text that is not the name of the chosen place (a typed prefix, say)
    // counts as no place: the code must belong to the place the window shows.
    if (dati.Luogo.empty() || !dati.LuogoScelto) {
        return ErroreCalcolo{"Manca il Luogo di Nascita !", C::Luogo};
    }
    if (!DataNascitaValida(dati.Data, oggi))
        return ErroreCalcolo{kDataErrata, C::Data};
    return std::nullopt;
}
