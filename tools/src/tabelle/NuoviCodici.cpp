// Municipalities that ANPR ends under one place code and goes on with, the next day,
// under the same ISTAT code and a new place code: LONATO became LONATO DEL GARDA in
// 2007 (E667, then M312), PONTE DI NOSSA became NOSSA in 1928. The rule of the next
// day's new municipality takes them for mergers. Unless ISTAT's list has other
// municipalities go into them then (INVORIO INFERIORE and INVORIO SUPERIORE made
// INVORIO), they were renamed ("O"), or split when other municipalities of the
// province were re-created that day ("P": VAL MARCHIROLO into CUGLIATE-FABIASCO,
// under its ISTAT code, and MARCHIROLO, 1955).

#include <algorithm>

#include "Tabelle.h"
#include "tools/Date.h"

namespace brevando::costruzione {

namespace {

// A note names four places: the one that goes on and at most three re-created.
constexpr std::size_t kMassimoRicostituiti = 3;

bool InVigoreIl(const PeriodiAnpr& anpr, const std::string& codice, const std::string& giorno) {
    return std::ranges::any_of(anpr.PerCodice.at(codice), [&](std::size_t i) {
        const Periodo& p = anpr.Periodi[i];
        return p.Inizio <= giorno && giorno <= p.Fine;
    });
}

// The period that goes on with ultimo's ISTAT code under another place code on the
// day after ultimo ends; none when there is none.
const Periodo* Seguito(const PeriodiAnpr& anpr, const Periodo& ultimo, const std::string& giorno) {
    for (const std::size_t i : anpr.PerIstat.at(ultimo.Istat)) {
        const Periodo& p = anpr.Periodi[i];
        if (p.Istat == ultimo.Istat && p.Inizio == giorno && p.Codice != ultimo.Codice)
            return &p;
    }
    return nullptr;
}

// Whether ISTAT's list has a municipality go into ultimo's ISTAT code after its last
// period began and within a year of its end: the list often dates a merger later
// than ANPR (SCHEGGIA E PASCELUPO, 1878 in ANPR, 1879 in the list), while a merger
// into the municipality before is what began that period.
bool Accorpato(const Accorpamenti& accorpamenti, const Periodo& ultimo, const std::string& giorno) {
    const auto it = accorpamenti.find(ultimo.Istat);
    if (it == accorpamenti.end())
        return false;
    const long long cambio = Giorni(giorno);
    const long long da = std::max(Giorni(ultimo.Inizio), cambio - 366), a = cambio + 366;
    return std::ranges::any_of(it->second, [&](long long d) { return d > da && d <= a; });
}

}  // namespace

void RivediNuoviCodici(const Accorpamenti& accorpamenti, Cantiere& c) {
    const PeriodiAnpr& anpr = c.Anpr;
    std::map<std::size_t, std::size_t> ultimo;  // place -> its last period
    std::map<std::string, std::vector<std::size_t>> dalGiorno;
    for (std::size_t i = 0; i < anpr.Periodi.size(); ++i) {
        const auto [it, nuovo] = ultimo.try_emplace(anpr.LuogoDelPeriodo[i], i);
        if (!nuovo && anpr.Periodi[i].Fine > anpr.Periodi[it->second].Fine)
            it->second = i;
        dalGiorno[anpr.Periodi[i].Inizio].push_back(i);
    }
    for (const auto& [n, i] : ultimo) {
        Luogo& l = c.Luoghi[n];
        if (l.FonteNota != kFonteRegola || l.Record.Variazione != "A")
            continue;
        const Periodo& p = anpr.Periodi[i];
        const std::string giorno = GiornoDopo(p.Fine);
        const Periodo* seguito = Seguito(anpr, p, giorno);
        if (seguito == nullptr || Accorpato(accorpamenti, p, giorno))
            continue;
        std::vector<Destinazione> dove{{seguito->Nome, seguito->Sigla}};
        std::set<std::string> codici{p.Codice, seguito->Codice};
        for (const std::size_t j : dalGiorno.at(giorno)) {
            const Periodo& r = anpr.Periodi[j];
            if (r.Sigla == p.Sigla && codici.insert(r.Codice).second &&
                !InVigoreIl(anpr, r.Codice, p.Fine))
                dove.push_back({r.Nome, r.Sigla});
        }
        // Many re-created on one day: which of them came out of this one is unknown.
        // A new code under the very same name is no new name.
        if (dove.size() > 1 + kMassimoRicostituiti ||
            (dove.size() == 1 && seguito->Nome == l.Record.Nome))
            continue;
        std::sort(dove.begin(), dove.end());
        Annota(l, dove.size() == 1 ? "O" : "P", dove, kFonteStessoIstat);
    }
}

}  // namespace brevando::costruzione
