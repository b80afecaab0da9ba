#include "places/Record.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "places/Windows1252.h"

namespace {

// A cursor over one record's bytes: every field is read or written in turn, so the
// offsets of the layouts follow from the order of the calls.
class Lettore {
public:
    explicit Lettore(std::span<const std::byte> b) : b_(b) {}

    // Short string of capacity n: a length byte above n reads as n.
    std::string Testo(std::size_t n) { return std::string(Vista(n)); }
    std::string_view Vista(std::size_t n) {
        const auto lunghezza = std::min<std::size_t>(std::to_integer<uint8_t>(b_[pos_]), n);
        const std::string_view s(reinterpret_cast<const char*>(b_.data() + pos_ + 1), lunghezza);
        pos_ += n + 1;
        return s;
    }
    int16_t Intero() {
        const auto basso = std::to_integer<uint16_t>(b_[pos_]);
        const auto alto = std::to_integer<uint16_t>(b_[pos_ + 1]);
        pos_ += 2;
        return static_cast<int16_t>(static_cast<uint16_t>(basso | (alto << 8)));
    }
    int32_t Intero32() {
        uint32_t u = 0;
        for (int i = 3; i >= 0; --i)
            u = (u << 8) | std::to_integer<uint32_t>(b_[pos_ + static_cast<std::size_t>(i)]);
        pos_ += 4;
        return static_cast<int32_t>(u);
    }
    void Salta(std::size_t n) { pos_ += n; }

private:
    std::span<const std::byte> b_;
    std::size_t pos_ = 0;
};

class Scrittore {
public:
    explicit Scrittore(std::span<std::byte> b) : b_(b) {
        std::fill(b_.begin(), b_.end(), std::byte{0});
    }

    // Short string of capacity n: a longer text is cut to n characters.
    void Testo(const std::string& s, std::size_t n) {
        const auto lunghezza = std::min(s.size(), n);
        b_[pos_] = static_cast<std::byte>(lunghezza);
        std::memcpy(b_.data() + pos_ + 1, s.data(), lunghezza);
        pos_ += n + 1;
    }
    void Intero(int16_t v) {
        const auto u = static_cast<uint16_t>(v);
        b_[pos_] = static_cast<std::byte>(u & 0xFF);
        b_[pos_ + 1] = static_cast<std::byte>(u >> 8);
        pos_ += 2;
    }
    void Intero32(int32_t v) {
        auto u = static_cast<uint32_t>(v);
        for (std::size_t i = 0; i < 4; ++i, u >>= 8)
            b_[pos_ + i] = static_cast<std::byte>(u & 0xFF);
        pos_ += 4;
    }
    void Salta(std::size_t n) { pos_ += n; }

private:
    std::span<std::byte> b_;
    std::size_t pos_ = 0;
};

// 1 for the bytes no text may hold: control characters, and the five bytes that
// Windows-1252 leaves without a character.
constexpr std::array<uint8_t, 256> kIlleggibili = [] {
    std::array<uint8_t, 256> t{};
    for (int b = 0; b < 0x20; ++b) t[static_cast<std::size_t>(b)] = 1;
    for (int b : {0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D}) t[static_cast<std::size_t>(b)] = 1;
    return t;
}();

// True when all eight bytes are printable ASCII (0x20-0x7E), as nearly every byte of
// the files is. A byte's high bit is set by itself (0x80 and up), by the subtraction
// (under 0x20: the high bits are set first, so no byte borrows from the next) or by
// the addition (0x7F; a byte can carry into the next only when it is 0x80 or more,
// and then its own high bit has already refused the group).
bool Stampabili(uint64_t w) {
    using namespace gruppi;
    const uint64_t sotto = ~((w | kAlto) - kBianchi);
    const uint64_t sopra = w + kUno;
    return ((w | sotto | sopra) & kAlto) == 0;
}

// The rule itself: one table lookup and one "or" a byte, with no branch until the end.
// Out of line: the few texts that come here should not make every call save the
// registers of its loop.
[[gnu::noinline]] bool ByteLeggibili(std::string_view testo) {
    unsigned illeggibili = 0;
    for (const char c : testo) illeggibili |= kIlleggibili[static_cast<uint8_t>(c)];
    return illeggibili == 0;
}

// Every record of every file passes here when the files are opened. Nearly all
// their texts are printable ASCII, eight bytes of which are passed at once; a text
// with any other byte (an accented capital, or a fault) goes byte by byte through
// the table. Texts of eight bytes or more end with a group that overlaps the one
// before, so no byte is left for a loop. Inline wherever it is called: the call
// would cost as much as the test.
[[gnu::always_inline]] inline bool Leggibile(std::string_view testo) {
    const char* p = testo.data();
    const std::size_t n = testo.size();
    if (n == 0)
        return true;
    bool stampabili = true;
    if (n < 8) {
        stampabili = Stampabili(gruppi::LeggiCorto(p, n));
    } else {
        for (std::size_t i = 0; i + 8 < n; i += 8) stampabili &= Stampabili(gruppi::Carica(p + i));
        stampabili &= Stampabili(gruppi::Carica(p + n - 8));
    }
    return stampabili || ByteLeggibili(testo);
}

}  // namespace

bool TestoLeggibile(std::string_view testo) {
    return Leggibile(testo);
}

bool LocalitaLeggibile(std::span<const std::byte, TLocalita::Dimensione> b) {
    Lettore l(b);
    bool leggibile = Leggibile(l.Vista(35));
    leggibile &= Leggibile(l.Vista(2));
    leggibile &= Leggibile(l.Vista(4));
    leggibile &= Leggibile(l.Vista(1));
    return leggibile;
}

TLocalita DecodificaLocalita(std::span<const std::byte, TLocalita::Dimensione> b) {
    Lettore l(b);
    TLocalita r;
    r.Nome = l.Testo(35);
    r.Provincia = l.Testo(2);
    r.Codice = l.Testo(4);
    r.Variazione = l.Testo(1);
    r.NumVariazione = l.Intero();
    return r;
}

TIndiceLocalita DecodificaIndiceLocalita(
    std::span<const std::byte, TIndiceLocalita::Dimensione> b) {
    const VistaIndiceLocalita v = VediIndiceLocalita(b);
    return {std::string(v.Chiave), v.Posizione};
}

TVariazione DecodificaVariazione(std::span<const std::byte, TVariazione::Dimensione> b) {
    Lettore l(b);
    TVariazione r;
    r.Nome1 = l.Testo(35);
    r.Provincia1 = l.Testo(2);
    r.Nome2 = l.Testo(35);
    r.Provincia2 = l.Testo(2);
    r.Nome3 = l.Testo(35);
    r.Provincia3 = l.Testo(2);
    r.Nome4 = l.Testo(35);
    r.Provincia4 = l.Testo(2);
    return r;
}

TProvincia DecodificaProvincia(std::span<const std::byte, TProvincia::Dimensione> b) {
    Lettore l(b);
    TProvincia r;
    r.Sigla = l.Testo(2);
    r.Nome = l.Testo(20);
    return r;
}

TCodiceLocalita DecodificaCodiceLocalita(
    std::span<const std::byte, TCodiceLocalita::Dimensione> b) {
    const VistaCodiceLocalita v = VediCodiceLocalita(b);
    return {std::string(v.Codice), v.Posizione};
}

VistaCodiceLocalita VediCodiceLocalita(std::span<const std::byte, TCodiceLocalita::Dimensione> b) {
    Lettore l(b);
    VistaCodiceLocalita r;
    r.Codice = l.Vista(4);
    l.Salta(1);  // filler
    r.Posizione = l.Intero();
    return r;
}

VistaIndiceLocalita VediIndiceLocalita(std::span<const std::byte, TIndiceLocalita::Dimensione> b) {
    Lettore l(b);
    VistaIndiceLocalita r;
    r.Chiave = l.Vista(5);
    r.Posizione = l.Intero();
    return r;
}

TIndiceCodice DecodificaIndiceCodice(std::span<const std::byte, TIndiceCodice::Dimensione> b) {
    Lettore l(b);
    TIndiceCodice r;
    r.Chiave = l.Testo(3);
    r.Posizione = l.Intero();
    return r;
}

TPeriodo DecodificaPeriodo(std::span<const std::byte, TPeriodo::Dimensione> b) {
    Lettore l(b);
    TPeriodo r;
    r.Inizio = l.Intero32();
    r.Fine = l.Intero32();
    return r;
}

void Codifica(const TLocalita& r, std::span<std::byte, TLocalita::Dimensione> b) {
    Scrittore s(b);
    s.Testo(r.Nome, 35);
    s.Testo(r.Provincia, 2);
    s.Testo(r.Codice, 4);
    s.Testo(r.Variazione, 1);
    s.Intero(r.NumVariazione);
}

void Codifica(const TIndiceLocalita& r, std::span<std::byte, TIndiceLocalita::Dimensione> b) {
    Scrittore s(b);
    s.Testo(r.Chiave, 5);
    s.Intero(r.Posizione);
}

void Codifica(const TVariazione& r, std::span<std::byte, TVariazione::Dimensione> b) {
    Scrittore s(b);
    s.Testo(r.Nome1, 35);
    s.Testo(r.Provincia1, 2);
    s.Testo(r.Nome2, 35);
    s.Testo(r.Provincia2, 2);
    s.Testo(r.Nome3, 35);
    s.Testo(r.Provincia3, 2);
    s.Testo(r.Nome4, 35);
    s.Testo(r.Provincia4, 2);
}

void Codifica(const TProvincia& r, std::span<std::byte, TProvincia::Dimensione> b) {
    Scrittore s(b);
    s.Testo(r.Sigla, 2);
    s.Testo(r.Nome, 20);
}

void Codifica(const TCodiceLocalita& r, std::span<std::byte, TCodiceLocalita::Dimensione> b) {
    Scrittore s(b);
    s.Testo(r.Codice, 4);
    s.Salta(1);
    s.Intero(r.Posizione);
}

void Codifica(const TIndiceCodice& r, std::span<std::byte, TIndiceCodice::Dimensione> b) {
    Scrittore s(b);
    s.Testo(r.Chiave, 3);
    s.Intero(r.Posizione);
}

void Codifica(const TPeriodo& r, std::span<std::byte, TPeriodo::Dimensione> b) {
    Scrittore s(b);
    s.Intero32(r.Inizio);
    s.Intero32(r.Fine);
}
