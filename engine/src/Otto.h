#pragma once
// Tests that look at eight characters at a time: each is a byte of one number, the
// first character in the lowest byte, and a test answers in the top bit of each byte.

#include <bit>
#include <cstdint>
#include <cstring>

#include "Classi.h"
#include "engine/Gruppi.h"

namespace brevando::motore {

namespace otto {

using gruppi::kAlto;
using gruppi::kUno;

inline uint64_t Otto(const char* c) {
    return gruppi::Carica(c);
}

// Top bit set in each byte that lies between basso and alto (both below 0x80). The
// sums work on the low seven bits, so no byte carries into the next.
constexpr uint64_t NelIntervallo(uint64_t otto, unsigned basso, unsigned alto) {
    const uint64_t sette = otto & ~kAlto;
    const uint64_t almenoBasso = sette + kUno * (0x80 - basso);
    const uint64_t oltreAlto = sette + kUno * (0x7F - alto);
    return almenoBasso & ~oltreAlto & ~otto & kAlto;
}

constexpr uint64_t Maiuscole(uint64_t otto) {
    return NelIntervallo(otto, 'A', 'Z');
}

constexpr uint64_t Cifre(uint64_t otto) {
    return NelIntervallo(otto, '0', '9');
}

static_assert(Maiuscole(0x5A41405B7A61FF80ULL) == 0x8080000000000000ULL);
static_assert(Cifre(0x39302F3AB0B9FF00ULL) == 0x8080000000000000ULL);

}  // namespace otto

}  // namespace brevando::motore
