#pragma once
// Groups of eight bytes taken as one number, for the loops that go through texts
// eight bytes at a time: the first byte in the lowest place, and a test answering in
// the top bit of each byte.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace brevando::motore {

namespace gruppi {

inline constexpr uint64_t kUno = 0x0101010101010101ULL;   // 1 in every byte
inline constexpr uint64_t kAlto = 0x8080808080808080ULL;  // the top bit of every byte
inline constexpr uint64_t kSette = ~kAlto;                // the low seven bits of every byte
inline constexpr uint64_t kBianchi = kUno * ' ';          // eight blanks

// Eight bytes as one number, the first byte lowest, so that the first byte marked by
// a test is the lowest mark on any machine.
inline uint64_t Carica(const char* p) {
    uint64_t w = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&w, p, 8);
    } else {
        for (int k = 7; k >= 0; --k) w = (w << 8) | static_cast<uint8_t>(p[k]);
    }
    return w;
}

// The eight bytes of w at p, as Carica read them.
inline void Posa(char* p, uint64_t w) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, &w, 8);
    } else {
        for (int k = 0; k < 8; ++k, w >>= 8) p[k] = static_cast<char>(w & 0xFF);
    }
}

// The bytes of a text of fewer than eight, read in at most two overlapping loads of a
// fixed size (a copy of variable size would be a call), as one number that holds each
// of them (some twice) and blanks, for the tests that look at each byte.
inline uint64_t LeggiCorto(const char* c, std::size_t n) {
    if (n >= 4) {
        uint32_t a, b;
        std::memcpy(&a, c, 4);
        std::memcpy(&b, c + n - 4, 4);
        return a | static_cast<uint64_t>(b) << 32;
    }
    if (n >= 2) {
        uint16_t a, b;
        std::memcpy(&a, c, 2);
        std::memcpy(&b, c + n - 2, 2);
        return a | static_cast<uint64_t>(b) << 16 | (kBianchi << 32);
    }
    if (n == 1)
        return static_cast<uint8_t>(c[0]) | (kBianchi << 8);
    return kBianchi;
}

// Copies a text of fewer than eight bytes to out, by the same two loads, and returns
// what LeggiCorto does.
inline uint64_t CopiaCorto(const char* c, std::size_t n, char* out) {
    const uint64_t w = LeggiCorto(c, n);
    if (n >= 4) {
        const auto a = static_cast<uint32_t>(w), b = static_cast<uint32_t>(w >> 32);
        std::memcpy(out, &a, 4);
        std::memcpy(out + n - 4, &b, 4);
    } else if (n >= 2) {
        const auto a = static_cast<uint16_t>(w), b = static_cast<uint16_t>(w >> 16);
        std::memcpy(out, &a, 2);
        std::memcpy(out + n - 2, &b, 2);
    } else if (n == 1) {
        out[0] = c[0];
    }
    return w;
}

// Whether a and b are the same text. For the names, abbreviations and codes of places,
// most of sixteen bytes or fewer: those are compared in two overlapping groups (or
// pieces, as LeggiCorto reads them), with no call and no more than two branches on
// their length, which over places in random order would often be guessed wrong.
inline bool StessoTesto(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size())
        return false;
    if (n < 8)
        return LeggiCorto(a.data(), n) == LeggiCorto(b.data(), n);
    if (n > 16)
        return a == b;
    return ((Carica(a.data()) ^ Carica(b.data())) |
            (Carica(a.data() + n - 8) ^ Carica(b.data() + n - 8))) == 0;
}

}  // namespace gruppi

}  // namespace brevando::motore
