#include "VigoreBanca.h"

namespace {
std::vector<int> Copia(const std::vector<int>* numeri) {
    return numeri ? *numeri : std::vector<int>();
}
}  // namespace

std::optional<TPeriodo> VigoreBanca::Periodo(int numero) {
    return dati_.Luoghi().Periodo(numero);
}

TLocalita VigoreBanca::Localita(int numero) {
    return dati_.Localita(numero);
}

std::vector<int> VigoreBanca::ConNome(std::string_view nome) {
    return Copia(dati_.ConNome(nome));
}

std::vector<int> VigoreBanca::ConCodice(std::string_view codice) {
    return Copia(dati_.ConCodice(codice));
}

TVariazione VigoreBanca::Variazione(int numero) {
    return dati_.Variazione(numero);
}
