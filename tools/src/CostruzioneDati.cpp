#include "tools/CostruzioneDati.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "places/ScritturaDati.h"
#include "places/Windows1252.h"

namespace {

constexpr const char* kInVigore = "9999-12-31";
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

// A date of the ISTAT and ANPR tables written DD/MM/YYYY, as YYYY-MM-DD; empty when
// malformed.
std::string DataIso(const std::string& gmA) {
    if (gmA.size() != 10 || gmA[2] != '/' || gmA[5] != '/')
        return {};
    const std::string iso = gmA.substr(6, 4) + "-" + gmA.substr(3, 2) + "-" + gmA.substr(0, 2);
    return DataValida(iso) ? iso : std::string{};
}

long long Giorni(const std::string& iso) {
    return GiorniDa(std::stoi(iso.substr(0, 4)), std::stoi(iso.substr(5, 2)),
                    std::stoi(iso.substr(8, 2)));
}

// YYYY-MM-DD as the number YYYYMMDD of nurvex.per; 0 when unknown.
int32_t DataNumerica(const std::string& iso) {
    if (!DataValida(iso))
        return 0;
    return std::stoi(iso.substr(0, 4)) * 10000 + std::stoi(iso.substr(5, 2)) * 100 +
           std::stoi(iso.substr(8, 2));
}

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

// Names that people use for a state in force, which no table gives: typed into the
// picker, RUSSIA would otherwise offer the municipality of RUSSI.
struct NomiUsualiStato {
    const char* Codice;
    std::vector<const char*> Nomi;
};

const std::vector<NomiUsualiStato>& NomiUsualiStati() {
    static const std::vector<NomiUsualiStato> nomi = {
        {"Z106", {"CITTA' DEL VATICANO", "VATICANO"}},
        {"Z114", {"GRAN BRETAGNA", "INGHILTERRA"}},
        {"Z126", {"OLANDA"}},
        {"Z140", {"MOLDAVIA"}},
        {"Z154", {"RUSSIA"}},
        {"Z156", {"CECHIA"}},
        {"Z404", {"USA"}},
    };
    return nomi;
}

// A name of the data files reduced to its letters and digits, accents dropped, so
// that "TORTOLI'" and ISTAT's Tortoli with a grave accent compare equal. With
// separatori, blanks and hyphens are kept: they change where a name falls in the
// picker's list, so COSTARICA is not found by typing COSTA RICA.
std::string ChiaveConfronto(const std::string& nome, bool separatori = false) {
    static const std::string base =  // 0xC0..0xDF
        "AAAAAAACEEEEIIIIDNOOOOO*OUUUUY**";
    std::string chiave;
    for (const char c : nome) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
            (separatori && (c == ' ' || c == '-'))) {
            chiave += c;
        } else if (u >= 0xC0 && u <= 0xDF && base[u - 0xC0] != '*') {
            chiave += base[u - 0xC0];
        }
    }
    return chiave;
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
    if (r.Nome.size() > TLocalita::LunghezzaNome) {
        r.Nome.resize(TLocalita::LunghezzaNome);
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

// The alternatives of a name of ISTAT's list of states, "Myanmar/Birmania" or
// "Isole Cook (NZ)": split at the slashes, the qualifier in brackets and the blanks
// at the ends dropped.
std::vector<std::string> NomiAlternativi(const std::string& nome) {
    std::vector<std::string> alternative;
    std::size_t inizio = 0;
    while (inizio <= nome.size()) {
        const std::size_t barra = std::min(nome.find('/', inizio), nome.size());
        std::string parte = nome.substr(inizio, barra - inizio);
        parte.erase(std::min(parte.find('('), parte.size()));
        const std::size_t primo = parte.find_first_not_of(' ');
        if (primo != std::string::npos)
            alternative.push_back(parte.substr(primo, parte.find_last_not_of(' ') - primo + 1));
        inizio = barra + 1;
    }
    return alternative;
}

// One row of the municipalities table, converted.
struct Periodo {
    std::string Inizio, Fine, Codice, Nome, Sigla, AltroNome, Istat, IstatDenominazione;
};

using Terna = std::tuple<std::string, std::string, std::string>;  // name, province, code

// Where a note comes from, for the report.
constexpr const char* kFonteAnpr = "periodi ANPR";
constexpr const char* kFonteRegola = "nuovo comune del giorno dopo";
constexpr const char* kFonteSoppressi = "comuni-soppressi-istat.csv";
constexpr const char* kFonteSecondaLingua = "seconda lingua";
constexpr const char* kFonteAltroNome = "altro nome di uno stato cessato";
constexpr const char* kFonteNomeIstat = "nome ISTAT di uno stato";
constexpr const char* kFonteNomeUsuale = "nome usuale di uno stato";

// The province of every foreign state in the data files.
const std::string kSiglaEstero = "EE";

struct Luogo {
    TLocalita Record;
    bool InVigore = false;
    std::string Fine;          // last day of validity (YYYY-MM-DD), empty when not known
    bool AltraLingua = false;  // leads to another place and stays out of the code file
    bool DaComuni = false;
    bool Storico = false;
    bool NomeTroncato = false;  // the table's name was cut to the 35 characters a name holds
    TPeriodo Validita;
    std::optional<TVariazione> Nota;
    std::string FonteNota;
};

// A suppression of ISTAT's list: the rows of one municipality and one date.
struct Soppressione {
    std::string Istat, Nome, Sigla, Data;  // Data: YYYY-MM-DD
    std::vector<const RigaCsv*> Righe;
};

class Costruttore {
public:
    explicit Costruttore(const TabelleLuoghi& t) : t_(t) {}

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
        AggiungiStatiIstat();
        AggiungiStatiCessati();
        AggiungiNomiUsuali();
        AggiungiStorici();
        AnnotaSoppressioni();
        Ordina();
        for (const Luogo& l : luoghi_) {
            d.Luoghi.push_back(l.Record);
            d.Periodi.push_back(l.Validita);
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
        Limite("nurvex.lox", d.Indice.size());
        Limite("nurvex.cox", d.IndiceCodici.size());
        ContaNote();
        r_.Gruppi = d.Indice.size();
        r_.Province = d.Province.size();
        r_.Codici = d.Codici.size();
        r_.ChiaviCodici = d.IndiceCodici.size();
        r_.CodiciDistinti = CodiciPresenti().size();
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

    void Scarta(const TabellaCsv& t, const std::string& motivo, std::size_t righe = 1) {
        r_.Scartate[t.Nome() + ": " + motivo] += righe;
    }

    // Columns by name, and how many a row needs to hold them all.
    static std::size_t Servono(std::initializer_list<std::size_t> colonne) {
        return std::max(colonne) + 1;
    }

    std::vector<TProvincia> LeggiProvince() {
        const TabellaCsv& province = t_.Province;
        const std::size_t cSigla = province.Colonna("SIGLA");
        const std::size_t cNome = province.Colonna("DENOMINAZIONE");
        const std::size_t cBreve = province.Colonna("DENOMINAZIONE_BREVE");
        const std::size_t servono = Servono({cSigla, cNome, cBreve});
        std::vector<TProvincia> out;
        for (const RigaCsv& riga : province.Righe()) {
            if (riga.size() < servono) {
                Scarta(province, "riga con meno colonne dell'intestazione");
                continue;
            }
            const std::string& sigla = riga[cSigla];
            if (sigla.empty() || sigla.size() > 2) {
                Scarta(province, "sigla vuota o piu' lunga di due caratteri");
                continue;
            }
            const std::string& nome = riga[cBreve].empty() ? riga[cNome] : riga[cBreve];
            auto w = Windows1252DaUtf8(nome);
            if (!w)
                throw std::runtime_error(province.Nome() + ": nome non in Windows-1252: " + nome);
            std::string maiuscolo = MaiuscoleWindows1252(std::move(*w));
            if (maiuscolo.size() > kLunghezzaProvincia) {
                throw std::runtime_error(province.Nome() + ": il nome della provincia " + sigla +
                                         " supera i 20 caratteri e manca un nome breve: " + nome);
            }
            out.push_back({sigla, std::move(maiuscolo)});
        }
        return out;
    }

    void LeggiComuni() {
        const TabellaCsv& comuni = t_.Comuni;
        const std::size_t cInizio = comuni.Colonna("DATAISTITUZIONE");
        const std::size_t cFine = comuni.Colonna("DATACESSAZIONE");
        const std::size_t cIstat = comuni.Colonna("CODISTAT");
        const std::size_t cCodice = comuni.Colonna("CODCATASTALE");
        const std::size_t cNome = comuni.Colonna("DENOMINAZIONE_IT");
        const std::size_t cTras = comuni.Colonna("DENOMTRASLITTERATA");
        const std::size_t cAltro = comuni.Colonna("ALTRADENOMINAZIONE");
        const std::size_t cAltroTras = comuni.Colonna("ALTRADENOMTRASLITTERATA");
        const std::size_t cSigla = comuni.Colonna("SIGLAPROVINCIA");
        const std::size_t cDenom = comuni.Colonna("COD_DENOM");
        const std::size_t servono = Servono(
            {cInizio, cFine, cIstat, cCodice, cNome, cTras, cAltro, cAltroTras, cSigla, cDenom});

        for (const RigaCsv& riga : comuni.Righe()) {
            if (riga.size() < servono) {
                Scarta(comuni, "riga con meno colonne dell'intestazione");
                continue;
            }
            if (!CodiceValido(riga[cCodice])) {
                Scarta(comuni, "codice non formato da una lettera e tre cifre");
                continue;
            }
            if (riga[cSigla].empty() || riga[cSigla].size() > 2) {
                Scarta(comuni, "sigla di provincia vuota o piu' lunga di due caratteri");
                continue;
            }
            if (!DataValida(riga[cInizio]) || !DataValida(riga[cFine])) {
                Scarta(comuni, "data di istituzione o di cessazione non valida");
                continue;
            }
            const auto nome = ConvertiNome(riga[cNome], riga[cTras]);
            if (!nome) {
                Scarta(comuni, "nome vuoto o senza forma in Windows-1252");
                continue;
            }
            Conta(*nome);
            periodi_.push_back({riga[cInizio], riga[cFine], riga[cCodice], nome->Nome, riga[cSigla],
                                AltroNome(riga[cAltro], riga[cAltroTras], nome->Nome), riga[cIstat],
                                riga[cDenom]});
        }
    }

    // The name in a second language, or empty. Some rows repeat the Italian name in
    // the transliterated column alone: that is no second name.
    std::string AltroNome(const std::string& altro, const std::string& altroTras,
                          const std::string& italiano) {
        const std::string& scritto = altro.empty() ? altroTras : altro;
        if (scritto.empty())
            return {};
        const auto a = ConvertiNome(NomeInSecondaLingua(scritto), NomeInSecondaLingua(altroTras));
        if (!a || a->Nome == italiano)
            return {};
        Conta(*a);
        return a->Nome;
    }

    void Conta(const NomeConvertito& n) {
        r_.NomiTroncati += n.Troncato ? 1 : 0;
        r_.NomiTraslitterati += n.Traslitterato ? 1 : 0;
    }

    void AggiungiComuni() {
        // The periods of each (name, province, code), of each code, and the codes
        // by the day they first appear.
        std::map<Terna, std::vector<std::size_t>> terne;
        for (std::size_t i = 0; i < periodi_.size(); ++i) {
            const Periodo& p = periodi_[i];
            terne[{p.Nome, p.Sigla, p.Codice}].push_back(i);
            perCodice_[p.Codice].push_back(i);
            perIstat_[p.Istat].push_back(i);
            if (!p.IstatDenominazione.empty() && p.IstatDenominazione != p.Istat)
                perIstat_[p.IstatDenominazione].push_back(i);
        }
        for (const auto& [codice, indici] : perCodice_) {
            std::string primo = periodi_[indici.front()].Inizio;
            for (std::size_t i : indici) primo = std::min(primo, periodi_[i].Inizio);
            codiciDalGiorno_[primo].push_back(codice);
        }

        luogoDelPeriodo_.resize(periodi_.size());
        for (const auto& [terna, indici] : terne) {
            Luogo l = NuovoLuogo(terna);
            l.DaComuni = true;
            std::string inizio = periodi_[indici.front()].Inizio;
            std::string fine;
            for (std::size_t i : indici) {
                inizio = std::min(inizio, periodi_[i].Inizio);
                fine = std::max(fine, periodi_[i].Fine);
                luogoDelPeriodo_[i] = luoghi_.size();
            }
            l.InVigore = fine == kInVigore;
            l.Fine = fine;
            l.Validita = {DataNumerica(inizio), DataNumerica(fine)};
            if (!l.InVigore)
                NotaDiCessazione(l, fine);
            luoghi_.push_back(std::move(l));
            ++r_.Comuni;
        }
    }

    static Luogo NuovoLuogo(const Terna& terna) {
        Luogo l;
        l.Record.Nome = std::get<0>(terna);
        l.Record.Provincia = std::get<1>(terna);
        l.Record.Codice = std::get<2>(terna);
        return l;
    }

    // Finds what became of a place whose last period ended on `fine` from the
    // municipalities table alone; leaves it without a note when it does not say.
    // The list of suppressions may replace a note of kind "A" later.
    void NotaDiCessazione(Luogo& l, const std::string& fine) {
        // The same code going on: the first period that starts after the end.
        const Periodo* seguito = nullptr;
        for (std::size_t i : perCodice_.at(l.Record.Codice)) {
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
                Annota(l, tipo, {{seguito->Nome, seguito->Sigla}}, kFonteAnpr);
                if (seguito->Inizio != giornoDopo)
                    ++r_.NoteDopoIntervallo;
                return;
            }
        }
        // A merger into a new municipality: exactly one code of the same province
        // that first appears on the next day.
        const Periodo* nuovo = nullptr;
        int trovati = 0;
        const auto it = codiciDalGiorno_.find(giornoDopo);
        if (seguito == nullptr && it != codiciDalGiorno_.end()) {
            for (const std::string& codice : it->second) {
                for (std::size_t i : perCodice_.at(codice)) {
                    const Periodo& p = periodi_[i];
                    if (p.Inizio == giornoDopo && p.Sigla == l.Record.Provincia) {
                        nuovo = &p;
                        ++trovati;
                        break;
                    }
                }
            }
        }
        if (trovati == 1)
            Annota(l, "A", {{nuovo->Nome, nuovo->Sigla}}, kFonteRegola);
    }

    using Destinazione = std::pair<std::string, std::string>;  // name, province

    static void Annota(Luogo& l, const std::string& tipo, const std::vector<Destinazione>& dove,
                       const char* fonte) {
        l.Record.Variazione = tipo;
        TVariazione v;
        std::string* campi[][2] = {{&v.Nome1, &v.Provincia1},
                                   {&v.Nome2, &v.Provincia2},
                                   {&v.Nome3, &v.Provincia3},
                                   {&v.Nome4, &v.Provincia4}};
        for (std::size_t i = 0; i < dove.size() && i < 4; ++i) {
            *campi[i][0] = dove[i].first;
            *campi[i][1] = dove[i].second;
        }
        l.Nota = v;
        l.FonteNota = fonte;
    }

    void AggiungiAltraLingua() {
        std::set<Terna> italiane;
        for (const Luogo& l : luoghi_) {
            italiane.insert({l.Record.Nome, l.Record.Provincia, l.Record.Codice});
        }
        // Each second-language name points to the Italian name of its latest period,
        // and is in force over the periods that bear it.
        struct Altra {
            const Periodo* Ultimo;
            std::string Inizio, Fine;
        };
        std::map<Terna, Altra> altre;
        for (const Periodo& p : periodi_) {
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
        for (const auto& [terna, altra] : altre) {
            Luogo l = NuovoLuogo(terna);
            l.AltraLingua = true;
            l.Validita = {DataNumerica(altra.Inizio), DataNumerica(altra.Fine)};
            Annota(l, "V", {{altra.Ultimo->Nome, altra.Ultimo->Sigla}}, kFonteSecondaLingua);
            luoghi_.push_back(std::move(l));
            ++r_.AltraLingua;
        }
    }

    void AggiungiStati() {
        const TabellaCsv& stati = t_.Stati;
        const std::size_t cNome = stati.Colonna("DENOMINAZIONE");
        const std::size_t cCodice = stati.Colonna("CODAT");
        const std::size_t cInizio = stati.Colonna("DATAINIZIOVALIDITA");
        const std::size_t cFine = stati.Colonna("DATAFINEVALIDITA");
        const std::size_t servono = Servono({cNome, cCodice, cInizio, cFine});
        std::map<Terna, std::pair<std::string, std::string>> validita;  // -> first, last day
        std::set<Terna> troncati;
        for (const RigaCsv& riga : stati.Righe()) {
            if (riga.size() < servono) {
                Scarta(stati, "riga con meno colonne dell'intestazione");
                continue;
            }
            if (riga[cCodice].empty()) {
                Scarta(stati, "stato senza codice");
                continue;
            }
            if (!CodiceValido(riga[cCodice])) {
                Scarta(stati, "codice non formato da una lettera e tre cifre");
                continue;
            }
            const auto nome = ConvertiNome(riga[cNome], "");
            if (!nome) {
                Scarta(stati, "nome vuoto o senza forma in Windows-1252");
                continue;
            }
            Conta(*nome);
            const std::string inizio = DataIso(riga[cInizio]);
            const std::string fine = DataIso(riga[cFine]);
            const Terna terna{nome->Nome, kSiglaEstero, riga[cCodice]};
            if (nome->Troncato)
                troncati.insert(terna);
            auto [it, nuovo] = validita.try_emplace(terna, inizio, fine);
            if (!nuovo) {
                // Unknown days stay unknown: an empty date wins either way.
                it->second.first = std::min(it->second.first, inizio);
                it->second.second = fine.empty() || it->second.second.empty()
                                        ? ""
                                        : std::max(it->second.second, fine);
            }
        }
        for (const auto& [terna, giorni] : validita) {
            Luogo l = NuovoLuogo(terna);
            l.NomeTroncato = troncati.count(terna) != 0;
            l.InVigore = giorni.second == kInVigore;
            l.Fine = giorni.second;
            l.Validita = {DataNumerica(giorni.first), DataNumerica(giorni.second)};
            luoghi_.push_back(std::move(l));
            ++r_.Stati;
        }
    }

    std::set<std::string> CodiciPresenti() const {
        std::set<std::string> codici;
        for (const Luogo& l : luoghi_) codici.insert(l.Record.Codice);
        return codici;
    }

    // ISTAT's current list of foreign states: those whose code the first list lacks,
    // still in force (the list gives no dates). A code the first list has under
    // another name gets ISTAT's name too, which leads to it: people look for CINA or
    // SERBIA, where the first list says REPUBBLICA POPOLARE CINESE and REPUBBLICA DI
    // SERBIA (and SERBIA alone would offer the ceased SERBIA E MONTENEGRO).
    void AggiungiStatiIstat() {
        if (!t_.StatiIstat)
            return;
        const TabellaCsv& stati = *t_.StatiIstat;
        const std::size_t cNome = stati.Colonna("Denominazione IT");
        const std::size_t cCodice = stati.Colonna("Codice AT");
        const std::size_t servono = Servono({cNome, cCodice});
        const std::set<std::string> presenti = CodiciPresenti();
        for (const RigaCsv& riga : stati.Righe()) {
            if (riga.size() < servono) {
                Scarta(stati, "riga con meno colonne dell'intestazione");
                continue;
            }
            if (!CodiceValido(riga[cCodice])) {
                Scarta(stati, "stato senza codice valido");
                continue;
            }
            if (presenti.count(riga[cCodice]) != 0) {
                if (!AggiungiNomiDiStato(riga[cCodice], NomiAlternativi(riga[cNome]),
                                         kFonteNomeIstat, true))
                    Scarta(stati, "codice gia' in stati-esteri.csv");
                continue;
            }
            const auto nome = ConvertiNome(riga[cNome], "");
            if (!nome) {
                Scarta(stati, "nome vuoto o senza forma in Windows-1252");
                continue;
            }
            Conta(*nome);
            Luogo l = NuovoLuogo({nome->Nome, kSiglaEstero, riga[cCodice]});
            l.InVigore = true;
            l.Fine = kInVigore;
            l.Validita = {0, TPeriodo::kInVigore};
            luoghi_.push_back(std::move(l));
            ++r_.StatiIstat;
        }
    }

    // More names of a state of code `codice`, each leading to it (kind "V") and kept
    // out of the code file like the other such names, in force as the state is. A
    // name that differs from the state's names only in accents or punctuation (PER\xD9,
    // PERU') adds nothing; one that differs in its blanks (COSTA RICA, COSTARICA) is
    // found by another prefix, and is added. With alPostoDelTroncato, the first name
    // that fits takes the place of a name that the cut to 35 characters spoilt, which
    // leads to it instead: the check of a code would otherwise name REPUBBLICA
    // POPOLARE DEMOCRATICA DI, without COREA. False when no name was added.
    bool AggiungiNomiDiStato(const std::string& codice, const std::vector<std::string>& nomi,
                             const char* fonte, bool alPostoDelTroncato = false) {
        std::optional<std::size_t> stato;  // an index: luoghi_ grows below
        std::set<std::string> chiavi;
        for (std::size_t i = 0; i < luoghi_.size(); ++i) {
            const Luogo& l = luoghi_[i];
            if (l.Record.Codice != codice)
                continue;
            chiavi.insert(ChiaveConfronto(l.Record.Nome, true));
            if (!l.AltraLingua && (!stato || (l.InVigore && !luoghi_[*stato].InVigore)))
                stato = i;
        }
        if (!stato)
            return false;
        bool aggiunto = false;
        for (const std::string& altro : nomi) {
            const auto nome = ConvertiNome(altro, "");
            if (!nome || !chiavi.insert(ChiaveConfronto(nome->Nome, true)).second)
                continue;
            Conta(*nome);
            Luogo& s = luoghi_[*stato];
            std::string nuovo = nome->Nome;
            if (alPostoDelTroncato && s.NomeTroncato && !nome->Troncato) {
                // The cut name stays, and leads to the new one: a name typed whole is
                // found by its first 35 characters.
                std::swap(s.Record.Nome, nuovo);
                s.NomeTroncato = false;
                ++r_.NomiTroncatiSostituiti;
            }
            Luogo l = NuovoLuogo({nuovo, kSiglaEstero, codice});
            l.InVigore = s.InVigore;
            l.Fine = s.Fine;
            l.Validita = s.Validita;
            l.AltraLingua = true;
            Annota(l, "V", {{s.Record.Nome, kSiglaEstero}}, fonte);
            luoghi_.push_back(std::move(l));
            ++r_.AltriNomiStati;
            aggiunto = true;
        }
        return aggiunto;
    }

    // The usual names of states that the tables name otherwise.
    void AggiungiNomiUsuali() {
        for (const NomiUsualiStato& n : NomiUsualiStati())
            AggiungiNomiDiStato(n.Codice, {n.Nomi.begin(), n.Nomi.end()}, kFonteNomeUsuale);
    }

    // ISTAT's list of ceased states: one row per successor, so one place per code,
    // under the names people look for; in force until the end of the year it ceased.
    void AggiungiStatiCessati() {
        if (!t_.StatiCessati)
            return;
        const TabellaCsv& cessati = *t_.StatiCessati;
        const std::size_t cAnno = cessati.Colonna("end_date");
        const std::size_t cCodice = cessati.Colonna("registry_code");
        const std::size_t cNome = cessati.Colonna("name_old");
        const std::size_t servono = Servono({cAnno, cCodice, cNome});
        const std::set<std::string> presenti = CodiciPresenti();
        std::set<std::string> visti;
        for (const RigaCsv& riga : cessati.Righe()) {
            if (riga.size() < servono) {
                Scarta(cessati, "riga con meno colonne dell'intestazione");
                continue;
            }
            const std::string& codice = riga[cCodice];
            if (!CodiceValido(codice)) {
                Scarta(cessati, "stato senza codice valido");
                continue;
            }
            if (!visti.insert(codice).second)
                continue;  // another successor of a state already added
            if (presenti.count(codice) != 0) {
                Scarta(cessati, "codice gia' in un'altra tabella degli stati");
                continue;
            }
            const std::string& anno = riga[cAnno];
            const std::string fine = anno.size() == 4 ? anno + "-12-31" : "";
            if (!DataValida(fine)) {
                Scarta(cessati, "anno di cessazione non valido");
                continue;
            }
            const auto nome = ConvertiNome(riga[cNome], "");
            if (!nome) {
                Scarta(cessati, "nome vuoto o senza forma in Windows-1252");
                continue;
            }
            AggiungiStatoCessato(codice, *nome, fine);
        }
    }

    void AggiungiStatoCessato(const std::string& codice, const NomeConvertito& ufficiale,
                              const std::string& fine) {
        std::vector<std::string> nomi;
        for (const NomiStatoCessato& n : NomiStatiCessati()) {
            if (codice == n.Codice)
                nomi.assign(n.Nomi.begin(), n.Nomi.end());
        }
        // The official name too, unless the cut to 35 characters spoilt it.
        if (nomi.empty() || (!ufficiale.Troncato &&
                             std::find(nomi.begin(), nomi.end(), ufficiale.Nome) == nomi.end()))
            nomi.push_back(ufficiale.Nome);
        for (std::size_t i = 0; i < nomi.size(); ++i) {
            Luogo l = NuovoLuogo({nomi[i], kSiglaEstero, codice});
            l.Fine = fine;
            l.Validita = {0, DataNumerica(fine)};
            if (i > 0) {
                l.AltraLingua = true;
                Annota(l, "V", {{nomi[0], kSiglaEstero}}, kFonteAltroNome);
            }
            luoghi_.push_back(std::move(l));
            ++r_.StatiCessati;
        }
    }

    // Codes that appear in fiscal codes but in no official table; one place per
    // row, without dates.
    void AggiungiStorici() {
        if (!t_.Storici)
            return;
        const TabellaCsv& storici = *t_.Storici;
        const std::size_t cCodice = storici.Colonna("codice");
        const std::size_t cNome = storici.Colonna("nome");
        const std::size_t cSigla = storici.Colonna("provincia");
        const std::size_t servono = Servono({cCodice, cNome, cSigla});
        const std::set<std::string> presenti = CodiciPresenti();
        std::set<Terna> visti;
        for (const RigaCsv& riga : storici.Righe()) {
            if (riga.size() < servono) {
                Scarta(storici, "riga con meno colonne dell'intestazione");
                continue;
            }
            if (!CodiceValido(riga[cCodice])) {
                Scarta(storici, "codice non formato da una lettera e tre cifre");
                continue;
            }
            if (presenti.count(riga[cCodice]) != 0) {
                Scarta(storici, "codice gia' in una tabella ufficiale");
                continue;
            }
            if (riga[cSigla].empty() || riga[cSigla].size() > 2) {
                Scarta(storici, "sigla di provincia vuota o piu' lunga di due caratteri");
                continue;
            }
            const auto nome = ConvertiNome(riga[cNome], "");
            if (!nome) {
                Scarta(storici, "nome vuoto o senza forma in Windows-1252");
                continue;
            }
            const Terna terna{nome->Nome, riga[cSigla], riga[cCodice]};
            if (!visti.insert(terna).second) {
                Scarta(storici, "luogo ripetuto");
                continue;
            }
            Conta(*nome);
            Luogo l = NuovoLuogo(terna);
            l.Storico = true;
            luoghi_.push_back(std::move(l));
            ++r_.Storici;
        }
    }

    // Notes "A" and "P" from ISTAT's list of suppressed municipalities.
    void AnnotaSoppressioni() {
        if (!t_.Soppressi)
            return;
        for (const Soppressione& s : LeggiSoppressioni()) {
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
                Scarta(*t_.Soppressi, "comune di destinazione senza nome", s.Righe.size());
                continue;
            }
            Annota(luoghi_[*luogo], dove.size() == 1 ? "A" : "P", dove, kFonteSoppressi);
        }
    }

    // The rows of the list grouped by suppressed municipality and date, in the
    // table's order.
    std::vector<Soppressione> LeggiSoppressioni() {
        const TabellaCsv& tabella = *t_.Soppressi;
        const std::size_t cSigla = tabella.Colonna("Sigla Automobilistica");
        const std::size_t cIstat = tabella.Colonna("Codice Comune");
        const std::size_t cNome = tabella.Colonna("Denominazione Comune");
        const std::size_t cData = tabella.Colonna("Data evento");
        colRicevente_ = tabella.Colonna("Codice del Comune associato alla variazione");
        colNomeRicevente_ = tabella.Colonna("Denominazione Comune associato alla variazione");
        colSiglaRicevente_ = tabella.Colonna("Sigla Automobilistica associata alla variazione");
        const std::size_t servono = Servono(
            {cSigla, cIstat, cNome, cData, colRicevente_, colNomeRicevente_, colSiglaRicevente_});
        std::vector<Soppressione> elenco;
        std::map<std::pair<std::string, std::string>, std::size_t> posizione;
        for (const RigaCsv& riga : tabella.Righe()) {
            if (riga.size() < servono) {
                Scarta(tabella, "riga con meno colonne dell'intestazione");
                continue;
            }
            const std::string data = DataIso(riga[cData]);
            if (data.empty()) {
                Scarta(tabella, "data dell'evento non valida");
                continue;
            }
            auto [it, nuova] = posizione.try_emplace({riga[cIstat], data}, elenco.size());
            if (nuova)
                elenco.push_back({riga[cIstat], riga[cNome], riga[cSigla], data, {}});
            elenco[it->second].Righe.push_back(&riga);
        }
        return elenco;
    }

    // The place a suppression ended: a municipality by its ISTAT code and the end of
    // its period, else a historical place by name and province. Counts and skips
    // the suppressions it cannot place or whose place goes on under its code.
    std::optional<std::size_t> LuogoSoppresso(const Soppressione& s) {
        const TabellaCsv& tabella = *t_.Soppressi;
        const std::size_t righe = s.Righe.size();
        std::optional<std::size_t> luogo;
        std::string come;
        if (const auto periodo = PeriodoSoppresso(s, come)) {
            const std::size_t n = luogoDelPeriodo_[*periodo];
            if (luoghi_[n].Fine != periodi_[*periodo].Fine) {
                Scarta(tabella, "comune ricostituito o con periodi seguenti", righe);
                return std::nullopt;
            }
            luogo = n;
        } else if ((luogo = StoricoDiNome(s))) {
            come = "storico";
        } else {
            Scarta(tabella, "nessun luogo con quel codice ISTAT e quella data, o con quel nome",
                   righe);
            return std::nullopt;
        }
        const Luogo& l = luoghi_[*luogo];
        if (l.FonteNota == kFonteAnpr) {
            Scarta(tabella,
                   "il codice del luogo continua con un altro nome o in un'altra provincia", righe);
            return std::nullopt;
        }
        if (l.FonteNota == kFonteSoppressi) {
            Scarta(tabella, "luogo gia' annotato da un'altra soppressione", righe);
            return std::nullopt;
        }
        ++r_.Soppressioni[come];
        return luogo;
    }

    // The period of the municipality with that ISTAT code (current or of an old
    // name) that ended on the day before the event, or on the day itself; failing
    // those, the one whose end is nearest within a year.
    std::optional<std::size_t> PeriodoSoppresso(const Soppressione& s, std::string& come) const {
        const auto it = perIstat_.find(s.Istat);
        if (it == perIstat_.end())
            return std::nullopt;
        const long long evento = Giorni(s.Data);
        std::optional<std::size_t> migliore;
        long long distanzaMigliore = 0;
        for (const std::size_t i : it->second) {
            const Periodo& p = periodi_[i];
            if (p.Fine == kInVigore)
                continue;
            // The day before ranks first, the day itself second, then by distance.
            const long long scarto = evento - 1 - Giorni(p.Fine);
            const long long distanza = scarto == 0 ? 0 : scarto == -1 ? 1 : 2 + std::llabs(scarto);
            if (!migliore || distanza < distanzaMigliore) {
                migliore = i;
                distanzaMigliore = distanza;
            }
        }
        if (!migliore || distanzaMigliore > 2 + 366)
            return std::nullopt;
        come = distanzaMigliore == 0   ? "giorno prima"
               : distanzaMigliore == 1 ? "stesso giorno"
                                       : "entro un anno";
        return migliore;
    }

    std::optional<std::size_t> StoricoDiNome(const Soppressione& s) const {
        const auto nome = ConvertiNome(s.Nome, "");
        if (!nome)
            return std::nullopt;
        const std::string chiave = ChiaveConfronto(nome->Nome);
        std::optional<std::size_t> trovato;
        for (std::size_t i = 0; i < luoghi_.size(); ++i) {
            const Luogo& l = luoghi_[i];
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
        const long long evento = Giorni(data);
        const Periodo* migliore = nullptr;
        long long distanzaMigliore = 0;
        if (const auto it = perIstat_.find(riga[colRicevente_]); it != perIstat_.end()) {
            for (const std::size_t i : it->second) {
                const Periodo& p = periodi_[i];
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
        }
        if (migliore != nullptr && distanzaMigliore <= 366)
            return Destinazione{migliore->Nome, migliore->Sigla};
        // ISTAT writes a bilingual name "Italian/German": the Italian part.
        const std::string& istat = riga[colNomeRicevente_];
        const auto nome = ConvertiNome(istat.substr(0, istat.find('/')), "");
        // The places ceded in 1947 went to "Stato estero", which ISTAT gives no
        // province ("-"): it takes the one foreign states have here.
        const bool estero = nome && nome->Nome == "STATO ESTERO" && riga[colSiglaRicevente_] == "-";
        const std::string& sigla = estero ? kSiglaEstero : riga[colSiglaRicevente_];
        if (!nome || sigla.empty() || sigla.size() > 2)
            return std::nullopt;
        return Destinazione{nome->Nome, sigla};
    }

    void ContaNote() {
        for (const Luogo& l : luoghi_) {
            if (l.Nota) {
                ++r_.Note[l.Record.Variazione];
                ++r_.NotePerFonte[l.Record.Variazione + ": " + l.FonteNota];
            } else if (l.DaComuni && !l.InVigore) {
                ++r_.CessatiSenzaNota;
            }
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

    const TabelleLuoghi& t_;
    std::vector<Periodo> periodi_;
    std::map<std::string, std::vector<std::size_t>> perCodice_;
    std::map<std::string, std::vector<std::size_t>> perIstat_;  // ISTAT code -> periods
    std::map<std::string, std::vector<std::string>> codiciDalGiorno_;
    std::vector<std::size_t> luogoDelPeriodo_;  // period -> place, before the sort
    std::vector<Luogo> luoghi_;
    std::size_t colRicevente_ = 0, colNomeRicevente_ = 0, colSiglaRicevente_ = 0;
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

TabelleLuoghi LeggiTabelle(const std::filesystem::path& cartella) {
    return {TabellaCsv::DaFile(cartella / "comuni-anpr.csv"),
            TabellaCsv::DaFile(cartella / "stati-esteri.csv"),
            TabellaCsv::DaFile(cartella / "province.csv"),
            TabellaCsv::DaFile(cartella / "stati-esteri-istat-2023.csv", ';'),
            TabellaCsv::DaFile(cartella / "stati-esteri-cessati-istat.csv"),
            TabellaCsv::DaFile(cartella / "comuni-soppressi-istat.csv", ';'),
            TabellaCsv::DaFile(cartella / "luoghi-storici.csv")};
}

DatiLuoghi CostruisciDati(const TabelleLuoghi& tabelle) {
    return Costruttore(tabelle).Costruisci();
}

DatiLuoghi CostruisciDati(const TabellaCsv& comuni, const TabellaCsv& stati,
                          const TabellaCsv& province) {
    return CostruisciDati(TabelleLuoghi{comuni, stati, province, {}, {}, {}, {}});
}

void ScriviDati(const std::filesystem::path& cartella, const DatiLuoghi& d) {
    ScriviLocalita(cartella / "nurvex.loc", d.Luoghi);
    ScriviIndiceLocalita(cartella / "nurvex.lox", d.Indice);
    ScriviVariazioni(cartella / "nurvex.vec", d.Variazioni);
    ScriviProvince(cartella / "nurvex.pv", d.Province);
    ScriviCodici(cartella / "nurvex.cod", d.Codici);
    ScriviIndiceCodici(cartella / "nurvex.cox", d.IndiceCodici);
    ScriviPeriodi(cartella / "nurvex.per", d.Periodi);
}

std::string TestoResoconto(const Resoconto& r) {
    std::ostringstream s;
    std::size_t note = 0;
    for (const auto& [tipo, n] : r.Note) note += n;
    s << "Luoghi: "
      << r.Comuni + r.Stati + r.StatiIstat + r.AltriNomiStati + r.StatiCessati + r.Storici +
             r.AltraLingua
      << " (comuni " << r.Comuni << ", stati esteri " << r.Stati << ", stati esteri ISTAT "
      << r.StatiIstat << ", altri nomi di stati esteri " << r.AltriNomiStati
      << ", nomi di stati cessati " << r.StatiCessati << ", luoghi storici " << r.Storici
      << ", nomi in seconda lingua " << r.AltraLingua << ")\n"
      << "Codici distinti: " << r.CodiciDistinti << "\n"
      << "Gruppi dell'indice: " << r.Gruppi << "\n"
      << "Note di variazione: " << note;
    for (const auto& [tipo, n] : r.Note) s << ", " << tipo << " " << n;
    s << "\n";
    for (const auto& [fonte, n] : r.NotePerFonte) s << "  " << fonte << ": " << n << "\n";
    s << "  O e C con un intervallo prima del periodo seguente: " << r.NoteDopoIntervallo << "\n"
      << "Soppressioni ISTAT applicate (fine del periodo ANPR rispetto all'evento, o per nome "
         "a un luogo storico):";
    const char* separatore = " ";
    for (const auto& [come, n] : r.Soppressioni) {
        s << separatore << come << " " << n;
        separatore = ", ";
    }
    s << "\n"
      << "Comuni cessati senza nota: " << r.CessatiSenzaNota << "\n"
      << "Province: " << r.Province << "\n"
      << "Codici: " << r.Codici << " record, " << r.ChiaviCodici << " chiavi d'indice\n"
      << "Righe con un nome troncato a 35 caratteri: " << r.NomiTroncati
      << " (di stati, sostituiti dal nome ISTAT: " << r.NomiTroncatiSostituiti << ")"
      << ", con un nome traslitterato: " << r.NomiTraslitterati << "\n"
      << "Righe scartate:";
    if (r.Scartate.empty())
        s << " nessuna";
    s << "\n";
    for (const auto& [motivo, n] : r.Scartate) s << "  " << motivo << ": " << n << "\n";
    return s.str();
}
