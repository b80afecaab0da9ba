#include "Verificatore.h"

#include "Testo.h"

namespace {

// Windows-1252: \xE8 is "è".
constexpr std::string_view kManca = "Manca il Codice Fiscale da controllare !";
constexpr std::string_view kLunghezza =
    "La lunghezza del Codice Fiscale \xE8 errata !\rDeve essere di sedici caratteri.";
constexpr std::size_t kCaratteri = 16;

// Sets a kept text; the groups, the date and the sex have the same length from code to
// code, so most rows need only the bytes copied over.
void Copia(std::string& kept, std::string_view testo) {
    if (kept.size() == testo.size())
        testo.copy(kept.data(), testo.size());
    else
        kept.assign(testo);
}

}  // namespace

Verificatore::Verificatore(BancaDati& dati, const DataOggi& oggi) : dati_(dati), oggi_(oggi) {}

std::string Verificatore::CodiceDelCampo(std::string_view codice) {
    std::string out;
    InWindows1252(SenzaSpaziEsterni(codice), out);
    Maiuscole(out);
    return out;
}

void Verificatore::Controlla(std::string_view codice, EsitoControllo& esito) {
    esito.Corretto = false;
    esito.DatiMostrati = false;
    esito.LuogoMostrato = false;
    esito.NomeProvincia.clear();
    esito.NumMessaggi = 0;
    esito_ = &esito;

    InWindows1252(SenzaSpaziEsterni(codice), codice_);
    Maiuscole(codice_);
    if (codice_.empty()) {
        Aggiungi(TipoMessaggio::Errore, kManca);
    } else if (codice_.size() != kCaratteri) {
        // The window's field holds at most 16 characters; a longer code cannot be
        // typed there, and here it is refused rather than silently cut.
        Aggiungi(TipoMessaggio::Errore, kLunghezza);
    } else {
        esito.Corretto = ControllaCodice(codice_, *this, dati_, oggi_);
    }
    esito_ = nullptr;
}

void Verificatore::Aggiungi(TipoMessaggio tipo, std::string_view testo) {
    auto& messaggi = esito_->Messaggi;
    if (esito_->NumMessaggi == messaggi.size())
        messaggi.emplace_back();
    auto& m = messaggi[esito_->NumMessaggi++];
    m.first = tipo;
    m.second.assign(testo);
}

void Verificatore::MostraMessaggio(std::string_view testo, TipoMessaggio tipo) {
    Aggiungi(tipo, testo);
}

void Verificatore::MostraLuogo(std::string_view nome, std::string_view provincia) {
    esito_->LuogoMostrato = true;
    Copia(esito_->Luogo, nome);
    Copia(esito_->Provincia, provincia);
    esito_->NomeProvincia.clear();
}

void Verificatore::MostraProvincia(std::string_view nomeProvincia) {
    Copia(esito_->NomeProvincia, nomeProvincia);
}

void Verificatore::CancellaLuogo() {
    esito_->LuogoMostrato = false;
    esito_->NomeProvincia.clear();
}

void Verificatore::MostraDati(std::string_view cognome, std::string_view nome,
                              std::string_view data, std::string_view sesso) {
    esito_->DatiMostrati = true;
    Copia(esito_->Cognome, cognome);
    Copia(esito_->Nome, nome);
    Copia(esito_->Data, data);
    Copia(esito_->Sesso, sesso);
}
