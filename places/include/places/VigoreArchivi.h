#pragma once
// Dates of validity read from the open place files, and from the code files for the
// places that share a code.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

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

    const TPeriodo* Periodo(int numero) override;
    Luogo Localita(int numero) override;
    std::span<const int> ConNome(std::string_view nome) override;
    std::span<const int> Omonimi(int numero) override;
    std::span<const int> StessoCodice(int numero) override;
    const TVariazione& Variazione(int numero) override;
    // The places with exactly this code, in file order, as the code files list them.
    std::span<const int> ConCodice(std::string_view codice);

private:
    ArchivioLuoghi& luoghi_;
    ArchivioCodici* codici_;
    std::unique_ptr<ArchivioCodici> propri_;
    bool cercati_ = false;
    // Every record and list read is kept, where no later one moves it, for the views
    // handed out. One object serves one calculation or check: a few records.
    std::unordered_map<int, TPeriodo> periodi_;
    std::unordered_map<int, TLocalita> localita_;
    std::unordered_map<int, TVariazione> variazioni_;
    std::map<std::string, std::vector<int>, std::less<>> perNome_;
    std::map<std::string, std::vector<int>, std::less<>> perCodice_;
};
