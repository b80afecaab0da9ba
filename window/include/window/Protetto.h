#pragma once
// The errors of the data files as the window shows them: a handler that reads the
// files runs protected, and an input/output error ends it with its message.

#include <exception>

#include "places/Archivio.h"  // ErroreDati
#include "places/ErroreFile.h"
#include "window/Messaggi.h"
#include "window/Servizi.h"

namespace brevando::finestra {

using namespace brevando::luoghi;

// An input/output error of the data files, under the program's name.
inline void MostraErroreFile(Messaggi& avvisi, const std::exception& errore) {
    avvisi.Mostra(TitoloErrore, Da1252(errore.what()), TipoMessaggio::Errore);
}

// A required data file is missing: its message, under the data files' title.
inline void MostraFileMancante(Messaggi& avvisi, const std::exception& errore) {
    avvisi.Mostra(TitoloDati, Da1252(errore.what()), TipoMessaggio::Errore);
}

template <typename F>
void Protetto(Messaggi& avvisi, F&& gestore) {
    try {
        gestore();
    } catch (const ErroreFile& errore) {
        MostraErroreFile(avvisi, errore);
    } catch (const ErroreDati& errore) {
        MostraFileMancante(avvisi, errore);
    }
}

}  // namespace brevando::finestra
