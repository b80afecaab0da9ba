// stati-esteri.csv, ANPR's table of foreign states: one place for each state that has
// a code, province "EE", in force over its validity columns.

#include <algorithm>

#include "../Vaglio.h"
#include "Tabelle.h"
#include "tools/Date.h"

namespace brevando::costruzione {

void AggiungiStati(const TabellaCsv& stati, Cantiere& c) {
    Vaglio v(stati, c.Conteggi);
    const std::size_t cNome = v.Colonna("DENOMINAZIONE");
    const std::size_t cCodice = v.Colonna("CODAT");
    const std::size_t cInizio = v.Colonna("DATAINIZIOVALIDITA");
    const std::size_t cFine = v.Colonna("DATAFINEVALIDITA");
    std::map<Terna, std::pair<std::string, std::string>> validita;  // -> first, last day
    std::set<Terna> troncati;
    for (const RigaCsv& riga : stati.Righe()) {
        if (!v.Completa(riga) || !v.Se(!riga[cCodice].empty(), "stato senza codice") ||
            !v.Codice(riga[cCodice]))
            continue;
        const auto nome = v.Nome(riga[cNome]);
        if (!nome)
            continue;
        c.Conta(*nome);
        const std::string inizio = DataIso(riga[cInizio]);
        const std::string fine = DataIso(riga[cFine]);
        const Terna terna{nome->Nome, kSiglaEstero, riga[cCodice]};
        if (nome->Troncato)
            troncati.insert(terna);
        auto [it, nuovo] = validita.try_emplace(terna, inizio, fine);
        if (!nuovo) {
            // Unknown days stay unknown: an empty date wins either way.
            it->second.first = std::min(it->second.first, inizio);
            it->second.second =
                fine.empty() || it->second.second.empty() ? "" : std::max(it->second.second, fine);
        }
    }
    for (const auto& [terna, giorni] : validita) {
        Luogo l = NuovoLuogo(terna);
        l.NomeTroncato = troncati.count(terna) != 0;
        l.InVigore = giorni.second == kFineInVigore;
        l.Fine = giorni.second;
        l.Validita = {DataNumerica(giorni.first), DataNumerica(giorni.second)};
        c.Luoghi.push_back(std::move(l));
        ++c.Conteggi.Stati;
    }
}

}  // namespace brevando::costruzione
