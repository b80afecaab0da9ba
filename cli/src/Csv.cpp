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
char* ScrittoreCsv::Spazio(std::size_t n) {
    if (usati_ + n > capienza_) {
        Svuota();
        if (n > capienza_) {
            buffer_.reset(new char[n]);
            capienza_ = n;
        }
    }
    return buffer_.get() + usati_;
}

void ScrittoreCsv::Campo(std::string_view utf8) {
    // Room for the separator, the quotes and every quote doubled.
    char* const inizio = Spazio(2 * utf8.size() + 3);
    char* p = inizio;
    if (!primoCampo_)
        *p++ = ',';
    primoCampo_ = false;
    // Copied as it stands while looking for what needs quotes; quoted again if anything does.
    char* const campo = p;
    unsigned speciale = 0;
    for (const char c : utf8) {
        speciale |= kClassi.speciale[static_cast<uint8_t>(c)];
        *p++ = c;
    }
    if (speciale != 0) {
        p = campo;
        *p++ = '"';
        for (const char c : utf8) {
            if (c == '"')
                *p++ = '"';
            *p++ = c;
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
