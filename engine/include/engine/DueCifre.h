#pragma once
// Two-digit numbers written from a table: dates are made of them, in the check's
// decoded data and in the warnings of a batch, one row after another.

#include <array>
#include <cstddef>
#include <cstring>

namespace brevando::motore {

namespace due_cifre {

// The two digits of each number 0-99, one after the other.
inline constexpr std::array<char, 200> kTabella = [] {
    std::array<char, 200> t{};
    for (std::size_t n = 0; n < 100; ++n) {
        t[2 * n] = static_cast<char>('0' + n / 10);
        t[2 * n + 1] = static_cast<char>('0' + n % 10);
    }
    return t;
}();

}  // namespace due_cifre

// Writes n (0-99) as two digits at out and returns where they end.
inline char* ScriviDueCifre(char* out, unsigned n) {
    std::memcpy(out, &due_cifre::kTabella[2 * static_cast<std::size_t>(n)], 2);
    return out + 2;
}

}  // namespace brevando::motore
