#pragma once
// Texts kept for as long as this object, each one step from the number that names it.
// The change notes of a batch are composed once per place and given on many rows;
// held each in its own string, a note costs two reads from memory (the string, then
// its characters), and over a database of 15,000 places neither is in the cache.
// Here a number leads straight to the text's length and characters, side by side,
// in blocks that never move, so that a view given out stays valid.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace brevando::luoghi {

class TestiTenuti {
public:
    // Keeps a copy of testo and returns its number, 1 or more.
    int32_t Aggiungi(std::string_view testo);
    // The text of a number that Aggiungi gave.
    std::string_view Testo(int32_t numero) const {
        const char* p = Dove(numero);
        uint32_t lunghezza = 0;
        std::memcpy(&lunghezza, p, sizeof lunghezza);
        return {p + sizeof lunghezza, lunghezza};
    }

    // Where the text of numero lies, its length first: for asking the memory early.
    const char* Dove(int32_t numero) const {
        const auto posto = static_cast<uint32_t>(numero - 1);
        return blocchi_[posto >> kBitPosto].get() + (posto & kMascheraPosto);
    }

private:
    // A number is its block, then its place in the block. A text longer than a block
    // has a block of its own, at place 0.
    static constexpr unsigned kBitPosto = 16;
    static constexpr std::size_t kDimensioneBlocco = std::size_t{1} << kBitPosto;
    static constexpr uint32_t kMascheraPosto = kDimensioneBlocco - 1;
    std::vector<std::unique_ptr<char[]>> blocchi_;
    std::size_t usati_ = kDimensioneBlocco;  // in the last block; none yet
};

}  // namespace brevando::luoghi
