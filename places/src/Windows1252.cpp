#include "places/Windows1252.h"

#include <array>
#include <cstdint>

namespace {

// Code points of bytes 0x80-0x9F; 0 marks the five bytes Windows-1252 leaves undefined.
constexpr std::array<char32_t, 32> kAlti = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t CodicePunto(uint8_t b) {
    if (b >= 0x80 && b <= 0x9F) {
        const char32_t alto = kAlti[b - 0x80];
        return alto != 0 ? alto : b;  // undefined bytes pass through as C1 controls
    }
    return b;
}

void AggiungiUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::optional<uint8_t> ByteDi(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<uint8_t>(cp);
    for (size_t i = 0; i < kAlti.size(); ++i) {
        if (kAlti[i] == cp && cp != 0) return static_cast<uint8_t>(0x80 + i);
        if (kAlti[i] == 0 && cp == 0x80 + i) return static_cast<uint8_t>(cp);
    }
    return std::nullopt;
}

// Decodes one UTF-8 sequence at testo[i]; advances i. Only well-formed sequences
// decode (the Unicode standard's table of well-formed byte sequences): overlong
// forms, surrogates, values above U+10FFFF and truncated sequences give nullopt.
// An ill-formed sequence advances i past its maximal subpart only (the lead byte
// and the continuation bytes that fit), so each one becomes a single replacement.
std::optional<char32_t> Decodifica(std::string_view testo, size_t& i) {
    const auto b0 = static_cast<uint8_t>(testo[i++]);
    if (b0 < 0x80) return b0;
    int seguiti = 0;
    char32_t cp = 0;
    // Range of the second byte, which rules out overlong forms, surrogates and
    // values above U+10FFFF; every later byte is 0x80-0xBF.
    uint8_t minimo = 0x80;
    uint8_t massimo = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        seguiti = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        seguiti = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) minimo = 0xA0;
        if (b0 == 0xED) massimo = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        seguiti = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) minimo = 0x90;
        if (b0 == 0xF4) massimo = 0x8F;
    } else {
        return std::nullopt;  // a continuation byte, C0, C1 or F5-FF
    }
    for (int k = 0; k < seguiti; ++k) {
        if (i >= testo.size()) return std::nullopt;
        const auto b = static_cast<uint8_t>(testo[i]);
        if (b < minimo || b > massimo) return std::nullopt;
        minimo = 0x80;
        massimo = 0xBF;
        cp = (cp << 6) | (b & 0x3F);
        ++i;
    }
    return cp;
}

}  // namespace

std::string Utf8DaWindows1252(std::string_view testo) {
    std::string out;
    out.reserve(testo.size() + testo.size() / 4);
    for (char c : testo) AggiungiUtf8(out, CodicePunto(static_cast<uint8_t>(c)));
    return out;
}

std::optional<std::string> Windows1252DaUtf8(std::string_view testo, bool sostituisci) {
    std::string out;
    out.reserve(testo.size());
    size_t i = 0;
    while (i < testo.size()) {
        const auto cp = Decodifica(testo, i);
        const auto b = cp ? ByteDi(*cp) : std::nullopt;
        if (b) {
            out += static_cast<char>(*b);
        } else if (sostituisci) {
            out += '?';
        } else {
            return std::nullopt;
        }
    }
    return out;
}
