#include "Csv.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "Testo.h"

namespace {

constexpr std::size_t kBlocco = 1 << 20;

// Characters that make a field quoted, and the bytes that are not ASCII.
struct Classi {
    std::array<uint8_t, 256> speciale{};
    std::array<uint8_t, 256> alto{};
};

constexpr Classi CostruisciClassi() {
    Classi k{};
    for (const char c : {',', '"', '\r', '\n'}) k.speciale[static_cast<uint8_t>(c)] = 1;
    for (int b = 0x80; b < 256; ++b) k.alto[b] = 1;
    return k;
}

constexpr Classi kClassi = CostruisciClassi();

bool Contiene(std::string_view testo, const std::array<uint8_t, 256>& classe) {
    unsigned trovato = 0;
    for (const char c : testo) trovato |= classe[static_cast<uint8_t>(c)];
    return trovato != 0;
}

// Bytes of w equal to c get their high bit set (any other byte gets 0 there).
constexpr uint64_t Uguali(uint64_t w, char c) {
    constexpr uint64_t kUno = 0x0101010101010101ULL;
    constexpr uint64_t kAlto = 0x8080808080808080ULL;
    const uint64_t x = w ^ (kUno * static_cast<uint8_t>(c));
    return (x - kUno) & ~x & kAlto;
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

void ScrittoreCsv::Campo(std::string_view utf8) {
    // Room for the separator, the quotes, every quote doubled and a word written whole.
    char* const inizio = Spazio(2 * utf8.size() + 3 + 8);
    char* p = inizio;
    if (!primoCampo_)
        *p++ = ',';
    primoCampo_ = false;
    // Copied as it stands, eight bytes at a time, while looking for what needs quotes;
    // quoted again if anything does.
    char* const campo = p;
    const char* c = utf8.data();
    const std::size_t n = utf8.size();
    uint64_t speciale = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, c + i, 8);
        std::memcpy(p + i, &w, 8);
        speciale |= Uguali(w, ',') | Uguali(w, '"') | Uguali(w, '\r') | Uguali(w, '\n');
    }
    for (; i < n; ++i) {
        speciale |= kClassi.speciale[static_cast<uint8_t>(c[i])];
        p[i] = c[i];
    }
    p += n;
    if (speciale != 0) {
        p = campo;
        *p++ = '"';
        for (const char x : utf8) {
            if (x == '"')
                *p++ = '"';
            *p++ = x;
        }
        *p++ = '"';
    }
    usati_ += static_cast<std::size_t>(p - inizio);
}

void ScrittoreCsv::CampoW1252(std::string_view w1252) {
    if (!Contiene(w1252, kClassi.alto)) {
        Campo(w1252);
        return;
    }
    scratch_.clear();
    AggiungiUtf8(scratch_, w1252);
    Campo(scratch_);
}

void ScrittoreCsv::CampoMessaggio(std::string_view w1252) {
    if (w1252.empty()) {
        Campo({});
        return;
    }
    scratch_.clear();
    AggiungiUtf8(scratch_, w1252);
    for (char& c : scratch_) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    Campo(scratch_);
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
