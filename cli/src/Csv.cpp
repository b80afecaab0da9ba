#include "Csv.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "Testo.h"
#include "places/Windows1252.h"

namespace brevando::cli {

using namespace brevando::luoghi;

namespace {

constexpr std::size_t kBlocco = 1 << 20;
using gruppi::kSette;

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

// What the writer looks at in the bytes that it converts, Innocui of all of them and,
// for messages, InnocuiOSeparatori: types of this file's own, one for each form, so that
// ScriviUtf8, which each of them has one caller for, is put inline there.
template <typename Forma>
struct GuardaCampo {
    uint64_t& innocui;
    char separatore;
    void operator()(uint64_t w) const { innocui &= scrittura::Innocui(w, separatore); }
};

template <typename Forma>
struct GuardaMessaggi {
    uint64_t& innocui;
    uint64_t& senzaAltro;
    char separatore;
    void operator()(uint64_t w) const {
        innocui &= scrittura::Innocui(w, separatore);
        senzaAltro &= scrittura::InnocuiOSeparatori(w);
    }
};

}  // namespace

// The field [campo, fine), in which a byte may ask for something: each group of eight
// that may hold one is told exactly which of its bytes are separators, quotes and line
// breaks. Line breaks become blanks when inBianco; otherwise they, separators and
// quotes put the field in quotes. Returns the new end.
template <typename Forma>
char* ScrittoreCsvIn<Forma>::Sistema(char* campo, char* fine, bool inBianco) const {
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
        virgolette |= quote | Uguali(w, a, forma_.Separatore());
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

template <typename Forma>
ScrittoreCsvIn<Forma>::ScrittoreCsvIn(std::FILE* file, Forma forma)
    : forma_(forma), file_(file), buffer_(new char[kBlocco + 4096]), capienza_(kBlocco + 4096) {
    if (forma_.Bom()) {
        constexpr std::string_view kBom = "\xEF\xBB\xBF";
        std::memcpy(buffer_.get(), kBom.data(), kBom.size());
        usati_ = kBom.size();
    }
}

template <typename Forma>
ScrittoreCsvIn<Forma>::~ScrittoreCsvIn() {
    try {
        Svuota();
    } catch (...) {
        // The caller flushes explicitly to learn of failures; nothing more to do here.
    }
}

// Room for n more bytes: the buffer is written out first when they do not fit, and
// grows only for a field longer than a block.
template <typename Forma>
char* ScrittoreCsvIn<Forma>::Allarga(std::size_t n) {
    Svuota();
    if (n > capienza_) {
        buffer_.reset(new char[n]);
        capienza_ = n;
    }
    return buffer_.get() + usati_;
}

template <typename Forma>
void ScrittoreCsvIn<Forma>::CampoW1252(std::string_view w1252) {
    if (forma_.Codifica() == CodificaCsv::Windows1252) {
        CampoComE(w1252);
        return;
    }
    char* const campo = Apri(MassimoUtf8(w1252.size()) + 2);
    uint64_t innocui = ~uint64_t{0};
    char* const fine = ScriviUtf8(w1252, campo, GuardaCampo<Forma>{innocui, forma_.Separatore()});
    Chiudi(campo, fine, innocui, false);
}

template <typename Forma>
void ScrittoreCsvIn<Forma>::CampoDaUtf8(std::string_view utf8) {
    if (SoloAscii(utf8)) {
        CampoComE(utf8);
        return;
    }
    testo_.clear();
    AggiungiWindows1252(testo_, utf8);
    CampoComE(testo_);
}

// Joined in a string of the writer's, then written as they are.
template <typename Forma>
void ScrittoreCsvIn<Forma>::CampoMessaggiW1252(std::span<const std::string_view> w1252) {
    testo_.clear();
    for (std::size_t i = 0; i < w1252.size(); ++i) {
        if (i > 0)
            testo_ += " | ";
        testo_ += w1252[i];
    }
    char* const campo = Apri(2 * testo_.size() + 2);
    uint64_t innocui;
    char* const fine = Copia(testo_, campo, innocui);
    Chiudi(campo, fine, innocui, true);
}

template <typename Forma>
void ScrittoreCsvIn<Forma>::CampoMessaggio(std::string_view w1252) {
    CampoMessaggi({&w1252, w1252.empty() ? 0U : 1U});
}

// Converted and looked at in one pass; the joins ask for nothing.
template <typename Forma>
void ScrittoreCsvIn<Forma>::CampoMessaggi(std::span<const std::string_view> w1252) {
    if (forma_.Codifica() == CodificaCsv::Windows1252) {
        CampoMessaggiW1252(w1252);
        return;
    }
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
    const GuardaMessaggi<Forma> guarda{innocui, senzaAltro, forma_.Separatore()};
    for (std::size_t i = 0; i < w1252.size(); ++i) {
        if (i > 0)
            p = std::copy(kTra.begin(), kTra.end(), p);
        p = ScriviUtf8(w1252[i], p, guarda);
    }
    // A message that asks for anything mostly holds commas, the usual separator, and
    // nothing else (a warning names a code after one): it is only put in quotes, with no
    // second look.
    if (Sospetti(innocui) && !Sospetti(senzaAltro)) {
        usati_ = static_cast<std::size_t>(Virgolette(campo, p, 0) - buffer_.get());
        return;
    }
    Chiudi(campo, p, innocui, true);
}

template <typename Forma>
void ScrittoreCsvIn<Forma>::FineRiga() {
    const std::string_view aCapo = forma_.ACapo();
    std::memcpy(Spazio(aCapo.size()), aCapo.data(), aCapo.size());
    usati_ += aCapo.size();
    primoCampo_ = true;
    if (usati_ >= kBlocco)
        Svuota();
}

template <typename Forma>
void ScrittoreCsvIn<Forma>::Svuota() {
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

template class ScrittoreCsvIn<FormaUsuale>;
template class ScrittoreCsvIn<FormaScelta>;

std::string_view Utf8DaCampoW1252(std::string_view w1252, std::string& spazio) {
    if (SoloAscii(w1252))
        return w1252;
    spazio.resize(MassimoUtf8(w1252.size()));
    char* const inizio = spazio.data();
    char* out = inizio;
    for (const char c : w1252) {
        const auto b = static_cast<uint8_t>(c);
        const FormaUtf8& f = kFormeUtf8[b];
        // The undefined bytes, which the table gives as C1 controls.
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) {
            *out++ = c;
        } else {
            std::memcpy(out, f.byte.data(), 3);
            out += f.lunghezza;
        }
    }
    spazio.resize(static_cast<std::size_t>(out - inizio));
    return spazio;
}

}  // namespace brevando::cli
