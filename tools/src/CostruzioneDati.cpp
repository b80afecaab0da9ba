#include "tools/CostruzioneDati.h"

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "places/ScritturaDati.h"
#include "places/Windows1252.h"

namespace {

constexpr const char* kInVigore = "9999-12-31";
constexpr std::size_t kLunghezzaNome = 35;
constexpr std::size_t kLunghezzaProvincia = 20;
constexpr std::size_t kLunghezzaChiaveCodice = 3;

bool CodiceValido(const std::string& c) {
    return c.size() == 4 && c[0] >= 'A' && c[0] <= 'Z' &&
           std::all_of(c.begin() + 1, c.end(), [](char d) { return d >= '0' && d <= '9'; });
}

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
long long GiorniDa(int a, int m, int g) {
    a -= m <= 2 ? 1 : 0;
    const long long era = (a >= 0 ? a : a - 399) / 400;
    const long long anno = a - era * 400;
    const long long giornoAnno = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + g - 1;
    const long long giornoEra = anno * 365 + anno / 4 - anno / 100 + giornoAnno;
    return era * 146097 + giornoEra - 719468;
}

std::tuple<int, int, int> DataDa(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long giornoEra = z - era * 146097;
    const long long anno =
        (giornoEra - giornoEra / 1460 + giornoEra / 36524 - giornoEra / 146096) / 365;
    const long long giornoAnno = giornoEra - (365 * anno + anno / 4 - anno / 100);
    const long long mp = (5 * giornoAnno + 2) / 153;
    const int g = static_cast<int>(giornoAnno - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(anno + era * 400 + (m <= 2 ? 1 : 0)), m, g};
}

bool DataValida(const std::string& d) {
    if (d.size() != 10 || d[4] != '-' || d[7] != '-')
        return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (d[i] < '0' || d[i] > '9')
            return false;
    }
    const int m = std::stoi(d.substr(5, 2));
    const int g = std::stoi(d.substr(8, 2));
    return m >= 1 && m <= 12 && g >= 1 && g <= 31;
}

// A name as the data files hold it: Windows-1252 capitals, at most 35 characters.
// The transliterated form serves when a letter has no Windows-1252 form.
struct NomeConvertito {
    std::string Nome;
    bool Traslitterato = false;
    bool Troncato = false;
};

std::optional<NomeConvertito> ConvertiNome(const std::string& nome,
                                           const std::string& traslitterato) {
    NomeConvertito r;
    auto w = Windows1252DaUtf8(nome);
    if (!w && !traslitterato.empty()) {
        w = Windows1252DaUtf8(traslitterato);
        r.Traslitterato = w.has_value();
    }
    if (!w || w->empty())
        return std::nullopt;
    r.Nome = MaiuscoleWindows1252(std::move(*w));
    if (r.Nome.size() > kLunghezzaNome) {
        r.Nome.resize(kLunghezzaNome);
        r.Troncato = true;
        // A cut that falls after a word leaves a blank at the end, which the
        // picker would show and the notes would print before " (".
        while (!r.Nome.empty() && r.Nome.back() == ' ') r.Nome.pop_back();
    }
    return r;
}

// The bilingual municipalities of the Slovene minority give their second name as
// "COMUNE DI <Italian name>-OBCINA <Slovene name>" ("Obcina" is "municipality"),
// which cut to 35 characters keeps only the Italian part. The Slovene name proper
// is what follows "OBCINA", the form the table gives for the other Slovene names
// (DOBERDOB, REPENTABOR, ZGONIK).
std::string NomeInSecondaLingua(const std::string& altro) {
    std::string maiuscolo = altro;
    for (char& c : maiuscolo) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    if (maiuscolo.rfind("COMUNE DI ", 0) != 0)
        return altro;
    // "OBCINA" as the table writes it, or with the Slovene C with caron (UTF-8).
    for (const std::string obcina : {"-OBCINA ", "-OB\xC4\x8CINA ", "-OB\xC4\x8DINA "}) {
        const std::size_t p = maiuscolo.find(obcina);
        if (p != std::string::npos && p + obcina.size() < altro.size())
            return altro.substr(p + obcina.size());
    }
    return altro;
}

// One row of the municipalities table, converted.
struct Periodo {
    std::string Inizio, Fine, Codice, Nome, Sigla, AltroNome;
};

using Terna = std::tuple<std::string, std::string, std::string>;  // name, province, code

struct Luogo {
    TLocalita Record;
    bool InVigore = false;
    std::string Fine;  // last day of validity (YYYY-MM-DD), empty when not known
    bool AltraLingua = false;
    std::optional<TVariazione> Nota;
};

class Costruttore {
public:
    Costruttore(const TabellaCsv& comuni, const TabellaCsv& stati, const TabellaCsv& province)
        : comuni_(comuni), stati_(stati), province_(province) {}

    // Among the places of one code, a check shows the first: the place in force, or
    // else the one that ended last, which is where the code's history stops.
    static bool PrimaPerCodice(const Luogo& a, const Luogo& b) {
        if (a.InVigore != b.InVigore)
            return a.InVigore;
        return a.Fine > b.Fine;
    }

    const Luogo& Di(int numero) const { return luoghi_[static_cast<std::size_t>(numero - 1)]; }

    DatiLuoghi Costruisci() {
        DatiLuoghi d;
        d.Province = LeggiProvince();
        LeggiComuni();
        AggiungiComuni();
        AggiungiAltraLingua();
        AggiungiStati();
        Ordina();
        for (const Luogo& l : luoghi_) {
            d.Luoghi.push_back(l.Record);
            if (l.Nota)
                d.Variazioni.push_back(*l.Nota);
        }
        d.Indice = CostruisciIndiceLocalita(d.Luoghi);
        d.Codici = CostruisciCodici(
            d.Luoghi, [&](int a, int b) { return PrimaPerCodice(Di(a), Di(b)); },
            [&](int n) { return Di(n).AltraLingua; });
        d.IndiceCodici = CostruisciIndiceCodici(d.Codici, kLunghezzaChiaveCodice);
        Limite("nurvex.loc", d.Luoghi.size());
        Limite("nurvex.vec", d.Variazioni.size());
        Limite("nurvex.cod", d.Codici.size());
        r_.Gruppi = d.Indice.size();
        r_.Province = d.Province.size();
        r_.Codici = d.Codici.size();
        r_.ChiaviCodici = d.IndiceCodici.size();
        d.Conteggi = r_;
        return d;
    }

private:
    static void Limite(const std::string& file, std::size_t record) {
        if (record > kMassimoRecord) {
            throw std::runtime_error(file + ": " + std::to_string(record) +
                                     " record, oltre il massimo di " +
                                     std::to_string(kMassimoRecord) +
                                     " che i numeri di record a 16 bit possono indicare");
        }
    }

    void Scarta(const TabellaCsv& t, const std::string& motivo) {
        ++r_.Scartate[t.Nome() + ": " + motivo];
    }

    std::vector<TProvincia> LeggiProvince() {
        const std::size_t cSigla = province_.Colonna("SIGLA");
        const std::size_t cNome = province_.Colonna("DENOMINAZIONE");
        const std::size_t cBreve = province_.Colonna("DENOMINAZIONE_BREVE");
        const std::size_t servono = std::max({cSigla, cNome, cBreve}) + 1;
        std::vector<TProvincia> out;
        for (const RigaCsv& riga : province_.Righe()) {
            if (riga.size() < servono) {
                Scarta(province_, "riga con meno colonne dell'intestazione");
                continue;
            }
            const std::string& sigla = riga[cSigla];
            if (sigla.empty() || sigla.size() > 2) {
                Scarta(province_, "sigla vuota o piu' lunga di due caratteri");
                continue;
            }
            const std::string& nome = riga[cBreve].empty() ? riga[cNome] : riga[cBreve];
            auto w = Windows1252DaUtf8(nome);
            if (!w)
                throw std::runtime_error(province_.Nome() + ": nome non in Windows-1252: " + nome);
            std::string maiuscolo = MaiuscoleWindows1252(std::move(*w));
            if (maiuscolo.size() > kLunghezzaProvincia) {
                throw std::runtime_error(province_.Nome() + ": il nome della provincia " + sigla +
                                         " supera i 20 caratteri e manca un nome breve: " + nome);
            }
            out.push_back({sigla, std::move(maiuscolo)});
        }
        return out;
    }

    void LeggiComuni() {
        const std::size_t cInizio = comuni_.Colonna("DATAISTITUZIONE");
        const std::size_t cFine = comuni_.Colonna("DATACESSAZIONE");
        const std::size_t cCodice = comuni_.Colonna("CODCATASTALE");
        const std::size_t cNome = comuni_.Colonna("DENOMINAZIONE_IT");
        const std::size_t cTras = comuni_.Colonna("DENOMTRASLITTERATA");
        const std::size_t cAltro = comuni_.Colonna("ALTRADENOMINAZIONE");
        const std::size_t cAltroTras = comuni_.Colonna("ALTRADENOMTRASLITTERATA");
        const std::size_t cSigla = comuni_.Colonna("SIGLAPROVINCIA");
        const std::size_t servono =
            std::max({cInizio, cFine, cCodice, cNome, cTras, cAltro, cAltroTras, cSigla}) + 1;

        for (const RigaCsv& riga : comuni_.Righe()) {
            if (riga.size() < servono) {
                Scarta(comuni_, "riga con meno colonne dell'intestazione");
                continue;
            }
            if (!CodiceValido(riga[cCodice])) {
                Scarta(comuni_, "codice non formato da una lettera e tre cifre");
                continue;
            }
            if (riga[cSigla].empty() || riga[cSigla].size() > 2) {
                Scarta(comuni_, "sigla di provincia vuota o piu' lunga di due caratteri");
                continue;
            }
            if (!DataValida(riga[cInizio]) || !DataValida(riga[cFine])) {
                Scarta(comuni_, "data di istituzione o di cessazione non valida");
                continue;
            }
            const auto nome = ConvertiNome(riga[cNome], riga[cTras]);
            if (!nome) {
                Scarta(comuni_, "nome vuoto o senza forma in Windows-1252");
                continue;
            }
            Conta(*nome);
            std::string altro;
            if (!riga[cAltro].empty()) {
                if (const auto a = ConvertiNome(NomeInSecondaLingua(riga[cAltro]),
                                                NomeInSecondaLingua(riga[cAltroTras]))) {
                    Conta(*a);
                    if (a->Nome != nome->Nome)
                        altro = a->Nome;
                }
            }
            periodi_.push_back({riga[cInizio], riga[cFine], riga[cCodice], nome->Nome, riga[cSigla],
                                std::move(altro)});
        }
    }

    void Conta(const NomeConvertito& n) {
        r_.NomiTroncati += n.Troncato ? 1 : 0;
        r_.NomiTraslitterati += n.Traslitterato ? 1 : 0;
    }

    void AggiungiComuni() {
        // The periods of each (name, province, code), of each code, and the codes
        // by the day they first appear.
        std::map<Terna, std::vector<std::size_t>> terne;
        std::map<std::string, std::vector<std::size_t>> perCodice;
        for (std::size_t i = 0; i < periodi_.size(); ++i) {
            const Periodo& p = periodi_[i];
            terne[{p.Nome, p.Sigla, p.Codice}].push_back(i);
            perCodice[p.Codice].push_back(i);
        }
        std::map<std::string, std::vector<std::string>> codiciDalGiorno;
        for (const auto& [codice, indici] : perCodice) {
            std::string primo = periodi_[indici.front()].Inizio;
            for (std::size_t i : indici) primo = std::min(primo, periodi_[i].Inizio);
            codiciDalGiorno[primo].push_back(codice);
        }

        for (const auto& [terna, indici] : terne) {
            Luogo l;
            l.Record.Nome = std::get<0>(terna);
            l.Record.Provincia = std::get<1>(terna);
            l.Record.Codice = std::get<2>(terna);
            std::string fine;
            for (std::size_t i : indici) fine = std::max(fine, periodi_[i].Fine);
            l.InVigore = fine == kInVigore;
            l.Fine = fine;
            if (!l.InVigore)
                NotaDiCessazione(l, fine, perCodice, codiciDalGiorno);
            luoghi_.push_back(std::move(l));
            ++r_.Comuni;
        }
    }

    // Finds what became of a place whose last period ended on `fine`; leaves it
    // without a note when the tables do not say.
    void NotaDiCessazione(Luogo& l, const std::string& fine,
                          const std::map<std::string, std::vector<std::size_t>>& perCodice,
                          const std::map<std::string, std::vector<std::string>>& codiciDalGiorno) {
        // The same code going on: the first period that starts after the end.
        const Periodo* seguito = nullptr;
        for (std::size_t i : perCodice.at(l.Record.Codice)) {
            const Periodo& p = periodi_[i];
            if (p.Inizio > fine && (seguito == nullptr || p.Inizio < seguito->Inizio))
                seguito = &p;
        }
        const std::string giornoDopo = GiornoDopo(fine);
        if (seguito != nullptr) {
            std::string tipo;
            if (seguito->Nome != l.Record.Nome) {
                tipo = "O";
            } else if (seguito->Sigla != l.Record.Provincia) {
                tipo = "C";
            }
            if (!tipo.empty()) {
                Annota(l, tipo, seguito->Nome, seguito->Sigla);
                if (seguito->Inizio != giornoDopo)
                    ++r_.NoteDopoIntervallo;
                return;
            }
        }
        // A merger into a new municipality: exactly one code of the same province
        // that first appears on the next day.
        const Periodo* nuovo = nullptr;
        int trovati = 0;
        const auto it = codiciDalGiorno.find(giornoDopo);
        if (seguito == nullptr && it != codiciDalGiorno.end()) {
            for (const std::string& codice : it->second) {
                for (std::size_t i : perCodice.at(codice)) {
                    const Periodo& p = periodi_[i];
                    if (p.Inizio == giornoDopo && p.Sigla == l.Record.Provincia) {
                        nuovo = &p;
                        ++trovati;
                        break;
                    }
                }
            }
        }
        if (trovati == 1) {
            Annota(l, "A", nuovo->Nome, nuovo->Sigla);
        } else {
            ++r_.CessatiSenzaNota;
        }
    }

    void Annota(Luogo& l, const std::string& tipo, const std::string& nome,
                const std::string& sigla) {
        l.Record.Variazione = tipo;
        TVariazione v;
        v.Nome1 = nome;
        v.Provincia1 = sigla;
        l.Nota = v;
        ++r_.Note[tipo];
    }

    void AggiungiAltraLingua() {
        std::set<Terna> italiane;
        for (const Luogo& l : luoghi_) {
            italiane.insert({l.Record.Nome, l.Record.Provincia, l.Record.Codice});
        }
        // Each second-language name points to the Italian name of its latest period.
        std::map<Terna, const Periodo*> altre;
        for (const Periodo& p : periodi_) {
            if (p.AltroNome.empty())
                continue;
            const Terna t{p.AltroNome, p.Sigla, p.Codice};
            if (italiane.count(t) != 0)
                continue;
            auto [it, nuova] = altre.try_emplace(t, &p);
            if (!nuova && p.Inizio > it->second->Inizio)
                it->second = &p;
        }
        for (const auto& [terna, italiano] : altre) {
            Luogo l;
            l.Record.Nome = std::get<0>(terna);
            l.Record.Provincia = std::get<1>(terna);
            l.Record.Codice = std::get<2>(terna);
            l.AltraLingua = true;
            Annota(l, "V", italiano->Nome, italiano->Sigla);
            luoghi_.push_back(std::move(l));
            ++r_.AltraLingua;
        }
    }

    void AggiungiStati() {
        const std::size_t cNome = stati_.Colonna("DENOMINAZIONE");
        const std::size_t cCodice = stati_.Colonna("CODAT");
        const std::size_t cFine = stati_.Colonna("DATAFINEVALIDITA");
        const std::size_t servono = std::max({cNome, cCodice, cFine}) + 1;
        std::map<Terna, bool> stati;  // -> in force
        for (const RigaCsv& riga : stati_.Righe()) {
            if (riga.size() < servono) {
                Scarta(stati_, "riga con meno colonne dell'intestazione");
                continue;
            }
            if (riga[cCodice].empty()) {
                Scarta(stati_, "stato senza codice");
                continue;
            }
            if (!CodiceValido(riga[cCodice])) {
                Scarta(stati_, "codice non formato da una lettera e tre cifre");
                continue;
            }
            const auto nome = ConvertiNome(riga[cNome], "");
            if (!nome) {
                Scarta(stati_, "nome vuoto o senza forma in Windows-1252");
                continue;
            }
            Conta(*nome);
            stati[{nome->Nome, "EE", riga[cCodice]}] |= riga[cFine] == "31/12/9999";
        }
        for (const auto& [terna, inVigore] : stati) {
            Luogo l;
            l.Record.Nome = std::get<0>(terna);
            l.Record.Provincia = std::get<1>(terna);
            l.Record.Codice = std::get<2>(terna);
            l.InVigore = inVigore;
            luoghi_.push_back(std::move(l));
            ++r_.Stati;
        }
    }

    // Name byte by byte, then province, then code; change records follow the
    // order of their places.
    void Ordina() {
        std::sort(luoghi_.begin(), luoghi_.end(), [](const Luogo& a, const Luogo& b) {
            return std::tie(a.Record.Nome, a.Record.Provincia, a.Record.Codice) <
                   std::tie(b.Record.Nome, b.Record.Provincia, b.Record.Codice);
        });
        int16_t nota = 0;
        for (Luogo& l : luoghi_) {
            if (l.Nota && nota < INT16_MAX)
                l.Record.NumVariazione = ++nota;
        }
    }

    const TabellaCsv& comuni_;
    const TabellaCsv& stati_;
    const TabellaCsv& province_;
    std::vector<Periodo> periodi_;
    std::vector<Luogo> luoghi_;
    Resoconto r_;
};

}  // namespace

std::string MaiuscoleWindows1252(std::string testo) {
    for (char& c : testo) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) {
            c = static_cast<char>(u - 0x20);
        } else if (u == 0x9A || u == 0x9C || u == 0x9E) {  // š œ ž
            c = static_cast<char>(u - 0x10);
        } else if (u == 0xFF) {  // ÿ
            c = static_cast<char>(0x9F);
        }
    }
    return testo;
}

std::string GiornoDopo(const std::string& data) {
    if (!DataValida(data))
        return {};
    const auto [a, m, g] =
        DataDa(GiorniDa(std::stoi(data.substr(0, 4)), std::stoi(data.substr(5, 2)),
                        std::stoi(data.substr(8, 2))) +
               1);
    char testo[16];
    std::snprintf(testo, sizeof testo, "%04d-%02d-%02d", a, m, g);
    return testo;
}

DatiLuoghi CostruisciDati(const TabellaCsv& comuni, const TabellaCsv& stati,
                          const TabellaCsv& province) {
    return Costruttore(comuni, stati, province).Costruisci();
}

void ScriviDati(const std::filesystem::path& cartella, const DatiLuoghi& d) {
    ScriviLocalita(cartella / "nurvex.loc", d.Luoghi);
    ScriviIndiceLocalita(cartella / "nurvex.lox", d.Indice);
    ScriviVariazioni(cartella / "nurvex.vec", d.Variazioni);
    ScriviProvince(cartella / "nurvex.pv", d.Province);
    ScriviCodici(cartella / "nurvex.cod", d.Codici);
    ScriviIndiceCodici(cartella / "nurvex.cox", d.IndiceCodici);
}

std::string TestoResoconto(const Resoconto& r) {
    std::ostringstream s;
    std::size_t note = 0;
    for (const auto& [tipo, n] : r.Note) note += n;
    s << "Luoghi: " << r.Comuni + r.Stati + r.AltraLingua << " (comuni " << r.Comuni
      << ", stati esteri " << r.Stati << ", nomi in seconda lingua " << r.AltraLingua << ")\n"
      << "Gruppi dell'indice: " << r.Gruppi << "\n"
      << "Note di variazione: " << note;
    for (const auto& [tipo, n] : r.Note) s << ", " << tipo << " " << n;
    s << "\n"
      << "  O e C con un intervallo prima del periodo seguente: " << r.NoteDopoIntervallo << "\n"
      << "Luoghi cessati senza nota: " << r.CessatiSenzaNota << "\n"
      << "Province: " << r.Province << "\n"
      << "Codici: " << r.Codici << " record, " << r.ChiaviCodici << " chiavi d'indice\n"
      << "Righe con un nome troncato a 35 caratteri: " << r.NomiTroncati
      << ", con un nome traslitterato: " << r.NomiTraslitterati << "\n"
      << "Righe scartate:";
    if (r.Scartate.empty())
        s << " nessuna";
    s << "\n";
    for (const auto& [motivo, n] : r.Scartate) s << "  " << motivo << ": " << n << "\n";
    return s.str();
}
