#include "places/Vigore.h"

namespace {

bool Vale(FontiVigore& fonti, int numero, int32_t giorno) {
    const std::optional<TPeriodo> p = fonti.Periodo(numero);
    return p && VigoreIl(*p, giorno) == StatoVigore::InVigore;
}

// The places named nome in province provincia, other than numero, in force on giorno.
std::vector<int> OmonimiInVigore(FontiVigore& fonti, int numero, std::string_view nome,
                                 std::string_view provincia, int32_t giorno) {
    std::vector<int> trovati;
    for (int n : fonti.ConNome(nome)) {
        if (n != numero && fonti.Localita(n).Provincia == provincia && Vale(fonti, n, giorno))
            trovati.push_back(n);
    }
    return trovati;
}

// The place in force on giorno in the stead of place numero, if one is known.
std::optional<int> LuogoAllora(FontiVigore& fonti, int numero, const TLocalita& luogo,
                               int32_t giorno) {
    for (int n : fonti.ConCodice(luogo.Codice)) {
        if (n != numero && fonti.Localita(n).Nome != luogo.Nome && Vale(fonti, n, giorno))
            return n;
    }
    if (luogo.Variazione == "A" && luogo.NumVariazione > 0) {
        const TVariazione v = fonti.Variazione(luogo.NumVariazione);
        for (int n : fonti.ConNome(v.Nome1)) {
            if (fonti.Localita(n).Provincia == v.Provincia1 && Vale(fonti, n, giorno))
                return n;
        }
    }
    for (int n : OmonimiInVigore(fonti, numero, luogo.Nome, luogo.Provincia, giorno)) {
        if (fonti.Localita(n).Codice != luogo.Codice)
            return n;
    }
    return std::nullopt;
}

}  // namespace

StatoVigore VigoreIl(const TPeriodo& periodo, int32_t giorno) {
    if (periodo.Inizio == 0 && periodo.Fine == 0)
        return StatoVigore::Ignoto;
    if (periodo.Inizio != 0 && giorno < periodo.Inizio)
        return StatoVigore::NonInVigore;
    if (periodo.Fine != 0 && giorno > periodo.Fine)
        return StatoVigore::NonInVigore;
    return StatoVigore::InVigore;
}

std::string TestoGiorno(int32_t giorno) {
    std::string testo = "00/00/0000";
    const int parti[3] = {giorno % 100, giorno / 100 % 100, giorno / 10000 % 10000};
    testo[0] = static_cast<char>('0' + parti[0] / 10);
    testo[1] = static_cast<char>('0' + parti[0] % 10);
    testo[3] = static_cast<char>('0' + parti[1] / 10);
    testo[4] = static_cast<char>('0' + parti[1] % 10);
    for (int i = 9, anno = parti[2]; i >= 6; --i, anno /= 10)
        testo[static_cast<std::size_t>(i)] = static_cast<char>('0' + anno % 10);
    return testo;
}

std::optional<int> LuogoInVigoreTra(FontiVigore& fonti, std::string_view nome,
                                    std::string_view provincia, int32_t giorno) {
    if (giorno <= 0)
        return std::nullopt;
    const std::vector<int> trovati = OmonimiInVigore(fonti, 0, nome, provincia, giorno);
    if (trovati.size() != 1)
        return std::nullopt;
    return trovati.front();
}

int LuogoInVigore(FontiVigore& fonti, int scelto, int32_t giorno) {
    if (giorno <= 0)
        return scelto;
    const std::optional<TPeriodo> p = fonti.Periodo(scelto);
    if (!p || VigoreIl(*p, giorno) == StatoVigore::InVigore)
        return scelto;
    // scelto was not in force, or has no known dates at all (a code found only in
    // old fiscal codes, such as GEORGIA Z136 beside today's Z254): the one place of
    // its name and province known to be in force that day is the one to use.
    // scelto itself is never the one found.
    const TLocalita luogo = fonti.Localita(scelto);
    return LuogoInVigoreTra(fonti, luogo.Nome, luogo.Provincia, giorno).value_or(scelto);
}

std::string AvvisoVigore(FontiVigore& fonti, int numero, std::string_view nome,
                         std::string_view provincia, int32_t giorno) {
    if (giorno <= 0)
        return {};
    const std::optional<TPeriodo> p = fonti.Periodo(numero);
    if (!p || VigoreIl(*p, giorno) != StatoVigore::NonInVigore)
        return {};
    std::string testo = "Attenzione: alla data di nascita (" + TestoGiorno(giorno) + ") il luogo ";
    testo.append(nome).append(" (").append(provincia).append(") non era in vigore.\rEra in vigore");
    if (p->Inizio != 0)
        testo += " dal " + TestoGiorno(p->Inizio);
    if (p->Fine != 0 && p->Fine != TPeriodo::kInVigore)
        testo += " al " + TestoGiorno(p->Fine);
    testo += ".";
    const TLocalita luogo = fonti.Localita(numero);
    if (const std::optional<int> allora = LuogoAllora(fonti, numero, luogo, giorno)) {
        const TLocalita a = fonti.Localita(*allora);
        testo += "\rAlla data di nascita il luogo era " + a.Nome + " (" + a.Provincia +
                 "), codice " + a.Codice + ".";
    }
    return testo;
}

std::string AvvisoVigoreCodice(FontiVigore& fonti, int numero, int32_t giorno) {
    // Most codes: their place was in force, or its dates are unknown.
    const std::optional<TPeriodo> p = fonti.Periodo(numero);
    if (giorno <= 0 || !p || VigoreIl(*p, giorno) != StatoVigore::NonInVigore)
        return {};
    const TLocalita luogo = fonti.Localita(numero);
    for (int n : fonti.ConCodice(luogo.Codice)) {
        if (n != numero && Vale(fonti, n, giorno))
            return {};
    }
    return AvvisoVigore(fonti, numero, luogo.Nome, luogo.Provincia, giorno);
}
