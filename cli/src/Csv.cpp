#include "Csv.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "places/Windows1252.h"

namespace {

constexpr std::size_t kBlocco = 1 << 20;
// Bytes past the end of a field that Chiudi fills with blanks, so that it reads the
// field in whole groups of eight.
constexpr std::size_t kCoda = 8;

// What a byte asks of the field that holds it.
enum Classe : uint8_t {
    kVirgolette = 1,  // the field goes in quotes
    kDoppia = 2,      // a quote, written twice
    kACapo = 4,       // a line break
};

constexpr std::array<uint8_t, 256> CostruisciClassi() {
    std::array<uint8_t, 256> k{};
    k[','] = kVirgolette;
    k['"'] = kVirgolette | kDoppia;
    k['\r'] = kVirgolette | kACapo;
    k['\n'] = kVirgolette | kACapo;
    return k;
}

constexpr std::array<uint8_t, 256> kClassi = CostruisciClassi();

constexpr uint64_t kUno = 0x0101010101010101ULL;
constexpr uint64_t kAlto = 0x8080808080808080ULL;

// The high bit of (x - 1) & ~x is set in some byte exactly when some byte of x is 0.
constexpr uint64_t Zeri(uint64_t x) {
    return (x - kUno) & ~x;
}

// Whether one of eight bytes may need looking at: a comma, a quote, or a byte below
// 0x20, among which the line breaks. Bytes of UTF-8 sequences never do.
constexpr bool Sospetti(uint64_t w) {
    const uint64_t sotto20 = (w - kUno * 0x20) & ~w;
    return ((sotto20 | Zeri(w ^ (kUno * ',')) | Zeri(w ^ (kUno * '"'))) & kAlto) != 0;
}

// Puts the field [campo, fine) in quotes with its quotes doubled (doppie of them), in
// place; the room after fine is there. Returns the new end.
char* Virgolette(char* campo, char* fine, std::size_t doppie) {
    char* const nuovaFine = fine + doppie + 2;
    if (doppie == 0) {
        std::memmove(campo + 1, campo, static_cast<std::size_t>(fine - campo));
    } else {
        // From the end, so that each byte moves once and before it is overwritten.
        char* a = nuovaFine - 1;
        for (const char* da = fine; da > campo;) {
            const char c = *--da;
            *--a = c;
            if (c == '"')
                *--a = '"';
        }
    }
    campo[0] = '"';
    nuovaFine[-1] = '"';
    return nuovaFine;
}

}  // namespace

ScrittoreCsv::ScrittoreCsv(std::FILE* file)
    : file_(file), buffer_(new char[kBlocco + 4096]), capienza_(kBlocco + 4096) {}

ScrittoreCsv::~ScrittoreCsv() {
    try {
        Svuota();
    } catch (...) {
        // The caller flushes explicitly to learn of failures; nothing more to do here.
    }
}

// Room for n more bytes: the buffer is written out first when they do not fit, and
// grows only for a field longer than a block.
char* ScrittoreCsv::Allarga(std::size_t n) {
    Svuota();
    if (n > capienza_) {
        buffer_.reset(new char[n]);
        capienza_ = n;
    }
    return buffer_.get() + usati_;
}

char* ScrittoreCsv::Apri(std::size_t n) {
    char* p = Spazio(1 + n + kCoda);
    if (!primoCampo_)
        *p++ = ',';
    primoCampo_ = false;
    return p;
}

// The text is already in place, as it stands: the bytes that matter are looked for
// eight at a time, and only a group holding one is gone through byte by byte.
void ScrittoreCsv::Chiudi(char* campo, char* fine, bool inBianco) {
    std::memset(fine, ' ', kCoda);  // blanks ask for nothing
    unsigned classi = 0;
    std::size_t doppie = 0;
    for (char* p = campo; p < fine; p += 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        if (!Sospetti(w))
            continue;
        for (std::size_t k = 0; k < 8; ++k) {
            const uint8_t c = kClassi[static_cast<uint8_t>(p[k])];
            if (inBianco && (c & kACapo) != 0) {
                p[k] = ' ';
                continue;
            }
            classi |= c;
            doppie += (c & kDoppia) != 0;
        }
    }
    if ((classi & kVirgolette) != 0)
        fine = Virgolette(campo, fine, doppie);
    usati_ = static_cast<std::size_t>(fine - buffer_.get());
}

void ScrittoreCsv::Campo(std::string_view utf8) {
    char* const campo = Apri(2 * utf8.size() + 2);
    if (!utf8.empty())
        std::memcpy(campo, utf8.data(), utf8.size());
    Chiudi(campo, campo + utf8.size(), false);
}

void ScrittoreCsv::CampoW1252(std::string_view w1252) {
    char* const campo = Apri(MassimoUtf8(w1252.size()) + 2);
    Chiudi(campo, ScriviUtf8(w1252, campo), false);
}

void ScrittoreCsv::CampoMessaggio(std::string_view w1252) {
    CampoMessaggi({&w1252, 1});
}

void ScrittoreCsv::CampoMessaggi(std::span<const std::string_view> w1252) {
    constexpr std::string_view kTra = " | ";
    std::size_t n = 2;
    for (const std::string_view m : w1252) n += MassimoUtf8(m.size()) + kTra.size();
    char* const campo = Apri(n);
    char* p = campo;
    for (std::size_t i = 0; i < w1252.size(); ++i) {
        if (i > 0)
            p = std::copy(kTra.begin(), kTra.end(), p);
        p = ScriviUtf8(w1252[i], p);
    }
    Chiudi(campo, p, true);
}

void ScrittoreCsv::FineRiga() {
    *Spazio(1) = '\n';
    ++usati_;
    primoCampo_ = true;
    if (usati_ >= kBlocco)
        Svuota();
}

void ScrittoreCsv::Svuota() {
    if (usati_ > 0) {
        const auto scritti = std::fwrite(buffer_.get(), 1, usati_, file_);
        const bool completo = scritti == usati_;
        usati_ = 0;
        if (!completo)
            throw std::runtime_error("errore di scrittura");
    }
    if (std::fflush(file_) != 0)
        throw std::runtime_error("errore di scrittura");
}
