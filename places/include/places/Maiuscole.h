#pragma once
// Capitals of Windows-1252 text, as the input fields turn typed letters into
// capitals and as the data files hold names: a-z, \xE0-\xFE but \xF7, and \x9A \x9C \x9E
// \xFF (š œ ž ÿ) become A-Z, \xC0-\xDE, \x8A \x8C \x8E \x9F; every other byte stays.

#include <string>
#include <string_view>

namespace brevando::luoghi {

// Turns the letters of testo into capitals. Texts of ASCII bytes, as most are, go
// eight bytes at a time.
void MaiuscoleWindows1252(std::string& testo);

// Writes the capitals of da at a, which has room for da.size() bytes and may be
// da.data(), when every byte of da is ASCII. False when one is not, with part of a
// written: the caller then converts da (to Windows-1252, say) and turns that with
// MaiuscoleWindows1252. For a copy and its capitals in one pass.
bool CopiaMaiuscoleAscii(std::string_view da, char* a);

}  // namespace brevando::luoghi
