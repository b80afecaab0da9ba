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
constexpr uint64_t kSette = 0x7F7F7F7F7F7F7F7FULL;
constexpr uint64_t kAlto = 0x8080808080808080ULL;

// Whether one of eight bytes may need looking at: a comma, a quote, or a byte below
// 0x20, among which the line breaks. Bytes of UTF-8 sequences never do. Each byte is
// tested on its own low seven bits a, so no sum carries into the next byte: the high
// bit of (a ^ c) + 0x7F is set when a differs from c, that of a + 0x60 when a is at
// least 0x20.
constexpr bool Sospetti(uint64_t w) {
    const uint64_t a = w & kSette;
    const uint64_t innocui =
        (((a ^ (kUno * ',')) + kSette) & ((a ^ (kUno * '"')) + kSette) & (a + kUno * 0x60)) | w;
    return (innocui & kAlto) != kAlto;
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

// The field [campo, fine) from the first group of eight that may hold a byte
// asking for something, p, on: those bytes are gone through one by one. Returns the
// new end. Kept out of Chiudi, whose loop then needs few registers.
[[gnu::noinline]] char* Sistema(char* campo, char* p, char* fine, bool inBianco) {
    unsigned classi = 0;
    std::size_t doppie = 0;
    for (; p < fine; p += 8) {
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
    return (classi & kVirgolette) != 0 ? Virgolette(campo, fine, doppie) : fine;
}

// Copies testo to out and returns the end: fields are short, and a call to memcpy
// would cost more than the copy. The bytes past a multiple of eight (or of four, or
// two) go in one more copy that overlaps the one before.
char* Copia(std::string_view testo, char* out) {
    const char* c = testo.data();
    const std::size_t n = testo.size();
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8) std::memcpy(out + i, c + i, 8);
        std::memcpy(out + n - 8, c + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(out, c, 4);
        std::memcpy(out + n - 4, c + n - 4, 4);
    } else if (n >= 2) {
        std::memcpy(out, c, 2);
        std::memcpy(out + n - 2, c + n - 2, 2);
    } else if (n == 1) {
        out[0] = c[0];
    }
    return out + n;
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
// eight at a time; most fields hold none and end here.
void ScrittoreCsv::Chiudi(char* campo, char* fine, bool inBianco) {
    std::memset(fine, ' ', kCoda);  // blanks ask for nothing
    char* p = campo;
    for (; p < fine; p += 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        if (Sospetti(w)) {
            fine = Sistema(campo, p, fine, inBianco);
            break;
        }
    }
    usati_ = static_cast<std::size_t>(fine - buffer_.get());
}

void ScrittoreCsv::Campo(std::string_view utf8) {
    char* const campo = Apri(2 * utf8.size() + 2);
    Chiudi(campo, Copia(utf8, campo), false);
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
