#pragma once
// Dates of validity over the places held in memory: views into them, with no copy.

#include "BancaDati.h"
#include "places/Vigore.h"

class VigoreBanca : public FontiVigore {
public:
    explicit VigoreBanca(BancaDati& dati) : dati_(dati) {}

    const TPeriodo* Periodo(int numero) override;
    Luogo Localita(int numero) override;
    std::span<const int> ConNome(std::string_view nome) override;
    std::span<const int> Omonimi(int numero) override;
    std::span<const int> StessoCodice(int numero) override;
    const TVariazione& Variazione(int numero) override;

private:
    BancaDati& dati_;
};
