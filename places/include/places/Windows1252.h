#pragma once
// Conversion between the Windows-1252 bytes used inside the program and UTF-8.

#include <optional>
#include <string>
#include <string_view>

std::string Utf8DaWindows1252(std::string_view testo);

// Characters with no Windows-1252 form make the result empty (nullopt), or are
// replaced with '?' when sostituisci is true.
std::optional<std::string> Windows1252DaUtf8(std::string_view testo, bool sostituisci = false);
