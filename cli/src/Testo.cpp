#include "Testo.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "places/Maiuscole.h"
#include "places/Windows1252.h"

namespace {

// Copies testo to out, which has room for it, and tells whether it is all ASCII: in
// groups of eight, the last one overlapping the one before, or in two overlapping
// pieces when shorter.
bool CopiaAscii(std::string_view testo, char* out) {
    using namespace gruppi;
    const char* const c = testo.data();
    const std::size_t n = testo.size();
    if (n < 8)
        return (CopiaCorto(c, n, out) & kAlto) == 0;
    uint64_t alti = 0;
    for (std::size_t i = 0; i + 8 < n; i += 8) {
        const uint64_t w = Carica(c + i);
        Posa(out + i, w);
        alti |= w;
    }
    const uint64_t w = Carica(c + n - 8);
    Posa(out + n - 8, w);
    return ((alti | w) & kAlto) == 0;
}

}  // namespace

// Most texts are ASCII, the same in both: copied and looked at in one pass.
void InWindows1252(std::string_view utf8, std::string& out) {
    out.resize(utf8.size());
    if (CopiaAscii(utf8, out.data()))
        return;
    out.clear();
    AggiungiWindows1252(out, utf8);
}

void AggiungiUtf8(std::string& out, std::string_view w1252) {
    const std::size_t prima = out.size();
    out.resize(prima + MassimoUtf8(w1252.size()));
    char* const inizio = out.data();
    out.resize(static_cast<std::size_t>(ScriviUtf8(w1252, inizio + prima) - inizio));
}

std::string InUtf8(std::string_view w1252) {
    std::string out;
    AggiungiUtf8(out, w1252);
    return out;
}

// Most fields are ASCII: copied, looked at and turned in one pass.
void InMaiuscole(std::string_view utf8, std::string& out) {
    out.resize(utf8.size());
    if (CopiaMaiuscoleAscii(utf8, out.data()))
        return;
    InWindows1252(utf8, out);
    MaiuscoleWindows1252(out);
}

std::vector<std::string> AltreGrafieDegliAccenti(std::string_view w1252) {
    // Vowel, the same with its accents (Windows-1252).
    static constexpr std::string_view kVocali = "AEIOU";
    static constexpr std::string_view kAccentate[] = {"\xC0", "\xC8\xC9", "\xCC", "\xD2", "\xD9"};
    static constexpr std::size_t kMassimoFinali = 3;
    const auto fineParola = [&](std::size_t i) {
        return i == w1252.size() || w1252[i] == ' ' || w1252[i] == '-';
    };
    // Each ending: where it starts, how long it is, and the forms it may take, the
    // one given first.
    struct Finale {
        std::size_t inizio, lunghezza;
        std::vector<std::string> forme;
    };
    std::vector<Finale> finali;
    for (std::size_t i = 0; i < w1252.size() && finali.size() < kMassimoFinali; ++i) {
        for (std::size_t v = 0; v < kVocali.size(); ++v) {
            std::size_t lunghezza = 0;
            if (w1252[i] == kVocali[v]) {
                const bool apostrofo = i + 1 < w1252.size() && w1252[i + 1] == '\'';
                lunghezza = apostrofo && fineParola(i + 2) ? 2 : fineParola(i + 1) ? 1 : 0;
            } else if (kAccentate[v].find(w1252[i]) != std::string_view::npos) {
                lunghezza = fineParola(i + 1) ? 1 : 0;
            }
            if (lunghezza == 0)
                continue;
            Finale f{i, lunghezza, {std::string(w1252.substr(i, lunghezza))}};
            for (std::string forma : {std::string(1, kVocali[v]), std::string{kVocali[v], '\''}}) {
                if (forma != f.forme[0])
                    f.forme.push_back(std::move(forma));
            }
            for (const char a : kAccentate[v]) {
                if (a != w1252[i])
                    f.forme.emplace_back(1, a);
            }
            finali.push_back(std::move(f));
        }
    }
    // Every combination of the forms but the name as it was given.
    std::vector<std::string> grafie;
    std::vector<std::size_t> scelta(finali.size(), 0);
    while (true) {
        std::size_t k = 0;
        while (k < scelta.size() && ++scelta[k] == finali[k].forme.size()) scelta[k++] = 0;
        if (k == scelta.size())
            return grafie;
        std::string grafia;
        std::size_t da = 0;
        for (std::size_t j = 0; j < finali.size(); ++j) {
            grafia.append(w1252.substr(da, finali[j].inizio - da))
                .append(finali[j].forme[scelta[j]]);
            da = finali[j].inizio + finali[j].lunghezza;
        }
        grafie.push_back(grafia.append(w1252.substr(da)));
    }
}
