#pragma once
// Texts at the edge of the command line: UTF-8 outside, Windows-1252 inside.

#include <cstdint>
#include <string>
#include <string_view>

#include "places/Righe.h"
#include "places/Windows1252.h"

namespace brevando::cli {

using namespace brevando::luoghi;

// Replaces out with the Windows-1252 form of utf8; characters that have none, and
// bytes that are not valid UTF-8, become '?' (which no name rule accepts).
void InWindows1252(std::string_view utf8, std::string& out);

// Appends the UTF-8 form of a Windows-1252 text.
void AggiungiUtf8(std::string& out, std::string_view w1252);
std::string InUtf8(std::string_view w1252);

// Replaces out with the Windows-1252 form of utf8 in capitals: InWindows1252, then
// MaiuscoleWindows1252.
void InMaiuscole(std::string_view utf8, std::string& out);

// The text without blanks and tabs at either end. Inline: every field of every row
// of a batch passes through it.
inline std::string_view SenzaSpaziEsterni(std::string_view testo) {
    const auto spazio = [](char c) { return c == ' ' || c == '\t'; };
    while (!testo.empty() && spazio(testo.front())) testo.remove_prefix(1);
    while (!testo.empty() && spazio(testo.back())) testo.remove_suffix(1);
    return testo;
}

// True when every byte is ASCII: such a Windows-1252 text is its own UTF-8 form.
// Inline: a batch asks it of short texts on every row. A text of eight bytes or more
// ends with a group that overlaps the one before, so no byte is left for a loop.
inline bool SoloAscii(std::string_view testo) {
    using namespace gruppi;
    const char* const c = testo.data();
    const std::size_t n = testo.size();
    uint64_t tutti = n < 8 ? LeggiCorto(c, n) : Carica(c + n - 8);
    for (std::size_t i = 0; i + 8 < n; i += 8) tutti |= Carica(c + i);
    return (tutti & kAlto) == 0;
}

}  // namespace brevando::cli
