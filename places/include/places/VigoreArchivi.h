#pragma once
// Dates of validity read from the open place files, and from the code files for the
// places that share a code.

#include <memory>

#include "places/ArchivioCodici.h"
#include "places/ArchivioLuoghi.h"
#include "places/Vigore.h"

class VigoreArchivi : public FontiVigore {
public:
    // codici: the open code files, or null: then they are opened at the first need
    // from the places' folder and closed with this object; when they are missing or
    // cannot be loaded, no place shares a code.
    explicit VigoreArchivi(ArchivioLuoghi& luoghi, ArchivioCodici* codici = nullptr);
    ~VigoreArchivi() override;

    std::optional<TPeriodo> Periodo(int numero) override;
    TLocalita Localita(int numero) override;
    std::vector<int> ConNome(std::string_view nome) override;
    std::vector<int> ConCodice(std::string_view codice) override;
    TVariazione Variazione(int numero) override;

private:
    ArchivioLuoghi& luoghi_;
    ArchivioCodici* codici_;
    std::unique_ptr<ArchivioCodici> propri_;
    bool cercati_ = false;
};
