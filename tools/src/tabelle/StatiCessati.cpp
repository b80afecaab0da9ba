// stati-esteri-cessati-istat.csv, ISTAT's list of ceased states: one row per
// successor, so one place per code, under the names people look for; in force until
// the end of the year it ceased.

#include <algorithm>

#include "../Vaglio.h"
#include "Tabelle.h"
#include "tools/Date.h"

namespace brevando::costruzione {

namespace {

// The names people look for when born in a state that no longer exists: the first
// is the place's name (the table's official name is often long or unfamiliar),
// the others lead to it.
struct NomiStatoCessato {
    const char* Codice;
    std::vector<const char*> Nomi;
};

const std::vector<NomiStatoCessato>& NomiStatiCessati() {
    static const std::vector<NomiStatoCessato> nomi = {
        {"Z105", {"CECOSLOVACCHIA"}},
        {"Z111", {"REPUBBLICA DEMOCRATICA TEDESCA", "GERMANIA EST", "DDR"}},
        {"Z118", {"JUGOSLAVIA", "IUGOSLAVIA"}},
        {"Z135", {"UNIONE SOVIETICA", "URSS"}},
        {"Z157", {"SERBIA E MONTENEGRO"}},
        {"Z250", {"YEMEN DEL SUD"}},
    };
    return nomi;
}

void AggiungiStatoCessato(const std::string& codice, const NomeConvertito& ufficiale,
                          const std::string& fine, Cantiere& c) {
    std::vector<std::string> nomi;
    for (const NomiStatoCessato& n : NomiStatiCessati()) {
        if (codice == n.Codice)
            nomi.assign(n.Nomi.begin(), n.Nomi.end());
    }
    // The official name too, unless the cut to 35 characters spoilt it.
    if (nomi.empty() ||
        (!ufficiale.Troncato && std::find(nomi.begin(), nomi.end(), ufficiale.Nome) == nomi.end()))
        nomi.push_back(ufficiale.Nome);
    for (std::size_t i = 0; i < nomi.size(); ++i) {
        Luogo l = NuovoLuogo({nomi[i], kSiglaEstero, codice});
        l.Fine = fine;
        l.Validita = {0, DataNumerica(fine)};
        if (i > 0) {
            l.AltraLingua = true;
            Annota(l, "V", {{nomi[0], kSiglaEstero}}, kFonteAltroNome);
        }
        c.Luoghi.push_back(std::move(l));
        ++c.Conteggi.StatiCessati;
    }
}

}  // namespace

void AggiungiStatiCessati(const TabellaCsv& cessati, Cantiere& c) {
    Vaglio v(cessati, c.Conteggi);
    const std::size_t cAnno = v.Colonna("end_date");
    const std::size_t cCodice = v.Colonna("registry_code");
    const std::size_t cNome = v.Colonna("name_old");
    const std::set<std::string> presenti = c.CodiciPresenti();
    std::set<std::string> visti;
    for (const RigaCsv& riga : cessati.Righe()) {
        if (!v.Completa(riga) || !v.Codice(riga[cCodice], "stato senza codice valido"))
            continue;
        const std::string& codice = riga[cCodice];
        if (!visti.insert(codice).second)
            continue;  // another successor of a state already added
        const std::string& anno = riga[cAnno];
        const std::string fine = anno.size() == 4 ? anno + "-12-31" : "";
        if (!v.Se(presenti.count(codice) == 0, "codice gia' in un'altra tabella degli stati") ||
            !v.Se(DataValida(fine), "anno di cessazione non valido"))
            continue;
        if (const auto nome = v.Nome(riga[cNome]))
            AggiungiStatoCessato(codice, *nome, fine, c);
    }
}

}  // namespace brevando::costruzione
