#include "Csv.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "places/Windows1252.h"

namespace {

constexpr std::size_t kBlocco = 1 << 20;
constexpr uint64_t kSette = 0x7F7F7F7F7F7F7F7FULL;

// The high bit of each byte of w that is c, an ASCII byte (a: w's low seven bits).
constexpr uint64_t Uguali(uint64_t w, uint64_t a, char c) {
    return ~(((a ^ (gruppi::kUno * static_cast<uint8_t>(c))) + kSette) | w) & gruppi::kAlto;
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

// The field [campo, fine), in which a byte may ask for something: each group of eight
// that may hold one is told exactly which of its bytes are commas, quotes and line
// breaks. Line breaks
// become blanks when inBianco; otherwise they, commas and quotes put the field in
// quotes. Returns the new end.
char* ScrittoreCsv::Sistema(char* campo, char* fine, bool inBianco) {
    using namespace gruppi;
    std::memset(fine, ' ', kCoda);  // blanks ask for nothing
    uint64_t virgolette = 0;
    std::size_t doppie = 0;
    for (char* p = campo; p < fine; p += 8) {
        const uint64_t w = Carica(p);
        if (!Sospetti(Innocui(w)))
            continue;
        const uint64_t a = w & kSette;
        const uint64_t aCapo = Uguali(w, a, '\r') | Uguali(w, a, '\n');
        uint64_t quote = Uguali(w, a, '"');
        virgolette |= quote | Uguali(w, a, ',');
        for (; quote != 0; quote &= quote - 1) ++doppie;
        if (!inBianco) {
            virgolette |= aCapo;
        } else if (aCapo != 0) {
            const uint64_t interi = (aCapo >> 7) * 0xFF;
            Posa(p, (w & ~interi) | (kBianchi & interi));
        }
    }
    return virgolette != 0 ? Virgolette(campo, fine, doppie) : fine;
}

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

void ScrittoreCsv::CampoW1252(std::string_view w1252) {
    char* const campo = Apri(MassimoUtf8(w1252.size()) + 2);
    uint64_t innocui = ~uint64_t{0};
    char* const fine = ScriviUtf8(w1252, campo, [&](uint64_t w) { innocui &= Innocui(w); });
    Chiudi(campo, fine, innocui, false);
}

void ScrittoreCsv::CampoMessaggio(std::string_view w1252) {
    CampoMessaggi({&w1252, w1252.empty() ? 0U : 1U});
}

// Converted and looked at in one pass; the joins ask for nothing.
void ScrittoreCsv::CampoMessaggi(std::span<const std::string_view> w1252) {
    constexpr std::string_view kTra = " | ";
    std::size_t n = 2;
    for (const std::string_view m : w1252) n += MassimoUtf8(m.size()) + kTra.size();
    if (w1252.empty()) {  // most rows
        usati_ = static_cast<std::size_t>(Apri(0) - buffer_.get());
        return;
    }
    char* const campo = Apri(n);
    char* p = campo;
    uint64_t innocui = ~uint64_t{0};
    uint64_t senzaAltro = ~uint64_t{0};
    const auto guarda = [&](uint64_t w) {
        innocui &= Innocui(w);
        senzaAltro &= InnocuiOVirgole(w);
    };
    for (std::size_t i = 0; i < w1252.size(); ++i) {
        if (i > 0)
            p = std::copy(kTra.begin(), kTra.end(), p);
        p = ScriviUtf8(w1252[i], p, guarda);
    }
    // A message that asks for anything mostly holds commas and nothing else (a warning
    // names a code after one): it is only put in quotes, with no second look.
    if (Sospetti(innocui) && !Sospetti(senzaAltro)) {
        usati_ = static_cast<std::size_t>(Virgolette(campo, p, 0) - buffer_.get());
        return;
    }
    Chiudi(campo, p, innocui, true);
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
