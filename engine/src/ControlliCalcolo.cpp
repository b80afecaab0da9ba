#include "engine/ControlliCalcolo.h"

#include "engine/Predicati.h"

namespace brevando::motore {

namespace {

// Texts are Windows-1252: \xE8 is "è"; the accented capitals follow the order of Ammessi.
constexpr const char* kCaratteriAmmessi =
    " contiene caratteri non ammessi !\rI caratteri ammessi sono\rA-Z\r"
    "\xC0\xC1\xC2\xC4\xC3\xC5\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD1\xD2\xD3\xD4\xD5\xD6\xD9\xDA"
    "\xDB\xDC\rblank\rapostrofo";
constexpr const char* kCognomeCorto = "Il Cognome deve essere almeno di due caratteri !";
constexpr const char* kNomeCorto = "Il Nome deve essere almeno di due caratteri !";
constexpr const char* kDataErrata = "La Data di Nascita \xE8 errata !";
constexpr const char* kDataFutura = "La Data di nascita \xE8 successiva alla data odierna !";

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

std::optional<DataNascita> LeggiDataNascita(std::string_view testo, const DataOggi& oggi) {
    // The code takes the day, month and year from the field's fixed places, so any
    // other layout is refused.
    if ((testo.size() != 8 && testo.size() != 10) || testo[2] != '/' || testo[5] != '/')
        return std::nullopt;
    if (!Cifra(testo[6]) || !Cifra(testo[7]))
        return std::nullopt;
    int anno = (testo[6] - '0') * 10 + (testo[7] - '0');
    if (testo.size() == 8 || testo.substr(8) == "  ") {
        anno = AnnoNelSecolo(anno, oggi);
    } else if (Cifra(testo[8]) && Cifra(testo[9])) {
        anno = anno * 100 + (testo[8] - '0') * 10 + (testo[9] - '0');
    } else {
        return std::nullopt;
    }
    const int giorno = NumeroDelGruppo(testo.substr(0, 2));
    const int mese = NumeroDelGruppo(testo.substr(3, 2));
    if (anno < PrimoAnnoNascita || giorno < 1 || giorno > GiorniDelMese(mese, anno))
        return std::nullopt;
    return DataNascita{giorno, mese, anno};
}

std::string TestoDataNascita(const DataNascita& d) {
    std::string testo = "00/00/0000";
    const auto cifre = [&](std::size_t dove, int valore, int quante) {
        for (int i = quante - 1; i >= 0; --i, valore /= 10)
            testo[dove + static_cast<std::size_t>(i)] = static_cast<char>('0' + valore % 10);
    };
    cifre(0, d.giorno, 2);
    cifre(3, d.mese, 2);
    cifre(6, d.anno, 4);
    return testo;
}

int GiornoDiNascita(std::string_view testo, const DataOggi& oggi) {
    const auto data = LeggiDataNascita(testo, oggi);
    return data ? data->anno * 10000 + data->mese * 100 + data->giorno : 0;
}

bool DataNascitaValida(std::string_view testo, const DataOggi& oggi) {
    return LeggiDataNascita(testo, oggi).has_value();
}

std::optional<ErroreCalcolo> ControllaDatiCalcolo(const DatiCalcolo& dati, const DataOggi& oggi,
                                                  DataNascita* letta) {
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
    const auto data = LeggiDataNascita(dati.Data, oggi);
    if (!data)
        return ErroreCalcolo{kDataErrata, C::Data};
    if (DopoOggi(*data, oggi))
        return ErroreCalcolo{kDataFutura, C::Data};
    if (letta != nullptr)
        *letta = *data;
    return std::nullopt;
}

}  // namespace brevando::motore
