#include "places/Vigore.h"

#include <algorithm>
#include <array>

#include "engine/DueCifre.h"
#include "places/Windows1252.h"

namespace brevando::luoghi {

using namespace brevando::motore;

namespace {

// The warning's fixed texts.
constexpr std::string_view kAttenzione = "Attenzione: alla data di nascita (";
constexpr std::string_view kIlLuogo = ") il luogo ";
constexpr std::string_view kAperta = " (";
constexpr std::string_view kChiusa = ")";
constexpr std::string_view kCodice = ", codice ";
constexpr std::string_view kNonInVigore = " non era in vigore.";
constexpr std::string_view kEra = "Era in vigore";
constexpr std::string_view kDal = " dal ";
constexpr std::string_view kAl = " al ";
constexpr std::string_view kFinoAl = " fino al ";
constexpr std::string_view kE = " e";
constexpr std::string_view kVirgola = ",";
constexpr std::string_view kPunto = ".";
constexpr std::string_view kAllora = "Alla data di nascita il luogo era ";
constexpr std::string_view kParteDi = "parte di ";
constexpr std::string_view kODi = ", o di ";
constexpr std::string_view kUsato = ": usato questo codice";

// "GG/MM/AAAA", 10 bytes, written at c; returns where it ends.
char* MettiGiorno(char* c, int32_t giorno) {
    const auto g = static_cast<uint32_t>(giorno);
    const uint32_t mesi = g / 100, anni = mesi / 100, anno = anni % 10000, secolo = anno / 100;
    c = ScriviDueCifre(c, g - mesi * 100);
    *c++ = '/';
    c = ScriviDueCifre(c, mesi - anni * 100);
    *c++ = '/';
    c = ScriviDueCifre(c, secolo);
    return ScriviDueCifre(c, anno - secolo * 100);
}

// Days since 1970-01-01 of a day YYYYMMDD (proleptic Gregorian calendar).
long long GiorniDa(int32_t giorno) {
    int a = giorno / 10000;
    const int m = giorno / 100 % 100;
    const int g = giorno % 100;
    a -= m <= 2 ? 1 : 0;
    const long long era = (a >= 0 ? a : a - 399) / 400;
    const long long anno = a - era * 400;
    const long long giornoAnno = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + g - 1;
    return era * 146097 + anno * 365 + anno / 4 - anno / 100 + giornoAnno - 719468;
}

// The day after giorno, YYYYMMDD.
int32_t GiornoDopo(int32_t giorno) {
    const int anno = giorno / 10000, mese = giorno / 100 % 100, g = giorno % 100;
    constexpr std::array<int, 12> kGiorni = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bisestile = (anno % 4 == 0 && anno % 100 != 0) || anno % 400 == 0;
    const int ultimo = kGiorni[static_cast<std::size_t>(std::clamp(mese, 1, 12) - 1)] +
                       (mese == 2 && bisestile ? 1 : 0);
    if (g < ultimo)
        return giorno + 1;
    return mese < 12 ? (anno * 100 + mese + 1) * 100 + 1 : (anno + 1) * 10000 + 101;
}

bool Fine(int32_t giorno) {
    return giorno != 0 && giorno != TPeriodo::kInVigore;
}

bool Vale(FontiVigore& fonti, int numero, int32_t giorno) {
    return fonti.Vigore(numero, giorno) == StatoVigore::InVigore;
}

// Place n is in province provincia and was in force on giorno.
bool ValeNellaProvincia(FontiVigore& fonti, int n, std::string_view provincia, int32_t giorno) {
    return gruppi::StessoTesto(fonti.Localita(n).Provincia, provincia) && Vale(fonti, n, giorno);
}

// The one place of luoghi, other than escluso, in province provincia that was in
// force on giorno.
std::optional<int> UnicoInVigore(FontiVigore& fonti, std::span<const int> luoghi, int escluso,
                                 std::string_view provincia, int32_t giorno) {
    std::optional<int> trovato;
    for (const int n : luoghi) {
        if (n == escluso || !ValeNellaProvincia(fonti, n, provincia, giorno))
            continue;
        if (trovato)
            return std::nullopt;
        trovato = n;
    }
    return trovato;
}

// Days from giorno to the nearest of the periods, none of which holds it.
long long Distanza(std::span<const TPeriodo> periodi, int32_t giorno) {
    const long long g = GiorniDa(giorno);
    long long distanza = -1;
    for (const TPeriodo& p : periodi) {
        long long d = -1;
        if (p.Inizio != 0 && giorno < p.Inizio)
            d = GiorniDa(p.Inizio) - g;
        else if (Fine(p.Fine) && giorno > p.Fine)
            d = g - GiorniDa(p.Fine);
        if (d >= 0 && (distanza < 0 || d < distanza))
            distanza = d;
    }
    return distanza;
}

// The place of a pair of a change record on giorno: the one of that name and
// province in force then, or else the place in force under the code of one of them
// (the name given up since).
std::optional<int> LuogoDellaCoppia(FontiVigore& fonti, std::string_view nome,
                                    std::string_view provincia, int32_t giorno) {
    const std::span<const int> luoghi = fonti.ConNome(nome);
    for (const int n : luoghi) {
        if (ValeNellaProvincia(fonti, n, provincia, giorno))
            return n;
    }
    for (const int n : luoghi) {
        if (!gruppi::StessoTesto(fonti.Localita(n).Provincia, provincia))
            continue;
        for (const int m : fonti.StessoCodice(n)) {
            if (Vale(fonti, m, giorno))
                return m;
        }
    }
    return std::nullopt;
}

// Place n ended before giorno.
bool FinitoPrima(FontiVigore& fonti, int n, int32_t giorno) {
    const std::span<const TPeriodo> periodi = fonti.Periodi(n);
    return !periodi.empty() && Fine(periodi.back().Fine) && giorno > periodi.back().Fine;
}

// The place that place n was merged into ("A"), in force on giorno, a day after n
// ended: the one its note names, under the name it then had, or the one that later
// took that one's place.
std::optional<int> Successore(FontiVigore& fonti, int n, int32_t giorno, int passi = 4) {
    const int m = fonti.Seguito(n);
    if (m == 0)
        return std::nullopt;
    for (const int k : fonti.StessoCodice(m)) {
        if (Vale(fonti, k, giorno))
            return k;
    }
    if (passi > 0 && FinitoPrima(fonti, m, giorno))
        return Successore(fonti, m, giorno, passi - 1);
    return std::nullopt;
}

// Who stood for a place not in force on the day.
enum class Come { Nessuno, StessoCodice, Omonimo, Successore, Parte };

struct Scelta {
    int usato = 0;        // the place whose code the calculation uses
    bool avviso = false;  // the user must be told
    bool ignoto = false;  // the chosen place's dates are unknown
    Come come = Come::Nessuno;
    int allora = 0;     // the place in its stead that day, when known
    int16_t parte = 0;  // Come::Parte: the change record naming what it was part of
};

// Pairs 1 to 4 of a change record, those with a name.
std::array<std::pair<std::string_view, std::string_view>, 4> Coppie(const TVariazione& v) {
    return {{{v.Nome1, v.Provincia1},
             {v.Nome2, v.Provincia2},
             {v.Nome3, v.Provincia3},
             {v.Nome4, v.Provincia4}}};
}

// Who stood for place scelto on giorno. controllo: scelto is the place of a checked
// code, which is right for the day when any place with it was in force.
Scelta Scegli(FontiVigore& fonti, int scelto, int32_t giorno, bool controllo = false) {
    Scelta s;
    s.usato = scelto;
    if (giorno <= 0)
        return s;
    const StatoVigore stato = fonti.Vigore(scelto, giorno);
    if (stato == StatoVigore::InVigore || (controllo && stato == StatoVigore::Ignoto))
        return s;
    const Luogo l = fonti.Localita(scelto);
    if (stato == StatoVigore::Ignoto) {
        // A code found only in old fiscal codes has no dates (GEORGIA Z136 beside
        // today's Z254): the one place of its name and province in force that day is
        // the one to use.
        if (const std::span<const int> omonimi = fonti.Omonimi(scelto); omonimi.size() > 1) {
            if (const auto n = UnicoInVigore(fonti, omonimi, scelto, l.Provincia, giorno)) {
                s = {*n, true, true, Come::Omonimo, *n, 0};
            }
        }
        return s;
    }
    s.avviso = true;
    // Its code in force that day: the code is right. Under the same name that is a
    // province changed, nothing to tell; under another name the warning names it.
    for (const int n : fonti.StessoCodice(scelto)) {
        if (n == scelto || !Vale(fonti, n, giorno))
            continue;
        if (controllo || gruppi::StessoTesto(fonti.Localita(n).Nome, l.Nome)) {
            s.avviso = false;
            s.come = Come::Nessuno;
            return s;
        }
        // Named by its own name, not another name that leads to it
        // (DOBERD\xD2 DEL LAGO-DOBERDOB, not DOBERDOB).
        if (s.come == Come::Nessuno && fonti.Localita(n).Variazione != "V") {
            s.come = Come::StessoCodice;
            s.allora = n;
        }
    }
    if (s.come != Come::Nessuno)
        return s;
    if (const std::span<const int> omonimi = fonti.Omonimi(scelto); omonimi.size() > 1) {
        if (const auto n = UnicoInVigore(fonti, omonimi, scelto, l.Provincia, giorno)) {
            s.usato = s.allora = *n;
            s.come = Come::Omonimo;
            return s;
        }
    }
    const std::span<const TPeriodo> periodi = fonti.Periodi(scelto);
    if (periodi.empty())
        return s;
    if (Fine(periodi.back().Fine) && giorno > periodi.back().Fine) {
        if (const auto n = Successore(fonti, scelto, giorno)) {
            s.usato = s.allora = *n;
            s.come = Come::Successore;
        }
        return s;
    }
    // A day between two of its periods: what it was part of then, when known.
    const std::span<const int16_t> parti = fonti.Parti(scelto);
    for (std::size_t i = 0; i + 1 < periodi.size() && i < parti.size(); ++i) {
        if (giorno <= periodi[i].Fine || giorno >= periodi[i + 1].Inizio)
            continue;
        if (parti[i] <= 0)
            break;
        s.come = Come::Parte;
        s.parte = parti[i];
        const TVariazione& v = fonti.Variazione(parti[i]);
        const bool una = v.Nome2.empty() && v.Nome3.empty() && v.Nome4.empty();
        if (una) {
            if (const auto n = LuogoDellaCoppia(fonti, v.Nome1, v.Provincia1, giorno))
                s.usato = s.allora = *n;
        }
        break;
    }
    return s;
}

// A warning is written straight into its one text, sized first for the longest it
// can be: c is where the next part goes.
class Penna {
public:
    explicit Penna(char* c) : c_(c) {}
    Penna& operator<<(std::string_view parte) {
        c_ = std::copy(parte.begin(), parte.end(), c_);
        return *this;
    }
    Penna& operator<<(char c) {
        *c_++ = c;
        return *this;
    }
    void Giorno(int32_t giorno) { c_ = MettiGiorno(c_, giorno); }
    // "NAME (PR)", then ", codice C" when a place is known.
    void Luogo(std::string_view nome, std::string_view provincia, std::string_view codice) {
        *this << nome << kAperta << provincia << kChiusa;
        if (!codice.empty())
            *this << kCodice << codice;
    }
    char* Dove() const { return c_; }

private:
    char* c_;
};

// The most a warning's own words take, beside its names, provinces and codes, and
// its periods.
constexpr std::size_t kFisso = 200 + 4 * 20;
constexpr std::size_t kPerPeriodo = 40;

// "Era in vigore dal A al B, dal C al D e dal E."
void Periodi(Penna& p, std::span<const TPeriodo> periodi) {
    p << kEra;
    for (std::size_t i = 0; i < periodi.size(); ++i) {
        if (i > 0)
            p << (i + 1 == periodi.size() ? kE : kVirgola);
        const TPeriodo& periodo = periodi[i];
        if (periodo.Inizio != 0) {
            p << kDal;
            p.Giorno(periodo.Inizio);
        }
        if (Fine(periodo.Fine)) {
            p << (periodo.Inizio != 0 ? kAl : kFinoAl);
            p.Giorno(periodo.Fine);
        }
    }
    p << kPunto;
}

// The warning for place scelto on giorno, as s found it; calcolo: s.usato gives the
// code computed, and a code other than scelto's is said to be used.
void Componi(FontiVigore& fonti, int scelto, int32_t giorno, const Scelta& s, bool calcolo,
             std::string& testo, char aCapo) {
    if (!s.avviso) {
        testo.clear();
        return;
    }
    // Every place the warning names, first: the text is sized for them at once.
    const Luogo l = fonti.Localita(scelto);
    const Luogo u = fonti.Localita(s.usato);
    const std::span<const TPeriodo> periodi = fonti.Periodi(scelto);
    std::array<Luogo, 4> nominati{};  // the place in its stead, or the parts
    std::size_t quanti = 0;
    std::size_t lunghezza = kFisso + kPerPeriodo * periodi.size() + l.Nome.size() +
                            l.Provincia.size() + l.Codice.size();
    if (s.come == Come::Parte) {
        for (const auto& [nome, provincia] : Coppie(fonti.Variazione(s.parte))) {
            if (nome.empty())
                continue;
            // The place of the pair that day; for the one place, the one found.
            const std::optional<int> n = s.allora != 0
                                             ? std::optional<int>(s.allora)
                                             : LuogoDellaCoppia(fonti, nome, provincia, giorno);
            nominati[quanti++] = {nome, provincia, n ? fonti.Localita(*n).Codice : "", {}, 0};
        }
    } else if (s.come != Come::Nessuno) {
        nominati[quanti++] = fonti.Localita(s.allora);
    }
    for (std::size_t i = 0; i < quanti; ++i) {
        lunghezza +=
            nominati[i].Nome.size() + nominati[i].Provincia.size() + nominati[i].Codice.size();
    }
    testo.resize(lunghezza);
    Penna p(testo.data());
    const bool sostituito = calcolo && s.usato != scelto;
    if (!s.ignoto) {
        p << kAttenzione;
        p.Giorno(giorno);
        p << kIlLuogo;
        // A namesake under another code: both are told by their codes.
        const bool omonimo = sostituito && gruppi::StessoTesto(u.Nome, l.Nome) &&
                             gruppi::StessoTesto(u.Provincia, l.Provincia);
        p.Luogo(l.Nome, l.Provincia, omonimo ? l.Codice : std::string_view());
        if (omonimo)
            p << kVirgola;
        p << kNonInVigore << aCapo;
        Periodi(p, periodi);
    }
    if (quanti > 0) {
        if (!s.ignoto)
            p << aCapo;
        p << kAllora;
        if (s.come == Come::Parte)
            p << kParteDi;
        for (std::size_t i = 0; i < quanti; ++i) {
            if (i > 0)
                p << kODi;
            p.Luogo(nominati[i].Nome, nominati[i].Provincia, nominati[i].Codice);
        }
        if (sostituito)
            p << kUsato;
        p << kPunto;
    }
    testo.resize(static_cast<std::size_t>(p.Dove() - testo.data()));
}

}  // namespace

int FontiVigore::Seguito(int numero) {
    return SeguitoDi(*this, numero);
}

int SeguitoDi(FontiVigore& fonti, int numero) {
    const Luogo l = fonti.Localita(numero);
    if (l.Variazione != "A" || l.NumVariazione <= 0)
        return 0;
    const TVariazione& v = fonti.Variazione(l.NumVariazione);
    const std::span<const TPeriodo> periodi = fonti.Periodi(numero);
    const int32_t fine = periodi.empty() ? 0 : periodi.back().Fine;
    int primo = 0;
    for (const int m : fonti.ConNome(v.Nome1)) {
        if (m == numero || !gruppi::StessoTesto(fonti.Localita(m).Provincia, v.Provincia1))
            continue;
        primo = primo == 0 ? m : primo;
        // The day after: a day past fine is in force the day after it ends, for every
        // calendar day; a later day would name a place made after the merger.
        if (Fine(fine) && VigoreIl(fonti.Periodi(m), GiornoDopo(fine)) == StatoVigore::InVigore)
            return m;
    }
    return primo;
}

std::string TestoGiorno(int32_t giorno) {
    std::string testo(10, '\0');
    MettiGiorno(testo.data(), giorno);
    return testo;
}

std::optional<int> LuogoInVigoreTra(FontiVigore& fonti, std::string_view nome,
                                    std::string_view provincia, int32_t giorno) {
    if (giorno <= 0)
        return std::nullopt;
    std::optional<int> inVigore;
    int quantiInVigore = 0;
    std::optional<int> vicino;
    long long distanza = -1;
    bool pari = false;
    bool ignoto = false;
    for (const int n : fonti.ConNome(nome)) {
        if (!gruppi::StessoTesto(fonti.Localita(n).Provincia, provincia))
            continue;
        switch (fonti.Vigore(n, giorno)) {
            case StatoVigore::InVigore:
                inVigore = n;
                ++quantiInVigore;
                break;
            case StatoVigore::Ignoto:
                ignoto = true;
                break;
            case StatoVigore::NonInVigore: {
                const long long d = Distanza(fonti.Periodi(n), giorno);
                if (distanza < 0 || d < distanza) {
                    vicino = n;
                    distanza = d;
                    pari = false;
                } else if (d == distanza) {
                    pari = true;
                }
                break;
            }
        }
    }
    if (quantiInVigore > 0)
        return quantiInVigore == 1 ? inVigore : std::nullopt;
    if (ignoto || pari)
        return std::nullopt;
    return vicino;
}

int LuogoInVigore(FontiVigore& fonti, int scelto, int32_t giorno) {
    return Scegli(fonti, scelto, giorno).usato;
}

int LuogoEAvvisoVigore(FontiVigore& fonti, int scelto, int32_t giorno, std::string& testo,
                       char aCapo) {
    const Scelta s = Scegli(fonti, scelto, giorno);
    Componi(fonti, scelto, giorno, s, true, testo, aCapo);
    return s.usato;
}

std::string AvvisoVigore(FontiVigore& fonti, int scelto, int32_t giorno, char aCapo) {
    std::string testo;
    LuogoEAvvisoVigore(fonti, scelto, giorno, testo, aCapo);
    return testo;
}

std::string AvvisoVigoreCodice(FontiVigore& fonti, int numero, int32_t giorno) {
    std::string testo;
    AvvisoVigoreCodice(fonti, numero, giorno, testo);
    return testo;
}

bool SenzaAvvisoVigoreCodice(FontiVigore& fonti, int numero, int32_t giorno) {
    return !Scegli(fonti, numero, giorno, true).avviso;
}

void AvvisoVigoreCodice(FontiVigore& fonti, int numero, int32_t giorno, std::string& testo,
                        char aCapo) {
    Componi(fonti, numero, giorno, Scegli(fonti, numero, giorno, true), false, testo, aCapo);
}

}  // namespace brevando::luoghi
