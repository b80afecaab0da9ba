/*
 * Packs texts into owned blocks, each stored as a four-byte length followed by its bytes, and
 * returns a positive number built from the block index and the offset.
 */
#include "places/TestiTenuti.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace brevando::luoghi {

int32_t TestiTenuti::Aggiungi(std::string_view testo) {
    constexpr std::size_t kTesta = sizeof(uint32_t);
    if (testo.size() > std::numeric_limits<uint32_t>::max() - kTesta)
        throw std::length_error("testo troppo lungo da tenere");
    const std::size_t spazio = kTesta + testo.size();
    // A text that would overrun the current block opens a new one, sized to the text when the text
    // is longer than kDimensioneBlocco.
    if (usati_ + spazio > kDimensioneBlocco) {
        // Numbers are positive 32-bit: 2^15 blocks at most.
        if (blocchi_.size() >= (std::size_t{1} << (31 - kBitPosto)))
            throw std::length_error("troppi testi da tenere");
        blocchi_.push_back(std::make_unique<char[]>(std::max(spazio, kDimensioneBlocco)));
        usati_ = 0;
    }
    char* p = blocchi_.back().get() + usati_;
    const auto lunghezza = static_cast<uint32_t>(testo.size());
    std::memcpy(p, &lunghezza, kTesta);
    if (!testo.empty())
        std::memcpy(p + kTesta, testo.data(), testo.size());
    // The block index sits above the kBitPosto offset bits, so block 2 at offset 40 gives (2 <<
    // kBitPosto) | 40, and the +1 on return keeps every number above zero.
    const auto numero = static_cast<uint32_t>(((blocchi_.size() - 1) << kBitPosto) | usati_);
    // A long text fills its block of its own: the next text starts another.
    usati_ = std::min(usati_ + spazio, kDimensioneBlocco);
    return static_cast<int32_t>(numero + 1);
}

}  // namespace brevando::luoghi
