// Codes that fiscal codes carry for a few municipalities suppressed in 1867-1877 and
// that no other table has (ANPR has none of these municipalities; the two lists of
// luoghi-storici.csv disagree on them). ISTAT's list of suppressions names those
// municipalities, without codes. Place codes follow the alphabetical order of the
// names they were given to, so a missing code belongs to a suppressed municipality
// whose name falls between the names of the codes around it: A623 between BARATONIA
// (A622) and BARBANA D'ISTRIA (A624) is BARBAJANA. Consecutive missing codes take as
// many names, in their order: B411 and B412, between CALICE AL CORNOVIGLIO and
// CALIMERA, are CALICE OSSOLANO and CALIGNANO. A few codes break the order (C643
// CHIOSI DI PORTA D'ADDA comes before CHIOSI DI PORTA CREMONESE): where the names
// between do not fit, the municipalities that share the first word of both
// neighbours' names (CHIOSI) are taken, if they are as many as the codes. Anything
// else leaves the codes out, named in the report.

#include <algorithm>

#include "../Vaglio.h"
#include "Tabelle.h"
#include "tools/Date.h"

namespace brevando::costruzione {

namespace {

// The builder's own list: the codes of suppressed municipalities that fiscal codes
// are known to carry and no other table gives.
const std::vector<const char*>& CodiciDeiSoppressi() {
    static const std::vector<const char*> codici = {"A623", "B130", "B411", "B412", "B931", "C644",
                                                    "C645", "F684", "H469", "H524", "L853"};
    return codici;
}

// How far from a missing code its neighbours are looked for.
constexpr int kDistanzaMassima = 10;

struct Soppresso {
    std::string Chiave, Nome, Sigla, Data;
};

// The code passo places after codice in its letter's sequence; empty past 000 or 999.
std::string Accanto(const std::string& codice, int passo) {
    const int n = std::stoi(codice.substr(1)) + passo;
    if (n < 0 || n > 999)
        return {};
    std::string s = std::to_string(n);
    return codice.substr(0, 1) + std::string(3 - s.size(), '0') + s;
}

// The first word of a name: up to a blank or an apostrophe.
std::string PrimaParola(const std::string& nome) {
    return nome.substr(0, nome.find_first_of(" '"));
}

class CodiciSoppressi {
public:
    CodiciSoppressi(const TabellaCsv& tabella, Cantiere& c) : c_(c) {
        for (const Luogo& l : c.Luoghi) {
            const std::string chiave = ChiaveConfronto(l.Record.Nome);
            presenti_.insert({chiave, l.Record.Provincia});
            if (!l.AltraLingua)
                nomi_[l.Record.Codice].emplace(chiave, l.Record.Nome);
        }
        LeggiSoppressi(tabella);
    }

    void Aggiungi() {
        const auto& elenco = CodiciDeiSoppressi();
        for (std::size_t i = 0; i < elenco.size();) {
            // A run of consecutive codes of the list, none of them present.
            std::vector<std::string> serie{elenco[i]};
            while (++i < elenco.size() && Accanto(serie.back(), 1) == elenco[i])
                serie.emplace_back(elenco[i]);
            if (std::ranges::any_of(serie, [&](const std::string& s) { return nomi_.count(s); }))
                continue;
            const std::vector<const Soppresso*> scelti = Scelti(serie);
            if (scelti.size() != serie.size()) {
                for (const std::string& s : serie) c_.Conteggi.CodiciSenzaComune.push_back(s);
                continue;
            }
            for (std::size_t k = 0; k < serie.size(); ++k) Nuovo(serie[k], *scelti[k]);
        }
    }

private:
    // The suppressed municipalities that no place stands for: neither a period of
    // ANPR by their ISTAT code nor any place of their name and province.
    void LeggiSoppressi(const TabellaCsv& tabella) {
        const std::size_t cSigla = tabella.Colonna("Sigla Automobilistica");
        const std::size_t cIstat = tabella.Colonna("Codice Comune");
        const std::size_t cNome = tabella.Colonna("Denominazione Comune");
        const std::size_t cData = tabella.Colonna("Data evento");
        const std::size_t colonne = std::max({cSigla, cIstat, cNome, cData}) + 1;
        // Rows left out here are counted where the notes are made from the same table.
        for (const RigaCsv& riga : tabella.Righe()) {
            if (riga.size() < colonne || c_.Anpr.PerIstat.count(riga[cIstat]) != 0 ||
                !SiglaValida(riga[cSigla]))
                continue;
            const std::string& istat = riga[cNome];
            const auto nome = ConvertiNome(istat.substr(0, istat.find('/')), "");
            const std::string data = DataIso(riga[cData]);
            if (!nome || data.empty())
                continue;
            const std::string chiave = ChiaveConfronto(nome->Nome);
            if (presenti_.count({chiave, riga[cSigla]}) == 0)
                soppressi_.try_emplace({chiave, riga[cSigla]},
                                       Soppresso{chiave, nome->Nome, riga[cSigla], data});
        }
    }

    // The municipalities for a run of codes, in the order of their names; fewer or
    // more than the codes when the names do not tell.
    std::vector<const Soppresso*> Scelti(const std::vector<std::string>& serie) const {
        // The next code that a place holds, its first name; then the nearest before
        // the run whose name comes before that one, its last name that does.
        const std::pair<const std::string, std::string>* dopo = nullptr;
        for (int k = 1; k <= kDistanzaMassima && dopo == nullptr; ++k) {
            if (const auto it = nomi_.find(Accanto(serie.back(), k)); it != nomi_.end())
                dopo = &*it->second.begin();
        }
        const std::pair<const std::string, std::string>* prima = nullptr;
        for (int k = 1; dopo != nullptr && k <= kDistanzaMassima && prima == nullptr; ++k) {
            const auto it = nomi_.find(Accanto(serie.front(), -k));
            if (it == nomi_.end())
                continue;
            for (const auto& nome : it->second) {
                if (nome.first < dopo->first)
                    prima = &nome;
            }
        }
        if (prima == nullptr)
            return {};
        std::vector<const Soppresso*> tra, stessaParola;
        const std::string parola = PrimaParola(prima->second);
        for (const auto& [chiave, s] : soppressi_) {
            if (prima->first < s.Chiave && s.Chiave < dopo->first)
                tra.push_back(&s);
            if (parola == PrimaParola(dopo->second) && parola == PrimaParola(s.Nome))
                stessaParola.push_back(&s);
        }
        return tra.size() == serie.size() ? tra : stessaParola;
    }

    // A place of the code for the municipality, in force until the day before its
    // suppression. The list's note for it follows as for the historical places.
    void Nuovo(const std::string& codice, const Soppresso& s) {
        Luogo l = NuovoLuogo({s.Nome, s.Sigla, codice});
        l.Storico = true;
        l.Fine = GiornoPrima(s.Data);
        l.Validita = {0, DataNumerica(l.Fine)};
        c_.Luoghi.push_back(std::move(l));
        ++c_.Conteggi.SoppressiIstat;
    }

    Cantiere& c_;
    std::set<std::pair<std::string, std::string>> presenti_;  // names (keys), provinces
    // The names of each code present (not the other names that lead to a place), by key.
    std::map<std::string, std::map<std::string, std::string>> nomi_;
    // By name (key) and province; a map so that the names come in their order.
    std::map<std::pair<std::string, std::string>, Soppresso> soppressi_;
};

}  // namespace

void AggiungiCodiciSoppressi(const TabellaCsv& soppressi, Cantiere& c) {
    CodiciSoppressi(soppressi, c).Aggiungi();
}

}  // namespace brevando::costruzione
