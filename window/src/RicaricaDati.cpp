#include "window/RicaricaDati.h"

#include <QScrollBar>

#include "places/Archivio.h"
#include "window/GestoreSelettore.h"
#include "window/Messaggi.h"
#include "window/Protetto.h"
#include "window/Servizi.h"

namespace brevando::finestra {

using namespace brevando::luoghi;

StatoDati RicaricaDati::Verifica() {
    if (!luoghi_.DatiCambiati())
        return StatoDati::Invariati;
    // The archive opens the new set apart first: should it fail, the set open stays
    // as it was, and every use of it says the same error again until the set in use
    // can be opened.
    bool aperto = false;
    Protetto(*servizi_.Avvisi, [&] {
        luoghi_.Riapri();
        aperto = true;
    });
    if (!aperto)
        return StatoDati::Errore;
    barra_.setRange(0, luoghi_.NumLocalita());
    const bool ritrovato = selettore_.DopoRicarica();
    QString testo = Da1252(luoghi_.AvvisoDatiAggiornati());
    if (!luoghi_.AvvisoSenzaSigillo().empty())
        testo += QStringLiteral("\r") + Da1252(luoghi_.AvvisoSenzaSigillo());
    if (!ritrovato)
        testo += QStringLiteral(
            "\rIl Luogo di Nascita scelto non è più nei dati come era: "
            "sceglierlo di nuovo dall'elenco.");
    servizi_.Avvisi->Mostra(TitoloDati, testo,
                            ritrovato ? TipoMessaggio::Informazione : TipoMessaggio::Avviso);
    return ritrovato ? StatoDati::Ricaricati : StatoDati::SceltaPersa;
}

}  // namespace brevando::finestra
