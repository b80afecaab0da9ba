#pragma once
// Dates of validity over the places held in memory.

#include "BancaDati.h"
#include "places/Vigore.h"

class VigoreBanca : public FontiVigore {
public:
    explicit VigoreBanca(BancaDati& dati) : dati_(dati) {}

    std::optional<TPeriodo> Periodo(int numero) override;
    TLocalita Localita(int numero) override;
    std::vector<int> ConNome(std::string_view nome) override;
    std::vector<int> ConCodice(std::string_view codice) override;
    TVariazione Variazione(int numero) override;

private:
    BancaDati& dati_;
};
