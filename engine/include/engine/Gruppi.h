#pragma once
// Groups of eight bytes taken as one number, for the loops that go through texts
// eight bytes at a time: the first byte in the lowest place, and a test answering in
// the top bit of each byte.

#include <cstdint>

namespace gruppi {

inline constexpr uint64_t kUno = 0x0101010101010101ULL;   // 1 in every byte
inline constexpr uint64_t kAlto = 0x8080808080808080ULL;  // the top bit of every byte
inline constexpr uint64_t kBianchi = kUno * ' ';          // eight blanks

}  // namespace gruppi
