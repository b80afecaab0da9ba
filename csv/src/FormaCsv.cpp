#include "csv/FormaCsv.h"

#include <cstdint>
#include <cstring>

#include "engine/Gruppi.h"

namespace brevando::csv {

using namespace brevando::motore;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
using gruppi::kAlto;

std::uint8_t Byte(char c) {
    return static_cast<std::uint8_t>(c);
}

// The separator and the line end of the header line, the text's first record: its
// separators and line breaks are those outside quotes.
void RiconosciIntestazione(std::string_view t, bool tutto, FormaCsv& forma) {
    bool virgolette = false;
    std::size_t virgole = 0;
    std::size_t puntiEVirgola = 0;
    std::size_t i = 0;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '"') {
            virgolette = !virgolette;  // a doubled quote closes and opens again
        } else if (virgolette) {
            continue;
        } else if (c == ',') {
            ++virgole;
        } else if (c == ';') {
            ++puntiEVirgola;
        } else if (c == '\n' || c == '\r') {
            break;
        }
    }
    forma.separatore = puntiEVirgola > 0 && virgole == 0 ? ';' : ',';
    if (i == t.size() || t[i] == '\n') {
        forma.aCapo = "\n";
    } else if (i + 1 < t.size()) {
        forma.aCapo = t[i + 1] == '\n' ? "\r\n" : "\r";
    } else {
        // A CR that ends what was read: a LF may follow it unseen.
        forma.aCapo = tutto ? "\r" : "\r\n";
    }
}

}  // namespace

std::size_t FineAscii(std::string_view testo) {
    const char* const c = testo.data();
    std::size_t i = 0;
    // Thirty-two bytes at a time, then eight, then one.
    for (std::uint64_t w[4]; i + 32 <= testo.size(); i += 32) {
        std::memcpy(w, c + i, 32);
        if (((w[0] | w[1] | w[2] | w[3]) & kAlto) != 0)
            break;
    }
    for (std::uint64_t w; i + 8 <= testo.size(); i += 8) {
        std::memcpy(&w, c + i, 8);
        if ((w & kAlto) != 0)
            break;
    }
    while (i < testo.size() && Byte(c[i]) < 0x80) ++i;
    return i;
}

bool Utf8Valido(std::string_view testo, bool tronco) {
    std::size_t i = 0;
    while (i < testo.size()) {
        i += FineAscii(testo.substr(i));
        if (i == testo.size())
            return true;
        const std::uint8_t b0 = Byte(testo[i]);
        int seguiti = 0;
        // The range of the second byte rules out overlong forms, surrogates and values
        // above U+10FFFF; every later byte is 0x80-0xBF.
        std::uint8_t minimo = 0x80;
        std::uint8_t massimo = 0xBF;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            seguiti = 1;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            seguiti = 2;
            minimo = b0 == 0xE0 ? 0xA0 : 0x80;
            massimo = b0 == 0xED ? 0x9F : 0xBF;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            seguiti = 3;
            minimo = b0 == 0xF0 ? 0x90 : 0x80;
            massimo = b0 == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;  // a continuation byte, C0, C1 or F5-FF
        }
        ++i;
        for (int k = 0; k < seguiti; ++k, ++i) {
            if (i == testo.size())
                return tronco;
            const std::uint8_t b = Byte(testo[i]);
            if (b < minimo || b > massimo)
                return false;
            minimo = 0x80;
            massimo = 0xBF;
        }
    }
    return true;
}

FormaCsv RiconosciForma(std::string_view inizio, bool tutto) {
    FormaCsv forma;
    forma.bom = inizio.starts_with(kBom);
    if (forma.bom)
        inizio.remove_prefix(kBom.size());
    RiconosciIntestazione(inizio, tutto, forma);
    forma.codifica =
        forma.bom || Utf8Valido(inizio, !tutto) ? CodificaCsv::Utf8 : CodificaCsv::Windows1252;
    return forma;
}

}  // namespace brevando::csv
