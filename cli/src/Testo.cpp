#include "Testo.h"

#include <array>
#include <cstdint>
#include <cstring>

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

namespace {

// The capital of every byte, as the input fields turn typed letters into capitals.
constexpr std::array<uint8_t, 256> CostruisciMaiuscole() {
    std::array<uint8_t, 256> m{};
    for (int i = 0; i < 256; ++i) {
        const auto b = static_cast<uint8_t>(i);
        m[i] = b;
        if (b >= 'a' && b <= 'z') {
            m[i] = b - 0x20;
        } else if (b >= 0xE0 && b <= 0xFE && b != 0xF7) {  // à..þ except ÷
            m[i] = b - 0x20;
        } else if (b == 0x9A || b == 0x9C || b == 0x9E) {  // š œ ž
            m[i] = b - 0x10;
        } else if (b == 0xFF) {  // ÿ
            m[i] = 0x9F;
        }
    }
    return m;
}

constexpr std::array<uint8_t, 256> kMaiuscole = CostruisciMaiuscole();

constexpr uint64_t kUno = 0x0101010101010101ULL;
constexpr uint64_t kAlto = 0x8080808080808080ULL;

// Capitals of eight ASCII bytes at once. With no byte above 0x7F no sum carries into
// the next byte: the high bit of b + (0x80 - 'a') tells b >= 'a', that of
// b + (0x80 - 'z' - 1) tells b > 'z', and a small letter loses its 0x20.
constexpr uint64_t MaiuscoleAscii(uint64_t w) {
    const uint64_t almenoA = w + kUno * (0x80 - 'a');
    const uint64_t oltreZ = w + kUno * (0x80 - 'z' - 1);
    return w ^ ((almenoA & ~oltreZ & kAlto) >> 2);
}

void MaiuscoleUnoAUno(char* c, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        c[i] = static_cast<char>(kMaiuscole[static_cast<uint8_t>(c[i])]);
}

// Capitals of the n ASCII bytes at da, written at a (which may be da), n from k to 2k,
// in two pieces of k bytes that overlap: a capital stays a capital, so the bytes in
// both come out right. False, with nothing written, when a byte is not ASCII.
template <typename Pezzo>
bool MaiuscoleInDuePezzi(const char* da, char* a, std::size_t n) {
    constexpr std::size_t k = sizeof(Pezzo);
    Pezzo x, y;
    std::memcpy(&x, da, k);
    std::memcpy(&y, da + n - k, k);
    if (((static_cast<uint64_t>(x) | y) & kAlto) != 0)
        return false;
    x = static_cast<Pezzo>(MaiuscoleAscii(x));
    y = static_cast<Pezzo>(MaiuscoleAscii(y));
    std::memcpy(a, &x, k);
    std::memcpy(a + n - k, &y, k);
    return true;
}

// Capitals of the n bytes at da written at a (which may be da), when they are all
// ASCII; false otherwise, with some of them written. Texts in capitals stay so, so the
// caller may then turn every byte of da on its own.
bool MaiuscoleAsciiIn(const char* da, char* a, std::size_t n) {
    if (n < 2) {
        if (n == 1) {
            if ((static_cast<uint8_t>(da[0]) & 0x80) != 0)
                return false;
            a[0] = static_cast<char>(kMaiuscole[static_cast<uint8_t>(da[0])]);
        }
        return true;
    }
    if (n < 4)
        return MaiuscoleInDuePezzi<uint16_t>(da, a, n);
    if (n < 8)
        return MaiuscoleInDuePezzi<uint32_t>(da, a, n);
    std::size_t i = 0;
    for (; n - i > 16; i += 8) {
        if (!MaiuscoleInDuePezzi<uint64_t>(da + i, a + i, 8))
            return false;
    }
    return MaiuscoleInDuePezzi<uint64_t>(da + i, a + i, n - i);
}

}  // namespace

void Maiuscole(std::string& testo) {
    if (!MaiuscoleAsciiIn(testo.data(), testo.data(), testo.size()))
        MaiuscoleUnoAUno(testo.data(), testo.size());
}

// Most fields are ASCII: copied, looked at and turned in one pass.
void InMaiuscole(std::string_view utf8, std::string& out) {
    out.resize(utf8.size());
    if (MaiuscoleAsciiIn(utf8.data(), out.data(), utf8.size()))
        return;
    InWindows1252(utf8, out);
    Maiuscole(out);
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
