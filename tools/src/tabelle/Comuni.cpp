// comuni-anpr.csv, ANPR's archive of the municipalities: one row for each period of a
// municipality, one place for each (name, province, code), and the notes "O", "C"
// and "A" that the periods give of a place that ended.

#include <algorithm>

#include "../Vaglio.h"
#include "Tabelle.h"
#include "tools/Date.h"

namespace brevando::costruzione {

namespace {

// The name in a second language, or empty. Some rows repeat the Italian name in
// the transliterated column alone: that is no second name.
std::string AltroNome(const std::string& altro, const std::string& altroTras,
                      const std::string& italiano, Cantiere& c) {
    const std::string& scritto = altro.empty() ? altroTras : altro;
    if (scritto.empty())
        return {};
    const auto a = ConvertiNome(NomeInSecondaLingua(scritto), NomeInSecondaLingua(altroTras));
    if (!a || a->Nome == italiano)
        return {};
    c.Conta(*a);
    return a->Nome;
}

// The first period of the same code that starts after fine, or none.
const Periodo* Seguito(const PeriodiAnpr& anpr, const std::string& codice,
                       const std::string& fine) {
    const Periodo* seguito = nullptr;
    for (std::size_t i : anpr.PerCodice.at(codice)) {
        const Periodo& p = anpr.Periodi[i];
        if (p.Inizio > fine && (seguito == nullptr || p.Inizio < seguito->Inizio))
            seguito = &p;
    }
    return seguito;
}

// A merger into a new municipality: the one code of that province that first appears
// on giorno; none when there are none or several.
const Periodo* NuovoComune(const PeriodiAnpr& anpr, const std::string& sigla,
                           const std::string& giorno) {
    const Periodo* nuovo = nullptr;
    int trovati = 0;
    const auto it = anpr.CodiciDalGiorno.find(giorno);
    if (it == anpr.CodiciDalGiorno.end())
        return nullptr;
    for (const std::string& codice : it->second) {
        for (std::size_t i : anpr.PerCodice.at(codice)) {
            const Periodo& p = anpr.Periodi[i];
            if (p.Inizio == giorno && p.Sigla == sigla) {
                nuovo = &p;
                ++trovati;
                break;
            }
        }
    }
    return trovati == 1 ? nuovo : nullptr;
}

// Finds what became of a place whose last period ended on `fine` from the
// municipalities table alone; leaves it without a note when it does not say.
// The list of suppressions may replace a note of kind "A" later.
void NotaDiCessazione(Luogo& l, const std::string& fine, Cantiere& c) {
    const Periodo* seguito = Seguito(c.Anpr, l.Record.Codice, fine);
    const std::string giornoDopo = GiornoDopo(fine);
    if (seguito != nullptr) {
        std::string tipo;
        if (seguito->Nome != l.Record.Nome) {
            tipo = "O";
        } else if (seguito->Sigla != l.Record.Provincia) {
            tipo = "C";
        }
        if (!tipo.empty()) {
            Annota(l, tipo, {{seguito->Nome, seguito->Sigla}}, kFonteAnpr);
            if (seguito->Inizio != giornoDopo)
                ++c.Conteggi.NoteDopoIntervallo;
        }
        return;
    }
    if (const Periodo* nuovo = NuovoComune(c.Anpr, l.Record.Provincia, giornoDopo))
        Annota(l, "A", {{nuovo->Nome, nuovo->Sigla}}, kFonteRegola);
}

// The periods of each code and ISTAT code, and the codes by the day they first appear.
void IndicizzaPeriodi(PeriodiAnpr& anpr) {
    for (std::size_t i = 0; i < anpr.Periodi.size(); ++i) {
        const Periodo& p = anpr.Periodi[i];
        anpr.PerCodice[p.Codice].push_back(i);
        anpr.PerIstat[p.Istat].push_back(i);
        if (!p.IstatDenominazione.empty() && p.IstatDenominazione != p.Istat)
            anpr.PerIstat[p.IstatDenominazione].push_back(i);
    }
    for (const auto& [codice, indici] : anpr.PerCodice) {
        std::string primo = anpr.Periodi[indici.front()].Inizio;
        for (std::size_t i : indici) primo = std::min(primo, anpr.Periodi[i].Inizio);
        anpr.CodiciDalGiorno[primo].push_back(codice);
    }
}

// The rows of one place as its periods: in order, those that touch or overlap
// joined into one.
std::vector<TPeriodo> PeriodiContigui(const PeriodiAnpr& anpr, std::vector<std::size_t> indici) {
    std::sort(indici.begin(), indici.end(), [&](std::size_t a, std::size_t b) {
        return anpr.Periodi[a].Inizio < anpr.Periodi[b].Inizio;
    });
    std::vector<TPeriodo> periodi;
    std::string fine;  // of the last period gathered
    for (const std::size_t i : indici) {
        const Periodo& p = anpr.Periodi[i];
        if (!periodi.empty() && (fine == kFineInVigore || p.Inizio <= GiornoDopo(fine))) {
            fine = std::max(fine, p.Fine);
            periodi.back().Fine = DataNumerica(fine);
            continue;
        }
        periodi.push_back({DataNumerica(p.Inizio), DataNumerica(p.Fine)});
        fine = p.Fine;
    }
    return periodi;
}

// The row of one place that ends last.
std::size_t UltimoPeriodo(const PeriodiAnpr& anpr, const std::vector<std::size_t>& indici) {
    return *std::max_element(indici.begin(), indici.end(), [&](std::size_t a, std::size_t b) {
        return anpr.Periodi[a].Fine < anpr.Periodi[b].Fine;
    });
}

}  // namespace

void LeggiComuni(const TabellaCsv& comuni, Cantiere& c) {
    Vaglio v(comuni, c.Conteggi);
    const std::size_t cInizio = v.Colonna("DATAISTITUZIONE");
    const std::size_t cFine = v.Colonna("DATACESSAZIONE");
    const std::size_t cIstat = v.Colonna("CODISTAT");
    const std::size_t cCodice = v.Colonna("CODCATASTALE");
    const std::size_t cNome = v.Colonna("DENOMINAZIONE_IT");
    const std::size_t cTras = v.Colonna("DENOMTRASLITTERATA");
    const std::size_t cAltro = v.Colonna("ALTRADENOMINAZIONE");
    const std::size_t cAltroTras = v.Colonna("ALTRADENOMTRASLITTERATA");
    const std::size_t cSigla = v.Colonna("SIGLAPROVINCIA");
    const std::size_t cDenom = v.Colonna("COD_DENOM");
    for (const RigaCsv& riga : comuni.Righe()) {
        if (!v.Completa(riga) || !v.Codice(riga[cCodice]) || !v.Sigla(riga[cSigla]) ||
            !v.Se(DataValida(riga[cInizio]) && DataValida(riga[cFine]),
                  "data di istituzione o di cessazione non valida"))
            continue;
        const auto nome = v.Nome(riga[cNome], riga[cTras]);
        if (!nome)
            continue;
        c.Conta(*nome);
        c.Anpr.Periodi.push_back(
            {riga[cInizio], riga[cFine], riga[cCodice], nome->Nome, riga[cSigla],
             AltroNome(riga[cAltro], riga[cAltroTras], nome->Nome, c), riga[cIstat], riga[cDenom]});
    }
}

void AggiungiComuni(Cantiere& c) {
    PeriodiAnpr& anpr = c.Anpr;
    IndicizzaPeriodi(anpr);
    std::map<Terna, std::vector<std::size_t>> terne;  // the periods of each place
    for (std::size_t i = 0; i < anpr.Periodi.size(); ++i) {
        const Periodo& p = anpr.Periodi[i];
        terne[{p.Nome, p.Sigla, p.Codice}].push_back(i);
    }
    anpr.LuogoDelPeriodo.resize(anpr.Periodi.size());
    for (const auto& [terna, indici] : terne) {
        Luogo l = NuovoLuogo(terna);
        l.DaComuni = true;
        for (std::size_t i : indici) anpr.LuogoDelPeriodo[i] = c.Luoghi.size();
        const std::vector<TPeriodo> periodi = PeriodiContigui(anpr, indici);
        const std::string fine = anpr.Periodi[UltimoPeriodo(anpr, indici)].Fine;
        l.InVigore = fine == kFineInVigore;
        l.Fine = fine;
        l.Validita = {periodi.front().Inizio, periodi.back().Fine};
        if (periodi.size() > 1) {
            for (const TPeriodo& p : periodi) l.Periodi.push_back({p, std::nullopt});
        }
        if (!l.InVigore)
            NotaDiCessazione(l, fine, c);
        c.Luoghi.push_back(std::move(l));
        ++c.Conteggi.Comuni;
    }
}

}  // namespace brevando::costruzione
