#include "places/Vigore.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/DueCifre.h"
#include "places/Windows1252.h"

namespace {

// The warning's fixed texts.
constexpr std::string_view kAttenzione = "Attenzione: alla data di nascita (";
constexpr std::string_view kIlLuogo = ") il luogo ";
constexpr std::string_view kAperta = " (";
constexpr std::string_view kNonInVigore = ") non era in vigore.";
constexpr std::string_view kEra = "Era in vigore";
constexpr std::string_view kDal = " dal ";
constexpr std::string_view kAl = " al ";
constexpr std::string_view kPunto = ".";
constexpr std::string_view kAllora = "Alla data di nascita il luogo era ";
constexpr std::string_view kCodice = "), codice ";

// The longest warning, but for the names, province and code it shows (its two line
// breaks counted).
constexpr std::size_t kTestoFisso = kAttenzione.size() + 10 + kIlLuogo.size() + kAperta.size() +
                                    kNonInVigore.size() + 1 + kEra.size() + kDal.size() + 10 +
                                    kAl.size() + 10 + kPunto.size() + 1 + kAllora.size() +
                                    kAperta.size() + kCodice.size() + kPunto.size();

// A warning is written straight into its one text: c is where the next part goes,
// and each of these returns where the part written ends.
char* Metti(char* c, std::string_view parte) {
    return std::copy(parte.begin(), parte.end(), c);
}

// "GG/MM/AAAA", 10 bytes.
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

bool Vale(FontiVigore& fonti, int numero, int32_t giorno) {
    const TPeriodo* p = fonti.Periodo(numero);
    return p && VigoreIl(*p, giorno) == StatoVigore::InVigore;
}

bool NonInVigore(const TPeriodo* p, int32_t giorno) {
    return p && VigoreIl(*p, giorno) == StatoVigore::NonInVigore;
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

// The place in force on giorno in the stead of place numero, if one is known: by its
// own name, not another name that leads to it (DOBERD\xD2 DEL LAGO-DOBERDOB, not DOBERDOB).
std::optional<int> LuogoAllora(FontiVigore& fonti, int numero, const Luogo& luogo, int32_t giorno) {
    for (const int n : fonti.StessoCodice(numero)) {
        if (n == numero)
            continue;
        const Luogo altro = fonti.Localita(n);
        if (altro.Variazione != "V" && !gruppi::StessoTesto(altro.Nome, luogo.Nome) &&
            Vale(fonti, n, giorno))
            return n;
    }
    if (luogo.Variazione == "A" && luogo.NumVariazione > 0) {
        const TVariazione& v = fonti.Variazione(luogo.NumVariazione);
        for (const int n : fonti.ConNome(v.Nome1)) {
            if (ValeNellaProvincia(fonti, n, v.Provincia1, giorno))
                return n;
        }
    }
    // Its name and province under another code.
    for (const int n : fonti.Omonimi(numero)) {
        if (n != numero && ValeNellaProvincia(fonti, n, luogo.Provincia, giorno) &&
            !gruppi::StessoTesto(fonti.Localita(n).Codice, luogo.Codice))
            return n;
    }
    return std::nullopt;
}

// The warning for place numero (luogo), not in force on giorno: its days were p.
// Written over testo, whose memory is reused, its lines broken by aCapo.
void Avviso(FontiVigore& fonti, int numero, const Luogo& luogo, std::string_view nome,
            std::string_view provincia, int32_t giorno, const TPeriodo& p, std::string& testo,
            char aCapo) {
    const std::optional<int> allora = LuogoAllora(fonti, numero, luogo, giorno);
    const Luogo a = allora ? fonti.Localita(*allora) : Luogo{};
    testo.resize(kTestoFisso + nome.size() + provincia.size() + a.Nome.size() + a.Provincia.size() +
                 a.Codice.size());
    char* c = testo.data();
    c = MettiGiorno(Metti(c, kAttenzione), giorno);
    c = Metti(Metti(Metti(Metti(c, kIlLuogo), nome), kAperta), provincia);
    c = Metti(c, kNonInVigore);
    *c++ = aCapo;
    c = Metti(c, kEra);
    if (p.Inizio != 0)
        c = MettiGiorno(Metti(c, kDal), p.Inizio);
    if (p.Fine != 0 && p.Fine != TPeriodo::kInVigore)
        c = MettiGiorno(Metti(c, kAl), p.Fine);
    c = Metti(c, kPunto);
    if (allora) {
        *c++ = aCapo;
        c = Metti(Metti(Metti(Metti(c, kAllora), a.Nome), kAperta), a.Provincia);
        c = Metti(Metti(Metti(c, kCodice), a.Codice), kPunto);
    }
    testo.resize(static_cast<std::size_t>(c - testo.data()));
}

}  // namespace

std::string TestoGiorno(int32_t giorno) {
    std::string testo(10, '\0');
    MettiGiorno(testo.data(), giorno);
    return testo;
}

std::optional<int> LuogoInVigoreTra(FontiVigore& fonti, std::string_view nome,
                                    std::string_view provincia, int32_t giorno) {
    if (giorno <= 0)
        return std::nullopt;
    return UnicoInVigore(fonti, fonti.ConNome(nome), 0, provincia, giorno);
}

int LuogoInVigore(FontiVigore& fonti, int scelto, int32_t giorno) {
    if (giorno <= 0)
        return scelto;
    const TPeriodo* p = fonti.Periodo(scelto);
    if (!p || VigoreIl(*p, giorno) == StatoVigore::InVigore)
        return scelto;
    // scelto was not in force, or has no known dates at all (a code found only in
    // old fiscal codes, such as GEORGIA Z136 beside today's Z254): the one place of
    // its name and province known to be in force that day is the one to use.
    // scelto itself is never the one found.
    const std::span<const int> omonimi = fonti.Omonimi(scelto);
    if (std::ranges::all_of(omonimi, [scelto](int n) { return n == scelto; }))
        return scelto;  // most names: no other place bears it
    const std::string_view provincia = fonti.Localita(scelto).Provincia;
    return UnicoInVigore(fonti, omonimi, scelto, provincia, giorno).value_or(scelto);
}

std::string AvvisoVigore(FontiVigore& fonti, int numero, std::string_view nome,
                         std::string_view provincia, int32_t giorno, char aCapo) {
    std::string testo;
    AvvisoVigore(fonti, numero, nome, provincia, giorno, testo, aCapo);
    return testo;
}

void AvvisoVigore(FontiVigore& fonti, int numero, std::string_view nome, std::string_view provincia,
                  int32_t giorno, std::string& testo, char aCapo) {
    testo.clear();
    if (giorno <= 0)
        return;
    const TPeriodo* p = fonti.Periodo(numero);
    if (!NonInVigore(p, giorno))
        return;
    Avviso(fonti, numero, fonti.Localita(numero), nome, provincia, giorno, *p, testo, aCapo);
}

std::string AvvisoVigoreCodice(FontiVigore& fonti, int numero, int32_t giorno) {
    std::string testo;
    AvvisoVigoreCodice(fonti, numero, giorno, testo);
    return testo;
}

void AvvisoVigoreCodice(FontiVigore& fonti, int numero, int32_t giorno, std::string& testo,
                        char aCapo) {
    testo.clear();
    // Most codes: their place was in force, or its dates are unknown.
    if (giorno <= 0)
        return;
    const TPeriodo* p = fonti.Periodo(numero);
    if (!NonInVigore(p, giorno))
        return;
    for (const int n : fonti.StessoCodice(numero)) {
        if (n != numero && Vale(fonti, n, giorno))
            return;
    }
    const Luogo luogo = fonti.Localita(numero);
    Avviso(fonti, numero, luogo, luogo.Nome, luogo.Provincia, giorno, *p, testo, aCapo);
}
