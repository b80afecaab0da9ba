#include "VigoreBanca.h"

std::optional<TPeriodo> VigoreBanca::Periodo(int numero) {
    return dati_.Luoghi().Periodo(numero);
}

TLocalita VigoreBanca::Localita(int numero) {
    const Luogo l = dati_.Localita(numero);
    return {std::string(l.Nome), std::string(l.Provincia), std::string(l.Codice),
            std::string(l.Variazione), l.NumVariazione};
}

std::vector<int> VigoreBanca::ConNome(std::string_view nome) {
    return dati_.ConNome(nome);
}

std::vector<int> VigoreBanca::ConCodice(std::string_view codice) {
    return dati_.ConCodice(codice);
}

TVariazione VigoreBanca::Variazione(int numero) {
    return dati_.Variazione(numero);
}
