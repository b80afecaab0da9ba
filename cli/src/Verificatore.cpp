#include "Verificatore.h"

#include "Testo.h"

namespace brevando::cli {

Verificatore::Verificatore(Archivio& dati, const DataOggi& oggi) : dati_(dati), oggi_(oggi) {}

std::string Verificatore::CodiceDelCampo(std::string_view codice) {
    std::string out;
    InMaiuscole(SenzaSpaziEsterni(codice), out);
    return out;
}

void Verificatore::Controlla(std::string_view codice, EsitoControllo& esito) {
    esito.Corretto = false;
    esito.DatiMostrati = false;
    esito.LuogoMostrato = false;
    esito.NomeProvincia = {};
    esito.NumMessaggi = 0;
    esito_ = &esito;

    InMaiuscole(SenzaSpaziEsterni(codice), codice_);
    esito.Corretto = ControllaDigitato(codice_, *this, dati_, oggi_);
    esito_ = nullptr;
}

// The database's own note and warning are kept as they are; any other text, such as
// one the check composed in a buffer of its own, is copied.
void Verificatore::Aggiungi(TipoMessaggio tipo, std::string_view testo) {
    auto& messaggi = esito_->Messaggi;
    const std::size_t k = esito_->NumMessaggi++;
    if (k == messaggi.size())
        messaggi.emplace_back();
    if (k == messaggi_.size())
        messaggi_.emplace_back();
    messaggi[k].first = tipo;
    messaggi[k].second =
        dati_.MessaggioTenuto(testo) ? testo : std::string_view(messaggi_[k].assign(testo));
}

void Verificatore::MostraMessaggio(std::string_view testo, TipoMessaggio tipo) {
    Aggiungi(tipo, testo);
}

void Verificatore::MostraLuogo(std::string_view nome, std::string_view provincia) {
    EsitoControllo& e = *esito_;
    e.LuogoMostrato = true;
    e.NomeProvincia = {};
    // The check shows the texts of the record it read, which live as long as the
    // database: they are kept as they are, with no copy.
    if (dati_.LuogoDeiTesti(nome, provincia) != 0) {
        e.Luogo = nome;
        e.Provincia = provincia;
    } else {
        CopiaLuogo(nome, provincia);
    }
}

// Texts held elsewhere may not outlive the call that shows them.
[[gnu::noinline]] void Verificatore::CopiaLuogo(std::string_view nome, std::string_view provincia) {
    esito_->Luogo = luogo_.assign(nome);
    esito_->Provincia = provincia_.assign(provincia);
}

void Verificatore::MostraProvincia(std::string_view nomeProvincia) {
    // As for the place: the database's own text is kept as it is.
    if (dati_.ProvinciaTenuta(nomeProvincia))
        esito_->NomeProvincia = nomeProvincia;
    else
        CopiaProvincia(nomeProvincia);
}

[[gnu::noinline]] void Verificatore::CopiaProvincia(std::string_view nomeProvincia) {
    esito_->NomeProvincia = nomeProvincia_.assign(nomeProvincia);
}

void Verificatore::CancellaLuogo() {
    esito_->LuogoMostrato = false;
    esito_->NomeProvincia = {};
}

void Verificatore::MostraDati(std::string_view cognome, std::string_view nome,
                              std::string_view data, std::string_view sesso) {
    esito_->DatiMostrati = true;
    esito_->Cognome.Assegna(cognome);
    esito_->Nome.Assegna(nome);
    esito_->Data.Assegna(data);
    esito_->Sesso.Assegna(sesso);
}

}  // namespace brevando::cli
