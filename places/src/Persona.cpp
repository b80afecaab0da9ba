/*
 * Computes a person's result for a chosen place: the entered data are checked first, then the
 * place is replaced by the one in force on the birth date, its note and warning are attached, and
 * the code is built from surname, name, the used place's code, the two-digit date parts and a sex
 * offset.
 */
#include "places/Persona.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Calcolo.h"
#include "engine/DueCifre.h"
#include "places/Archivio.h"
#include "places/NotaVariazione.h"
#include "places/Vigore.h"

namespace brevando::luoghi {

using namespace brevando::motore;

// The result's texts and place are cleared first, so a failed check returns nothing left from an
// earlier call.
void CalcoloPersona::Calcola(const DatiCalcolo& dati, int luogo, EsitoCalcolo& esito) {
    esito.Errore.clear();
    esito.Codice.clear();
    esito.Luogo = 0;
    esito.Nota.clear();
    esito.Avviso.clear();
    DataNascita data;
    if (auto errore = ControllaDatiCalcolo(dati, oggi_, &data)) {
        esito.Errore = std::move(errore->Messaggio);
        esito.CampoErrato = errore->Campo;
        return;
    }
    // A place number outside 1..NumLocalita is the caller's error: it is thrown, not reported in
    // the result.
    if (luogo < 1 || luogo > archivio_.NumLocalita())
        throw std::logic_error("luogo scelto senza numero");

    // The chosen place, or the place that stood for it on the day of birth when it was
    // not in force then: its code and note count, and the warning tells which.
    const int32_t nascita = data.anno * 10000 + data.mese * 100 + data.giorno;
    // nascita is the date as YYYYMMDD, so 15 March 1980 gives 19800315; AnticipaVigore is called
    // with the same place and date before LuogoEAvvisoVigore picks the place actually used.
    archivio_.AnticipaVigore(luogo, nascita);
    const int numero =
        LuogoEAvvisoVigore(archivio_, luogo, nascita, esito.Avviso, archivio_.ACapo());
    const Luogo usato = archivio_.Localita(numero);
    esito.Luogo = numero;
    // A place in province EE with change type V gets no note; any other note is cut to
    // kLunghezzaNota.
    const std::string_view nota = AltroNomeDiStato(usato.Provincia, usato.Variazione)
                                      ? std::string_view{}
                                      : archivio_.Nota(numero);
    esito.Nota.assign(nota.substr(0, std::min(nota.size(), kLunghezzaNota)));

    // Six bytes with no terminator: each ScriviDueCifre writes at the pointer the previous call
    // returned, so 1980-03-15 becomes "800315".
    char cifre[6];
    ScriviDueCifre(ScriviDueCifre(ScriviDueCifre(cifre, static_cast<uint32_t>(data.anno % 100)),
                                  static_cast<uint32_t>(data.mese)),
                   static_cast<uint32_t>(data.giorno));
    const std::string_view anno(cifre, 2), mese(cifre + 2, 2), giorno(cifre + 4, 2);
    // Only "F" gives 40; any other value, empty included, gives 0.
    const int scarto = dati.Sesso == "F" ? 40 : 0;
    CodiceFiscale codice;
    if (CalcolaCodice(dati.Cognome, dati.Nome, usato.Codice, anno, mese, giorno, scarto, codice))
        esito.Codice.assign(codice.data(), codice.size());
    else
        esito.Codice =
            CalcolaCodice(dati.Cognome, dati.Nome, usato.Codice, anno, mese, giorno, scarto);
}

}  // namespace brevando::luoghi
