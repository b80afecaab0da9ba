#include "Testo.h"

#include <array>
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

namespace {

// The capital of every byte, as the input fields turn typed letters into capitals.
constexpr std::array<uint8_t, 256> CostruisciMaiuscole() {
    std::array<uint8_t, 256> m{};
    for (int i = 0; i < 256; ++i) {
        const auto b = static_cast<uint8_t>(i);
        m[i] = b;
        if (b >= 'a' && b <= 'z') {
            m[i] = b - 0x20;
        } else if (b >= 0xE0 && b <= 0xFE && b != 0xF7) {  // à..þ except ÷
            m[i] = b - 0x20;
        } else if (b == 0x9A || b == 0x9C || b == 0x9E) {  // š œ ž
            m[i] = b - 0x10;
        } else if (b == 0xFF) {  // ÿ
            m[i] = 0x9F;
        }
    }
    return m;
}

constexpr std::array<uint8_t, 256> kMaiuscole = CostruisciMaiuscole();

bool Spazio(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

void Maiuscole(std::string& testo) {
    for (char& c : testo) c = static_cast<char>(kMaiuscole[static_cast<uint8_t>(c)]);
}

std::string_view SenzaSpaziEsterni(std::string_view testo) {
    std::size_t inizio = 0;
    std::size_t fine = testo.size();
    while (inizio < fine && Spazio(testo[inizio])) ++inizio;
    while (fine > inizio && Spazio(testo[fine - 1])) --fine;
    return testo.substr(inizio, fine - inizio);
}

std::string SuUnaRiga(std::string_view messaggio) {
    std::string out(messaggio);
    for (char& c : out) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return out;
}
