// stati-esteri-istat-2023.csv, ISTAT's current list of foreign states: those whose
// code the first list lacks, still in force (the list gives no dates). A code the
// first list has under another name is named as ISTAT names it now (ESWATINI,
// MACEDONIA DEL NORD, CINA), and the first list's name of 2018 leads to it; ISTAT's
// other names (BIRMANIA beside MYANMAR) lead to it too. People look for CINA or
// SERBIA, and SERBIA alone would otherwise offer the ceased SERBIA E MONTENEGRO.

#include "../Vaglio.h"
#include "Tabelle.h"
#include "tools/Date.h"

namespace brevando::costruzione {

void AggiungiStatiIstat(const TabellaCsv& stati, Cantiere& c) {
    Vaglio v(stati, c.Conteggi);
    const std::size_t cNome = v.Colonna("Denominazione IT");
    const std::size_t cCodice = v.Colonna("Codice AT");
    const std::set<std::string> presenti = c.CodiciPresenti();
    for (const RigaCsv& riga : stati.Righe()) {
        if (!v.Completa(riga) || !v.Codice(riga[cCodice], "stato senza codice valido"))
            continue;
        if (presenti.count(riga[cCodice]) != 0) {
            v.Se(AggiungiNomiDiStato(c, riga[cCodice], NomiAlternativi(riga[cNome]),
                                     kFonteNomeIstat, true),
                 "codice gia' in stati-esteri.csv");
            continue;
        }
        const auto nome = v.Nome(riga[cNome]);
        if (!nome)
            continue;
        c.Conta(*nome);
        Luogo l = NuovoLuogo({nome->Nome, kSiglaEstero, riga[cCodice]});
        l.InVigore = true;
        l.Fine = kFineInVigore;
        l.Validita = {0, TPeriodo::kInVigore};
        c.Luoghi.push_back(std::move(l));
        ++c.Conteggi.StatiIstat;
    }
}

}  // namespace brevando::costruzione
