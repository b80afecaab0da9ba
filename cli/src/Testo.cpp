#include "Testo.h"

#include <cstdint>
#include <cstring>

#include "places/Maiuscole.h"
#include "places/Windows1252.h"

namespace brevando::cli {

using namespace brevando::luoghi;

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

// Most fields are ASCII: copied, looked at and turned in one pass.
void InMaiuscole(std::string_view utf8, std::string& out) {
    out.resize(utf8.size());
    if (CopiaMaiuscoleAscii(utf8, out.data()))
        return;
    InWindows1252(utf8, out);
    MaiuscoleWindows1252(out);
}

}  // namespace brevando::cli
