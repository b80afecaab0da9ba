#include "places/Persona.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Calcolo.h"
#include "places/Archivio.h"
#include "places/Vigore.h"

int32_t GiornoDaCalcolare(std::string_view data, int annoScritto, const DataOggi& oggi) {
    const int32_t giorno = GiornoDiNascita(data, oggi);
    if (annoScritto > 0 && giorno > 0)
        return annoScritto * 10000 + giorno % 10000;
    return giorno;
}

void CalcoloPersona::Calcola(const DatiCalcolo& dati, int luogo, int annoScritto,
                             EsitoCalcolo& esito) {
    esito.Errore.clear();
    esito.Codice.clear();
    esito.Luogo = 0;
    esito.Nota.clear();
    esito.Avviso.clear();
    if (auto errore = ControllaDatiCalcolo(dati, oggi_)) {
        esito.Errore = std::move(errore->Messaggio);
        esito.CampoErrato = errore->Campo;
        return;
    }
    if (luogo < 1 || luogo > archivio_.NumLocalita())
        throw std::logic_error("luogo scelto senza numero");

    // The chosen place, or the place of the same name and province that was in force
    // on the day of birth when the chosen one was not: its code and note count.
    const int32_t nascita = GiornoDaCalcolare(dati.Data, annoScritto, oggi_);
    archivio_.AnticipaVigore(luogo, nascita);
    const int numero = LuogoInVigore(archivio_, luogo, nascita);
    const Luogo usato = archivio_.Localita(numero);
    esito.Luogo = numero;
    const std::string_view nota = archivio_.Nota(numero);
    esito.Nota.assign(nota.substr(0, std::min(nota.size(), kLunghezzaNota)));

    const std::string_view data = dati.Data;
    const std::string_view anno = data.substr(6, 2), mese = data.substr(3, 2),
                           giorno = data.substr(0, 2);
    const int scarto = dati.Sesso == "F" ? 40 : 0;
    CodiceFiscale codice;
    if (CalcolaCodice(dati.Cognome, dati.Nome, usato.Codice, anno, mese, giorno, scarto, codice))
        esito.Codice.assign(codice.data(), codice.size());
    else
        esito.Codice =
            CalcolaCodice(dati.Cognome, dati.Nome, usato.Codice, anno, mese, giorno, scarto);
    AvvisoVigore(archivio_, numero, usato.Nome, usato.Provincia, nascita, esito.Avviso,
                 archivio_.ACapo());
}
