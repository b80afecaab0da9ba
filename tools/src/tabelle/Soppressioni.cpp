// comuni-soppressi-istat.csv, ISTAT's list of suppressed municipalities: notes "A" (into
// one municipality) and "P" (split among several), which take the place of what the
// municipalities table alone said.

#include <algorithm>
#include <cstdlib>

#include "../Vaglio.h"
#include "Tabelle.h"
#include "tools/Date.h"

namespace brevando::costruzione {

namespace {

// A suppression of the list: the rows of one municipality and one date.
struct Soppressione {
    std::string Istat, Nome, Sigla, Data;  // Data: YYYY-MM-DD
    std::vector<const RigaCsv*> Righe;
};

class Soppressioni {
public:
    Soppressioni(const TabellaCsv& tabella, Cantiere& c)
        : v_(tabella, c.Conteggi),
          c_(c),
          cSigla_(v_.Colonna("Sigla Automobilistica")),
          cIstat_(v_.Colonna("Codice Comune")),
          cNome_(v_.Colonna("Denominazione Comune")),
          cData_(v_.Colonna("Data evento")),
          cRicevente_(v_.Colonna("Codice del Comune associato alla variazione")),
          cNomeRicevente_(v_.Colonna("Denominazione Comune associato alla variazione")),
          cSiglaRicevente_(v_.Colonna("Sigla Automobilistica associata alla variazione")) {}

    Accorpamenti Annota() {
        for (const Soppressione& s : Leggi()) {
            const auto luogo = LuogoSoppresso(s);
            if (!luogo)
                continue;
            std::vector<Destinazione> dove;
            for (const RigaCsv* riga : s.Righe) {
                if (const auto d = Ricevente(*riga, s.Data);
                    d && std::find(dove.begin(), dove.end(), *d) == dove.end())
                    dove.push_back(*d);
            }
            if (dove.empty()) {
                v_.Scarta("comune di destinazione senza nome", s.Righe.size());
                continue;
            }
            costruzione::Annota(c_.Luoghi[*luogo], dove.size() == 1 ? "A" : "P", dove,
                                kFonteSoppressi);
        }
        return std::move(accorpamenti_);
    }

private:
    // The rows of the list grouped by suppressed municipality and date, in the
    // table's order.
    std::vector<Soppressione> Leggi() {
        std::vector<Soppressione> elenco;
        std::map<std::pair<std::string, std::string>, std::size_t> posizione;
        for (const RigaCsv& riga : v_.Tabella().Righe()) {
            if (!v_.Completa(riga))
                continue;
            const std::string data = DataIso(riga[cData_]);
            if (!v_.Se(!data.empty(), "data dell'evento non valida"))
                continue;
            auto [it, nuova] = posizione.try_emplace({riga[cIstat_], data}, elenco.size());
            if (nuova)
                elenco.push_back({riga[cIstat_], riga[cNome_], riga[cSigla_], data, {}});
            elenco[it->second].Righe.push_back(&riga);
            std::string& ultimo = ultimoEvento_[riga[cIstat_]];
            ultimo = std::max(ultimo, data);
            if (!riga[cRicevente_].empty())
                accorpamenti_[riga[cRicevente_]].push_back(Giorni(data));
        }
        return elenco;
    }

    // The place a suppression ended: a municipality by its ISTAT code and the end of
    // its period, else a historical place by name and province. Counts and skips
    // the suppressions it cannot place or whose place goes on under its code.
    std::optional<std::size_t> LuogoSoppresso(const Soppressione& s) {
        const std::size_t righe = s.Righe.size();
        std::optional<std::size_t> luogo;
        std::string come;
        if (const auto periodo = PeriodoSoppresso(s, come)) {
            const std::size_t n = c_.Anpr.LuogoDelPeriodo[*periodo];
            if (c_.Luoghi[n].Fine != c_.Anpr.Periodi[*periodo].Fine) {
                v_.Scarta("comune ricostituito o con periodi seguenti", righe);
                return std::nullopt;
            }
            luogo = n;
        } else if ((luogo = StoricoDiNome(s))) {
            come = "storico";
        } else {
            v_.Scarta("nessun luogo con quel codice ISTAT e quella data, o con quel nome", righe);
            return std::nullopt;
        }
        const Luogo& l = c_.Luoghi[*luogo];
        if (l.FonteNota == kFonteAnpr) {
            v_.Scarta("il codice del luogo continua con un altro nome o in un'altra provincia",
                      righe);
            return std::nullopt;
        }
        if (l.FonteNota == kFonteSoppressi) {
            v_.Scarta("luogo gia' annotato da un'altra soppressione", righe);
            return std::nullopt;
        }
        ++c_.Conteggi.Soppressioni[come];
        return luogo;
    }

    // The period of the municipality with that ISTAT code (current or of an old
    // name) that ended on the day before the event, or on the day itself; failing
    // those, the one whose end is nearest within a year. Failing that too, the last
    // event the list has for a code that ANPR no longer keeps in force is that
    // municipality's end, whatever day ANPR ends it: the places of Pola ceded in 1947
    // end in 1977 there, RIDANNA and three more end in 1928 for a merger of 1929.
    std::optional<std::size_t> PeriodoSoppresso(const Soppressione& s, std::string& come) const {
        const auto it = c_.Anpr.PerIstat.find(s.Istat);
        if (it == c_.Anpr.PerIstat.end())
            return std::nullopt;
        const long long evento = Giorni(s.Data);
        std::optional<std::size_t> migliore, ultimo;
        long long distanzaMigliore = 0;
        bool inVigore = false;
        for (const std::size_t i : it->second) {
            const Periodo& p = c_.Anpr.Periodi[i];
            if (p.Fine == kFineInVigore) {
                inVigore = true;
                continue;
            }
            if (!ultimo || p.Fine > c_.Anpr.Periodi[*ultimo].Fine)
                ultimo = i;
            // The day before ranks first, the day itself second, then by distance.
            const long long scarto = evento - 1 - Giorni(p.Fine);
            const long long distanza = scarto == 0 ? 0 : scarto == -1 ? 1 : 2 + std::llabs(scarto);
            if (!migliore || distanza < distanzaMigliore) {
                migliore = i;
                distanzaMigliore = distanza;
            }
        }
        if (!migliore || distanzaMigliore > 2 + 366) {
            if (!ultimo || inVigore || ultimoEvento_.at(s.Istat) != s.Data)
                return std::nullopt;
            come = "ultimo evento del codice ISTAT";
            return ultimo;
        }
        come = distanzaMigliore == 0   ? "giorno prima"
               : distanzaMigliore == 1 ? "stesso giorno"
                                       : "entro un anno";
        return migliore;
    }

    // The one historical place of that name and province; none when there are two.
    std::optional<std::size_t> StoricoDiNome(const Soppressione& s) const {
        const auto nome = ConvertiNome(s.Nome, "");
        if (!nome)
            return std::nullopt;
        const std::string chiave = ChiaveConfronto(nome->Nome);
        std::optional<std::size_t> trovato;
        for (std::size_t i = 0; i < c_.Luoghi.size(); ++i) {
            const Luogo& l = c_.Luoghi[i];
            if (!l.Storico || l.Record.Provincia != s.Sigla ||
                ChiaveConfronto(l.Record.Nome) != chiave)
                continue;
            if (trovato)
                return std::nullopt;  // two places of that name: which one is unknown
            trovato = i;
        }
        return trovato;
    }

    // A receiving municipality as the place list names it on the day of the event:
    // its ANPR period nearest to that day, within a year; else ISTAT's name.
    std::optional<Destinazione> Ricevente(const RigaCsv& riga, const std::string& data) const {
        if (const Periodo* p = PeriodoRicevente(riga[cRicevente_], Giorni(data)))
            return Destinazione{p->Nome, p->Sigla};
        // ISTAT writes a bilingual name "Italian/German": the Italian part.
        const std::string& istat = riga[cNomeRicevente_];
        const auto nome = ConvertiNome(istat.substr(0, istat.find('/')), "");
        // The places ceded in 1947 went to "Stato estero", which ISTAT gives no
        // province ("-"): it takes the one foreign states have here.
        const bool estero = nome && nome->Nome == "STATO ESTERO" && riga[cSiglaRicevente_] == "-";
        const std::string& sigla = estero ? kSiglaEstero : riga[cSiglaRicevente_];
        if (!nome || !SiglaValida(sigla))
            return std::nullopt;
        return Destinazione{nome->Nome, sigla};
    }

    // The ANPR period of that ISTAT code nearest to the day of the event, within a year.
    const Periodo* PeriodoRicevente(const std::string& istat, long long evento) const {
        const auto it = c_.Anpr.PerIstat.find(istat);
        if (it == c_.Anpr.PerIstat.end())
            return nullptr;
        const Periodo* migliore = nullptr;
        long long distanzaMigliore = 0;
        for (const std::size_t i : it->second) {
            const Periodo& p = c_.Anpr.Periodi[i];
            const long long inizio = Giorni(p.Inizio);
            const long long fine = Giorni(p.Fine);
            const long long distanza = evento < inizio ? inizio - evento
                                       : evento > fine ? evento - fine
                                                       : 0;
            if (migliore == nullptr || distanza < distanzaMigliore) {
                migliore = &p;
                distanzaMigliore = distanza;
            }
        }
        return distanzaMigliore <= 366 ? migliore : nullptr;
    }

    Vaglio v_;
    Cantiere& c_;
    std::map<std::string, std::string> ultimoEvento_;  // ISTAT code -> its latest event
    Accorpamenti accorpamenti_;
    const std::size_t cSigla_, cIstat_, cNome_, cData_;
    const std::size_t cRicevente_, cNomeRicevente_, cSiglaRicevente_;
};

}  // namespace

Accorpamenti AnnotaSoppressioni(const TabellaCsv& soppressi, Cantiere& c) {
    return Soppressioni(soppressi, c).Annota();
}

}  // namespace brevando::costruzione
