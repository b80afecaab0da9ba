/*
 * Implements the date-of-validity sources by forwarding each question to the BancaDati held by
 * reference, so every returned span, pointer and reference is a view into its records.
 */
#include "VigoreBanca.h"

const TPeriodo* VigoreBanca::Periodo(int numero) {
    return dati_.Periodo(numero);
}

Luogo VigoreBanca::Localita(int numero) {
    return dati_.Localita(numero);
}

std::span<const int> VigoreBanca::ConNome(std::string_view nome) {
    return dati_.ConNome(nome);
}

std::span<const int> VigoreBanca::Omonimi(int numero) {
    return dati_.OmonimiDi(numero);
}

std::span<const int> VigoreBanca::StessoCodice(int numero) {
    return dati_.StessoCodiceDi(numero);
}

const TVariazione& VigoreBanca::Variazione(int numero) {
    return dati_.Variazione(numero);
}
