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

// Capitals of the n bytes at c, n from k to 2k, in two pieces of k bytes that overlap:
// a capital stays a capital, so the bytes in both come out right.
template <typename Pezzo>
void MaiuscoleInDuePezzi(char* c, std::size_t n) {
    constexpr std::size_t k = sizeof(Pezzo);
    Pezzo a, b;
    std::memcpy(&a, c, k);
    std::memcpy(&b, c + n - k, k);
    if (((static_cast<uint64_t>(a) | b) & kAlto) != 0) {
        MaiuscoleUnoAUno(c, n);
        return;
    }
    a = static_cast<Pezzo>(MaiuscoleAscii(a));
    b = static_cast<Pezzo>(MaiuscoleAscii(b));
    std::memcpy(c, &a, k);
    std::memcpy(c + n - k, &b, k);
}

}  // namespace

void Maiuscole(std::string& testo) {
    char* c = testo.data();
    const std::size_t n = testo.size();
    if (n < 2) {
        MaiuscoleUnoAUno(c, n);
    } else if (n < 4) {
        MaiuscoleInDuePezzi<uint16_t>(c, n);
    } else if (n < 8) {
        MaiuscoleInDuePezzi<uint32_t>(c, n);
    } else {
        std::size_t i = 0;
        for (; n - i > 16; i += 8) MaiuscoleInDuePezzi<uint64_t>(c + i, 8);
        MaiuscoleInDuePezzi<uint64_t>(c + i, n - i);
    }
}

// A typed code is sixteen or so ASCII bytes, copied and turned to capitals in one
// pass, eight at a time (the last eight overlapping the group before: they are
// written the same either way); any other text takes the two steps.
void MaiuscoleInWindows1252(std::string_view utf8, std::string& out) {
    using gruppi::Carica;
    using gruppi::Posa;
    const char* const c = utf8.data();
    const std::size_t n = utf8.size();
    if (n >= 8) {
        if (out.size() != n)
            out.resize(n);
        char* const o = out.data();
        uint64_t alti = 0;
        for (std::size_t i = 0; i + 8 < n; i += 8) {
            const uint64_t w = Carica(c + i);
            alti |= w;
            Posa(o + i, MaiuscoleAscii(w));
        }
        const uint64_t w = Carica(c + n - 8);
        Posa(o + n - 8, MaiuscoleAscii(w));
        if (((alti | w) & kAlto) == 0)
            return;
    }
    InWindows1252(utf8, out);
    Maiuscole(out);
}

std::string SuUnaRiga(std::string_view messaggio) {
    std::string out(messaggio);
    for (char& c : out) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return out;
}
