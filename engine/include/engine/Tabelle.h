#pragma once
// The fixed alphabets and value tables of the fiscal code.
// All texts are Windows-1252 bytes; accented capitals are written as escapes.

#include <array>
#include <string_view>

namespace brevando::motore {

// The tables keep their rows as the rules give them.
// clang-format off
// The vowels: the plain ones, then the accented capitals (Ä before Ã).
inline constexpr std::string_view Vocali =
    "AEIOU\xC0\xC1\xC2\xC4\xC3\xC5\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD2\xD3\xD4\xD5\xD6\xD9\xDA\xDB\xDC";

// Accented capitals folded to plain letters; entry i of NonAccentate replaces entry i of Accentate.
inline constexpr std::string_view Accentate =
    "\xC0\xC1\xC2\xC4\xC3\xC5\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD1\xD2\xD3\xD4\xD5\xD6\xD9\xDA\xDB\xDC";
inline constexpr std::string_view NonAccentate = "AAAAAACEEEEIIIINOOOOOUUUU";

// Month letters, January first.
inline constexpr std::string_view Mesi = "ABCDEHLMPRST";

// The code's alphabet; a character's position indexes ValoriDispari and ValoriPari.
inline constexpr std::string_view Alfabeto = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Check-character values at odd positions (1st, 3rd, ... 15th), in Alfabeto order.
inline constexpr std::array<int, 36> ValoriDispari = {
    1,  0,  5,  7,  9,  13, 15, 17, 19, 21, 2,  4,  18, 20, 11, 3,  6,  8,
    12, 14, 16, 10, 22, 25, 24, 23, 1,  0,  5,  7,  9,  13, 15, 17, 19, 21};

// Check-character values at even positions: letters 0-25, digits 0-9.
inline constexpr std::array<int, 36> ValoriPari = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
    18, 19, 20, 21, 22, 23, 24, 25, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9};

// Letters that stand for digits in a code shared by two persons (L = 0 ... V = 9).
inline constexpr std::string_view Omocodici = "LMNPQRSTUV";
inline constexpr std::string_view Cifre = "0123456789";
// Places (counted from 0) of the digits a substitute letter may stand for, in the
// order of substitution: from the right.
inline constexpr std::array<std::size_t, 7> PosizioniOmocodia = {14, 13, 12, 10, 9, 7, 6};

// Characters allowed in a surname or first name; the blank and the apostrophe must stay first.
inline constexpr std::string_view Ammessi =
    " 'ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "\xC0\xC1\xC2\xC4\xC3\xC5\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD1\xD2\xD3\xD4\xD5\xD6\xD9\xDA\xDB\xDC";

static_assert(Vocali.size() == 28);
static_assert(Accentate.size() == 25 && NonAccentate.size() == 25);
static_assert(Mesi.size() == 12 && Alfabeto.size() == 36);
static_assert(Omocodici.size() == 10 && Cifre.size() == 10);
static_assert(Ammessi.size() == 53);

// Position (1-based) of the first occurrence of c in table, 0 when absent.
constexpr int Posizione(std::string_view table, char c) {
    const auto pos = table.find(c);
    return pos == std::string_view::npos ? 0 : static_cast<int>(pos) + 1;
}
// clang-format on

}  // namespace brevando::motore
