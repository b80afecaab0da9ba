#pragma once
// Conversion between the Windows-1252 bytes used inside the program and UTF-8.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

std::string Utf8DaWindows1252(std::string_view testo);

// Room that ScriviUtf8 may need for a text of n bytes: three for each byte.
constexpr std::size_t MassimoUtf8(std::size_t n) {
    return 3 * n;
}

// Writes the UTF-8 form of testo at out, which has room for MassimoUtf8(testo.size())
// bytes, and returns the end of what it wrote. For writers that fill their own buffer.
char* ScriviUtf8(std::string_view testo, char* out);

// Characters with no Windows-1252 form make the result empty (nullopt), or are
// replaced with '?' when sostituisci is true.
std::optional<std::string> Windows1252DaUtf8(std::string_view testo, bool sostituisci = false);

// Appends the Windows-1252 form of utf8 to out, reusing its memory; characters with
// none, and bytes that are not valid UTF-8, become '?'.
void AggiungiWindows1252(std::string& out, std::string_view utf8);
