#pragma once
// A text of at most N bytes held in place. The decoded parts of a code (surname and
// name letters, date, sex) have the same few bytes on every row of a batch: held in a
// std::string, each of them cost a call to copy it.

#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace brevando::cli {

template <std::size_t N>
class TestoBreve {
    static_assert(N > 0 && N <= UINT8_MAX);

public:
    // Throws std::length_error for a text longer than N: the holder knows its bound.
    void Assegna(std::string_view testo) {
        if (testo.size() == N) {  // the usual case, a copy of a size known here
            std::memcpy(testo_.data(), testo.data(), N);
        } else if (testo.size() < N) {
            std::memcpy(testo_.data(), testo.data(), testo.size());
        } else {
            throw std::length_error("testo oltre i " + std::to_string(N) + " caratteri");
        }
        lunghezza_ = static_cast<uint8_t>(testo.size());
    }
    std::string_view Vista() const { return {testo_.data(), lunghezza_}; }
    // Copies the text to out, which has room for N bytes, and returns its end: all N
    // bytes go, a copy of a size known here, and those past the text are left for
    // what follows to overwrite.
    char* CopiaIn(char* out) const {
        std::memcpy(out, testo_.data(), N);
        return out + lunghezza_;
    }
    operator std::string_view() const { return Vista(); }
    bool operator==(std::string_view altro) const { return Vista() == altro; }

private:
    std::array<char, N> testo_{};
    uint8_t lunghezza_ = 0;
};

}  // namespace brevando::cli
