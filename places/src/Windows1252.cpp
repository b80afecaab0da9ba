#include "places/Windows1252.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace brevando::luoghi {

namespace {

// Code points of bytes 0x80-0x9F; 0 marks the five bytes Windows-1252 leaves undefined.
constexpr std::array<char32_t, 32> kAlti = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr char32_t CodicePunto(uint8_t b) {
    if (b >= 0x80 && b <= 0x9F) {
        const char32_t alto = kAlti[b - 0x80];
        return alto != 0 ? alto : b;  // undefined bytes pass through as C1 controls
    }
    return b;
}

constexpr FormaUtf8 Codifica(char32_t cp) {
    FormaUtf8 f;
    if (cp < 0x80) {
        f.byte = {static_cast<char>(cp), 0, 0};
        f.lunghezza = 1;
    } else if (cp < 0x800) {
        f.byte = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F)), 0};
        f.lunghezza = 2;
    } else {
        f.byte = {static_cast<char>(0xE0 | (cp >> 12)),
                  static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                  static_cast<char>(0x80 | (cp & 0x3F))};
        f.lunghezza = 3;
    }
    f.gruppo = gruppi::kBianchi;
    for (std::size_t k = 0; k < f.lunghezza; ++k)
        f.gruppo = (f.gruppo << 8) | static_cast<uint8_t>(f.byte[k]);
    return f;
}

constexpr std::array<FormaUtf8, 256> CostruisciUtf8() {
    std::array<FormaUtf8, 256> t{};
    for (int b = 0; b < 256; ++b) t[b] = Codifica(CodicePunto(static_cast<uint8_t>(b)));
    return t;
}

using gruppi::kAlto;

// Eight bytes of p, all ASCII: most texts are made of such runs, copied whole.
bool OttoAscii(const char* p, uint64_t& w) {
    w = gruppi::Carica(p);
    return (w & kAlto) == 0;
}

// Length of the run of ASCII bytes at the start of testo.
std::size_t TrattoAscii(std::string_view testo) {
    const char* c = testo.data();
    std::size_t i = 0;
    uint64_t w;
    while (i + 8 <= testo.size() && OttoAscii(c + i, w)) i += 8;
    while (i < testo.size() && static_cast<uint8_t>(c[i]) < 0x80) ++i;
    return i;
}

std::optional<uint8_t> ByteDi(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<uint8_t>(cp);
    for (size_t i = 0; i < kAlti.size(); ++i) {
        if (kAlti[i] == cp && cp != 0)
            return static_cast<uint8_t>(0x80 + i);
        if (kAlti[i] == 0 && cp == 0x80 + i)
            return static_cast<uint8_t>(cp);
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
    if (b0 < 0x80)
        return b0;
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
        if (b0 == 0xE0)
            minimo = 0xA0;
        if (b0 == 0xED)
            massimo = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        seguiti = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0)
            minimo = 0x90;
        if (b0 == 0xF4)
            massimo = 0x8F;
    } else {
        return std::nullopt;  // a continuation byte, C0, C1 or F5-FF
    }
    for (int k = 0; k < seguiti; ++k) {
        if (i >= testo.size())
            return std::nullopt;
        const auto b = static_cast<uint8_t>(testo[i]);
        if (b < minimo || b > massimo)
            return std::nullopt;
        minimo = 0x80;
        massimo = 0xBF;
        cp = (cp << 6) | (b & 0x3F);
        ++i;
    }
    return cp;
}

// Appends the Windows-1252 form of testo to out; false at the first character that
// has none when sostituisci is false (out then holds the text up to there). A text all
// ASCII, as most are, is one look and one append.
bool Converti(std::string_view testo, bool sostituisci, std::string& out) {
    size_t i = TrattoAscii(testo);
    out.append(testo.data(), i);
    if (i == testo.size())
        return true;
    out.reserve(out.size() + testo.size() - i);
    while (i < testo.size()) {
        const auto cp = Decodifica(testo, i);
        const auto b = cp ? ByteDi(*cp) : std::nullopt;
        if (b) {
            out += static_cast<char>(*b);
        } else if (sostituisci) {
            out += '?';
        } else {
            return false;
        }
        const std::size_t ascii = TrattoAscii(testo.substr(i));
        out.append(testo.data() + i, ascii);
        i += ascii;
    }
    return true;
}

}  // namespace

constinit const std::array<FormaUtf8, 256> kFormeUtf8 = CostruisciUtf8();

std::string Utf8DaWindows1252(std::string_view testo) {
    std::string out(MassimoUtf8(testo.size()), '\0');
    out.resize(static_cast<std::size_t>(ScriviUtf8(testo, out.data()) - out.data()));
    return out;
}

std::optional<std::string> Windows1252DaUtf8(std::string_view testo, bool sostituisci) {
    std::string out;
    if (!Converti(testo, sostituisci, out))
        return std::nullopt;
    return out;
}

void AggiungiWindows1252(std::string& out, std::string_view utf8) {
    Converti(utf8, true, out);
}

}  // namespace brevando::luoghi
