#include "places/VigoreArchivi.h"

#include <variant>

#include "places/ErroreFile.h"

VigoreArchivi::VigoreArchivi(ArchivioLuoghi& luoghi, ArchivioCodici* codici)
    : luoghi_(luoghi), codici_(codici) {}

VigoreArchivi::~VigoreArchivi() = default;

std::optional<TPeriodo> VigoreArchivi::Periodo(int numero) {
    return luoghi_.Periodo(numero);
}

TLocalita VigoreArchivi::Localita(int numero) {
    return luoghi_.LeggiLocalita(numero);
}

std::vector<int> VigoreArchivi::ConNome(std::string_view nome) {
    return luoghi_.ConNome(nome);
}

std::vector<int> VigoreArchivi::ConCodice(std::string_view codice) {
    if (codici_ == nullptr && !cercati_) {
        cercati_ = true;
        // Only the last line of a warning needs them: code files that are missing or
        // cannot be loaded leave it out rather than end the calculation.
        try {
            auto apertura = ArchivioCodici::ApriCodici(luoghi_.Cartella());
            if (auto* aperto = std::get_if<std::unique_ptr<ArchivioCodici>>(&apertura)) {
                propri_ = std::move(*aperto);
                codici_ = propri_.get();
            }
        } catch (const ErroreFile&) {
        }
    }
    if (codici_ == nullptr)
        return {};
    return codici_->PosizioniCodice(codice);
}

TVariazione VigoreArchivi::Variazione(int numero) {
    return luoghi_.LeggiVariazione(numero);
}
