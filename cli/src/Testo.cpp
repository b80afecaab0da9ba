#include "Testo.h"

#include <cstdint>
#include <optional>

#include "places/Windows1252.h"

namespace {

bool SoloAscii(std::string_view testo) {
    for (char c : testo) {
        if (static_cast<uint8_t>(c) >= 0x80)
            return false;
    }
    return true;
}

}  // namespace

void InWindows1252(std::string_view utf8, std::string& out) {
    // Most fields are plain ASCII: copy them without a conversion.
    if (SoloAscii(utf8)) {
        out.assign(utf8);
        return;
    }
    out = *Windows1252DaUtf8(utf8, true);
}

void AggiungiUtf8(std::string& out, std::string_view w1252) {
    if (SoloAscii(w1252)) {
        out.append(w1252);
        return;
    }
    out += Utf8DaWindows1252(w1252);
}

std::string InUtf8(std::string_view w1252) {
    std::string out;
    AggiungiUtf8(out, w1252);
    return out;
}

void Maiuscole(std::string& testo) {
    for (char& c : testo) {
        const auto b = static_cast<uint8_t>(c);
        uint8_t m = b;
        if (b >= 'a' && b <= 'z') {
            m = b - 0x20;
        } else if (b >= 0xE0 && b <= 0xFE && b != 0xF7) {  // à..þ except ÷
            m = b - 0x20;
        } else if (b == 0x9A || b == 0x9C || b == 0x9E) {  // š œ ž
            m = b - 0x10;
        } else if (b == 0xFF) {  // ÿ
            m = 0x9F;
        }
        c = static_cast<char>(m);
    }
}

std::string_view SenzaSpaziEsterni(std::string_view testo) {
    const auto inizio = testo.find_first_not_of(" \t");
    if (inizio == std::string_view::npos)
        return {};
    const auto fine = testo.find_last_not_of(" \t");
    return testo.substr(inizio, fine - inizio + 1);
}

std::string SuUnaRiga(std::string_view messaggio) {
    std::string out(messaggio);
    for (char& c : out) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return out;
}
