/*
 * Answers FontiVigore's questions from a places archive and an optional codes archive. Each place,
 * name lookup, code lookup and change record is cached by its key, so repeated questions read the
 * archives once. The spans and references it returns point into those caches. With no codes
 * archive given, the first code lookup makes one attempt to open one from the places folder.
 */
#include "places/VigoreArchivi.h"

#include <variant>

#include "places/ErroreFile.h"

VigoreArchivi::VigoreArchivi(ArchivioLuoghi& luoghi, ArchivioCodici* codici)
    : luoghi_(luoghi), codici_(codici) {}

VigoreArchivi::~VigoreArchivi() = default;

const TPeriodo* VigoreArchivi::Periodo(int numero) {
    const std::optional<TPeriodo> p = luoghi_.Periodo(numero);
    // Only a period the archive has is cached; a missing one returns null and is asked for again
    // on the next call.
    return p ? &periodi_.try_emplace(numero, *p).first->second : nullptr;
}

Luogo VigoreArchivi::Localita(int numero) {
    auto it = localita_.find(numero);
    if (it == localita_.end())
        it = localita_.emplace(numero, luoghi_.LeggiLocalita(numero)).first;
    const TLocalita& l = it->second;
    return {l.Nome, l.Provincia, l.Codice, l.Variazione, l.NumVariazione};
}

std::span<const int> VigoreArchivi::ConNome(std::string_view nome) {
    auto it = perNome_.find(nome);
    if (it == perNome_.end())
        it = perNome_.emplace(std::string(nome), luoghi_.ConNome(nome)).first;
    return it->second;
}

std::span<const int> VigoreArchivi::Omonimi(int numero) {
    return ConNome(Localita(numero).Nome);
}

std::span<const int> VigoreArchivi::StessoCodice(int numero) {
    return ConCodice(Localita(numero).Codice);
}

std::span<const int> VigoreArchivi::ConCodice(std::string_view codice) {
    // cercati_ makes the open attempt happen once, even when it fails.
    if (codici_ == nullptr && !cercati_) {
        cercati_ = true;
        // Only the last line of a warning needs them: code files that are missing or
        // cannot be loaded leave it out rather than end the calculation.
        try {
            auto apertura = ArchivioCodici::ApriCodici(luoghi_.Cartella());
            // An opening result other than an archive leaves codici_ null, so every code lookup
            // gives an empty span.
            if (auto* aperto = std::get_if<std::unique_ptr<ArchivioCodici>>(&apertura)) {
                propri_ = std::move(*aperto);
                codici_ = propri_.get();
            }
        } catch (const ErroreFile&) {
        }
    }
    if (codici_ == nullptr)
        return {};
    auto it = perCodice_.find(codice);
    if (it == perCodice_.end())
        it = perCodice_.emplace(std::string(codice), codici_->PosizioniCodice(codice)).first;
    return it->second;
}

const TVariazione& VigoreArchivi::Variazione(int numero) {
    auto it = variazioni_.find(numero);
    if (it == variazioni_.end())
        it = variazioni_.emplace(numero, luoghi_.LeggiVariazione(numero)).first;
    return it->second;
}
