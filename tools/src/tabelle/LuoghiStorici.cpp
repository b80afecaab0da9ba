// luoghi-storici.csv: codes that appear in fiscal codes but in no official table; one
// place per row, without dates.

#include "../Vaglio.h"
#include "Tabelle.h"

namespace brevando::costruzione {

// Adds one historical place per row that passes every check below, marked Storico and counted in
// Conteggi.Storici.
void AggiungiStorici(const TabellaCsv& storici, Cantiere& c) {
    Vaglio v(storici, c.Conteggi);
    const std::size_t cCodice = v.Colonna("codice");
    const std::size_t cNome = v.Colonna("nome");
    const std::size_t cSigla = v.Colonna("provincia");
    // Taken once before the loop, so it holds only codes from earlier tables; a code repeated
    // within this table is caught by visti instead.
    const std::set<std::string> presenti = c.CodiciPresenti();
    std::set<Terna> visti;
    for (const RigaCsv& riga : storici.Righe()) {
        if (!v.Completa(riga) || !v.Codice(riga[cCodice]) ||
            !v.Se(presenti.count(riga[cCodice]) == 0, "codice gia' in una tabella ufficiale") ||
            !v.Sigla(riga[cSigla]))
            continue;
        const auto nome = v.Nome(riga[cNome]);
        if (!nome)
            continue;
        const Terna terna{nome->Nome, riga[cSigla], riga[cCodice]};
        // insert reports false for a name, province and code already taken, so a duplicate row is
        // counted as "luogo ripetuto" and skipped.
        if (!v.Se(visti.insert(terna).second, "luogo ripetuto"))
            continue;
        c.Conta(*nome);
        Luogo l = NuovoLuogo(terna);
        l.Storico = true;
        c.Luoghi.push_back(std::move(l));
        ++c.Conteggi.Storici;
    }
}

}  // namespace brevando::costruzione
