// The names in a second official language (German, French, Slovene) that
// comuni-anpr.csv gives beside the Italian ones: one place of kind "V" for each,
// leading to the Italian name. A German name with a sharp s is written with SS, as
// in capitals (VILLN\xD6SS); its spelling with the sharp s, which the table gives and
// a clerk may copy, leads to the Italian name too.

#include <algorithm>

#include "Tabelle.h"
#include "tools/Date.h"

namespace brevando::costruzione {

void AggiungiAltraLingua(Cantiere& c) {
    std::set<Terna> italiane;
    for (const Luogo& l : c.Luoghi) {
        italiane.insert({l.Record.Nome, l.Record.Provincia, l.Record.Codice});
    }
    // Each second-language name points to the Italian name of its latest period,
    // and is in force over the periods that bear it.
    struct Altra {
        const Periodo* Ultimo;
        std::string Inizio, Fine;
    };
    std::map<Terna, Altra> altre;
    for (const Periodo& p : c.Anpr.Periodi) {
        if (p.AltroNome.empty())
            continue;
        const Terna t{p.AltroNome, p.Sigla, p.Codice};
        if (italiane.count(t) != 0)
            continue;
        auto [it, nuova] = altre.try_emplace(t, Altra{&p, p.Inizio, p.Fine});
        Altra& a = it->second;
        if (!nuova && p.Inizio > a.Ultimo->Inizio)
            a.Ultimo = &p;
        a.Inizio = std::min(a.Inizio, p.Inizio);
        a.Fine = std::max(a.Fine, p.Fine);
    }
    const auto aggiungi = [&](const Terna& terna, const Altra& altra) {
        Luogo l = NuovoLuogo(terna);
        l.AltraLingua = true;
        l.Validita = {DataNumerica(altra.Inizio), DataNumerica(altra.Fine)};
        Annota(l, "V", {{altra.Ultimo->Nome, altra.Ultimo->Sigla}}, kFonteSecondaLingua);
        c.Luoghi.push_back(std::move(l));
        ++c.Conteggi.AltraLingua;
    };
    for (const auto& [terna, altra] : altre) {
        aggiungi(terna, altra);
        if (const auto ss = NomeConSs(std::get<0>(terna))) {
            const Terna t{*ss, std::get<1>(terna), std::get<2>(terna)};
            if (italiane.count(t) == 0 && altre.count(t) == 0) {
                aggiungi(t, altra);
                ++c.Conteggi.NomiConSs;
            }
        }
    }
}

}  // namespace brevando::costruzione
