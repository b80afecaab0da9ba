#include "places/Maiuscole.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "places/Windows1252.h"

namespace brevando::luoghi {

namespace {

// The capital of every byte.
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

// Capitals of eight ASCII bytes at once. With no byte above 0x7F no sum carries into
// the next byte: the high bit of b + (0x80 - 'a') tells b >= 'a', that of
// b + (0x80 - 'z' - 1) tells b > 'z', and a small letter loses its 0x20.
constexpr uint64_t MaiuscoleAscii(uint64_t w) {
    using namespace gruppi;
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
    if (((static_cast<uint64_t>(x) | y) & gruppi::kAlto) != 0)
        return false;
    x = static_cast<Pezzo>(MaiuscoleAscii(x));
    y = static_cast<Pezzo>(MaiuscoleAscii(y));
    std::memcpy(a, &x, k);
    std::memcpy(a + n - k, &y, k);
    return true;
}

}  // namespace

bool CopiaMaiuscoleAscii(std::string_view testo, char* a) {
    const char* const da = testo.data();
    const std::size_t n = testo.size();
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

// Texts in capitals stay so: after a stop at a byte that is not ASCII, every byte is
// turned on its own from the start.
void MaiuscoleWindows1252(std::string& testo) {
    if (!CopiaMaiuscoleAscii(testo, testo.data()))
        MaiuscoleUnoAUno(testo.data(), testo.size());
}

}  // namespace brevando::luoghi
