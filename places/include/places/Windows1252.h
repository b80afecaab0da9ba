#pragma once
// Conversion between the Windows-1252 bytes used inside the program and UTF-8.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Gruppi.h"

namespace brevando::luoghi {

using namespace brevando::motore;

std::string Utf8DaWindows1252(std::string_view testo);

// Room that ScriviUtf8 may need for a text of n bytes: three for each byte.
constexpr std::size_t MassimoUtf8(std::size_t n) {
    return 3 * n;
}

// The UTF-8 form of one Windows-1252 byte, and the same bytes with blanks as a group.
struct FormaUtf8 {
    std::array<char, 3> byte{};
    uint8_t lunghezza = 0;
    uint64_t gruppo = 0;
};

// Every byte's form, worked out once: a conversion is a look-up and a copy.
extern const std::array<FormaUtf8, 256> kFormeUtf8;

// Writes the UTF-8 form of testo at out, which has room for MassimoUtf8(testo.size())
// bytes, and returns the end of what it wrote. For writers that fill their own buffer:
// guarda is given each byte written, in groups of eight taken as numbers (see
// gruppi::CopiaCorto), so that a writer looks at what it writes in the same pass. Runs of
// ASCII bytes, as most texts are, are copied eight at a time.
template <typename Guarda>
char* ScriviUtf8(std::string_view testo, char* out, Guarda&& guarda) {
    using namespace gruppi;
    const char* const c = testo.data();
    const std::size_t n = testo.size();
    std::size_t i = 0;
    if (n < 8) {
        // Written before it is known to be ASCII: the room is there either way.
        if (const uint64_t w = CopiaCorto(c, n, out); (w & kAlto) == 0) {
            guarda(w);
            return out + n;
        }
    } else {
        for (uint64_t w; i + 8 <= n && ((w = Carica(c + i)) & kAlto) == 0; i += 8) {
            Posa(out + i, w);
            guarda(w);
        }
        if (i + 8 > n) {
            // All ASCII so far, so the last eight bytes go where they stand in testo.
            if (const uint64_t w = Carica(c + n - 8); (w & kAlto) == 0) {
                Posa(out + n - 8, w);
                guarda(w);
                return out + n;
            }
        }
        out += i;
    }
    // Within the room promised: after i bytes at most 3i are written, and a group of
    // eight is copied only when eight more bytes remain to be read.
    while (i < n) {
        uint64_t w;
        if (i + 8 <= n && ((w = Carica(c + i)) & kAlto) == 0) {
            Posa(out, w);
            guarda(w);
            out += 8;
            i += 8;
            continue;
        }
        const FormaUtf8& f = kFormeUtf8[static_cast<uint8_t>(c[i++])];
        std::memcpy(out, f.byte.data(), 3);
        guarda(f.gruppo);
        out += f.lunghezza;
    }
    return out;
}

inline char* ScriviUtf8(std::string_view testo, char* out) {
    return ScriviUtf8(testo, out, [](uint64_t) {});
}

// Characters with no Windows-1252 form make the result empty (nullopt), or are
// replaced with '?' when sostituisci is true.
std::optional<std::string> Windows1252DaUtf8(std::string_view testo, bool sostituisci = false);

// Appends the Windows-1252 form of utf8 to out, reusing its memory; characters with
// none, and bytes that are not valid UTF-8, become '?'.
void AggiungiWindows1252(std::string& out, std::string_view utf8);

}  // namespace brevando::luoghi
