// The gaps in the life of a municipality suppressed and later made again (MONSERRATO,
// part of CAGLIARI from 1928 to 1991): what it was part of in between, as ANPR's
// periods or ISTAT's list of suppressions say.
//
// ANPR names no receiving municipality, but the receiver's own rows change on the
// days the place left and came back: one municipality of the same province, in force
// all through the gap, with a row that starts or ends within a day of either end of
// the gap is the one. ISTAT lists the suppression that made the place again: the
// municipality suppressed within a year of the place's return, the place among its
// receivers, is the one it had been part of. Where ANPR finds several and ISTAT
// names some of them, those; where the two disagree, ISTAT's word. A gap in which the
// place's code went on under another name or province needs nothing: that place
// was in force.

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "Tabelle.h"
#include "tools/Date.h"

namespace brevando::costruzione {

namespace {

constexpr long long kSempre = std::numeric_limits<long long>::max() / 2;
constexpr long long kUnAnno = 366;

// A row of the municipalities table as days since 1970-01-01; fine kSempre while in
// force.
struct Estremi {
    long long inizio = 0;
    long long fine = 0;
};

long long GiornoDi(const std::string& iso) {
    return iso == kFineInVigore ? kSempre : Giorni(iso);
}

long long GiornoDi(int32_t giorno) {
    char iso[16];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", giorno / 10000, giorno / 100 % 100,
                  giorno % 100);
    return GiornoDi(std::string(iso));
}

// A suppression of ISTAT's list: the municipality suppressed, the day, and one of the
// municipalities that received it.
struct Soppressa {
    std::string Istat;
    long long Giorno = 0;
};

class Lacune {
public:
    Lacune(const TabellaCsv* soppressi, Cantiere& c) : c_(c) {
        const PeriodiAnpr& anpr = c_.Anpr;
        giorni_.reserve(anpr.Periodi.size());
        for (std::size_t i = 0; i < anpr.Periodi.size(); ++i) {
            const Periodo& p = anpr.Periodi[i];
            giorni_.push_back({GiornoDi(p.Inizio), GiornoDi(p.Fine)});
            perSigla_[p.Sigla].push_back(i);
        }
        if (soppressi != nullptr)
            LeggiSoppressi(*soppressi);
    }

    void Annota() {
        Resoconto& r = c_.Conteggi;
        for (Luogo& l : c_.Luoghi) {
            if (l.Periodi.size() < 2)
                continue;
            ++r.LuoghiConPiuPeriodi;
            for (std::size_t i = 0; i + 1 < l.Periodi.size(); ++i) {
                ++r.Intervalli;
                const long long dopo = GiornoDi(l.Periodi[i].Giorni.Fine) + 1;
                const long long ripresa = GiornoDi(l.Periodi[i + 1].Giorni.Inizio);
                if (InVigore(l.Record.Codice, dopo) || InVigore(l.Record.Codice, ripresa - 1)) {
                    ++r.IntervalliStessoCodice;
                    continue;
                }
                Parte(l, l.Periodi[i], dopo, ripresa);
            }
        }
    }

private:
    // What l was part of from the day dopo to the day before ripresa.
    void Parte(const Luogo& l, PeriodoLuogo& periodo, long long dopo, long long ripresa) {
        const std::vector<std::string> anpr = DaAnpr(l, dopo, ripresa);
        const std::vector<std::string> istat = DaIstat(l, dopo, ripresa);
        std::vector<std::string> codici;
        const char* fonte = nullptr;
        if (anpr.size() == 1) {
            codici = anpr;
            fonte = istat == anpr ? kFonteAnprESoppressi : kFonteAnpr;
        } else if (!istat.empty()) {
            for (const std::string& codice : istat) {
                if (std::find(anpr.begin(), anpr.end(), codice) != anpr.end())
                    codici.push_back(codice);
            }
            fonte = codici.empty() ? kFonteSoppressi : kFonteAnprESoppressi;
            if (codici.empty())
                codici = istat;
        }
        if (codici.empty() || codici.size() > 4)
            return;
        std::vector<Destinazione> dove;
        for (const std::string& codice : codici) {
            const Periodo& p = c_.Anpr.Periodi[RigaPiuVicina(codice, dopo)];
            dove.push_back({p.Nome, p.Sigla});
        }
        TVariazione v;
        std::string* campi[][2] = {{&v.Nome1, &v.Provincia1},
                                   {&v.Nome2, &v.Provincia2},
                                   {&v.Nome3, &v.Provincia3},
                                   {&v.Nome4, &v.Provincia4}};
        for (std::size_t k = 0; k < dove.size(); ++k) {
            *campi[k][0] = dove[k].first;
            *campi[k][1] = dove[k].second;
        }
        periodo.Parte = v;
        periodo.FonteParte = fonte;
        ++c_.Conteggi.IntervalliConParte[fonte];
    }

    // The municipalities of l's province in force all through the gap whose rows
    // change within a day of either end of it.
    std::vector<std::string> DaAnpr(const Luogo& l, long long dopo, long long ripresa) const {
        std::vector<std::string> codici;
        const auto it = perSigla_.find(l.Record.Provincia);
        if (it == perSigla_.end())
            return codici;
        for (const std::size_t i : it->second) {
            const std::string& codice = c_.Anpr.Periodi[i].Codice;
            if (codice == l.Record.Codice || !Copre(i, dopo) ||
                std::find(codici.begin(), codici.end(), codice) != codici.end())
                continue;
            if (InVigore(codice, ripresa - 1) && CambiaIl(codice, dopo) &&
                CambiaIl(codice, ripresa))
                codici.push_back(codice);
        }
        return codici;
    }

    // The municipalities whose suppression, within a year of ripresa, l received.
    std::vector<std::string> DaIstat(const Luogo& l, long long dopo, long long ripresa) const {
        std::vector<std::string> codici;
        const PeriodiAnpr& anpr = c_.Anpr;
        std::vector<std::string> istat;  // l's ISTAT codes, current and of old names
        for (const std::size_t i : anpr.PerCodice.at(l.Record.Codice)) {
            for (const std::string* s :
                 {&anpr.Periodi[i].Istat, &anpr.Periodi[i].IstatDenominazione})
                if (!s->empty() && std::find(istat.begin(), istat.end(), *s) == istat.end())
                    istat.push_back(*s);
        }
        for (const std::string& ricevente : istat) {
            const auto it = soppresse_.find(ricevente);
            if (it == soppresse_.end())
                continue;
            for (const Soppressa& s : it->second) {
                if (std::llabs(s.Giorno - ripresa) > kUnAnno)
                    continue;
                const auto riga = RigaSoppressa(s, dopo);
                if (!riga)
                    continue;
                const std::string& codice = anpr.Periodi[*riga].Codice;
                if (codice != l.Record.Codice &&
                    std::find(codici.begin(), codici.end(), codice) == codici.end())
                    codici.push_back(codice);
            }
        }
        return codici;
    }

    // The row of the suppressed municipality in force on the day dopo, else the one
    // that ended nearest to the suppression, within a year.
    std::optional<std::size_t> RigaSoppressa(const Soppressa& s, long long dopo) const {
        const auto it = c_.Anpr.PerIstat.find(s.Istat);
        if (it == c_.Anpr.PerIstat.end())
            return std::nullopt;
        std::optional<std::size_t> migliore;
        long long distanza = 0;
        for (const std::size_t i : it->second) {
            if (Copre(i, dopo))
                return i;
            const long long d = std::llabs(giorni_[i].fine - s.Giorno);
            if (!migliore || d < distanza) {
                migliore = i;
                distanza = d;
            }
        }
        if (!migliore || distanza > kUnAnno)
            return std::nullopt;
        return migliore;
    }

    void LeggiSoppressi(const TabellaCsv& t) {
        const std::size_t cIstat = t.Colonna("Codice Comune");
        const std::size_t cData = t.Colonna("Data evento");
        const std::size_t cRicevente = t.Colonna("Codice del Comune associato alla variazione");
        const std::size_t colonne = std::max({cIstat, cData, cRicevente}) + 1;
        for (const RigaCsv& riga : t.Righe()) {
            // The unit of the suppressions counts the rows it leaves out.
            if (riga.size() < colonne)
                continue;
            const std::string data = DataIso(riga[cData]);
            if (data.empty() || riga[cRicevente].empty())
                continue;
            soppresse_[riga[cRicevente]].push_back({riga[cIstat], Giorni(data)});
        }
    }

    bool Copre(std::size_t riga, long long giorno) const {
        return giorni_[riga].inizio <= giorno && giorno <= giorni_[riga].fine;
    }

    // Some row of the code holds the day.
    bool InVigore(const std::string& codice, long long giorno) const {
        const auto it = c_.Anpr.PerCodice.find(codice);
        if (it == c_.Anpr.PerCodice.end())
            return false;
        return std::any_of(it->second.begin(), it->second.end(),
                           [&](std::size_t i) { return Copre(i, giorno); });
    }

    // A row of the code starts within a day of giorno, or ends within a day of the
    // day before.
    bool CambiaIl(const std::string& codice, long long giorno) const {
        for (const std::size_t i : c_.Anpr.PerCodice.at(codice)) {
            const Estremi& g = giorni_[i];
            if (std::llabs(g.inizio - giorno) <= 1 ||
                (g.fine != kSempre && std::llabs(g.fine + 1 - giorno) <= 1))
                return true;
        }
        return false;
    }

    // The row of the code that holds the day, else the one nearest to it: its name and
    // province then.
    std::size_t RigaPiuVicina(const std::string& codice, long long giorno) const {
        std::size_t migliore = 0;
        long long distanza = -1;
        for (const std::size_t i : c_.Anpr.PerCodice.at(codice)) {
            const Estremi& g = giorni_[i];
            const long long d = giorno < g.inizio ? g.inizio - giorno
                                : giorno > g.fine ? giorno - g.fine
                                                  : 0;
            if (distanza < 0 || d < distanza) {
                migliore = i;
                distanza = d;
            }
        }
        return migliore;
    }

    Cantiere& c_;
    std::vector<Estremi> giorni_;                               // by row
    std::map<std::string, std::vector<std::size_t>> perSigla_;  // province -> rows
    std::map<std::string, std::vector<Soppressa>> soppresse_;   // receiver's ISTAT code
};

}  // namespace

void AnnotaLacune(const TabellaCsv* soppressi, Cantiere& c) {
    Lacune(soppressi, c).Annota();
}

}  // namespace brevando::costruzione
