#include "places/Record.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "places/Windows1252.h"

namespace brevando::luoghi {

namespace {

// Reads the fields of one record where its layout puts them.
class Lettore {
public:
    explicit Lettore(std::span<const std::byte> b) : b_(b) {}

    // Short string: a length byte above the capacity reads as the capacity.
    std::string Testo(CampoRecord c) const { return std::string(Vista(c)); }
    std::string_view Vista(CampoRecord c) const {
        const auto lunghezza =
            std::min<std::size_t>(std::to_integer<uint8_t>(b_[c.Posto]), c.Capacita);
        return {reinterpret_cast<const char*>(b_.data() + c.Posto + 1), lunghezza};
    }
    int16_t Intero(CampoRecord c) const {
        const auto basso = std::to_integer<uint16_t>(b_[c.Posto]);
        const auto alto = std::to_integer<uint16_t>(b_[c.Posto + 1]);
        return static_cast<int16_t>(static_cast<uint16_t>(basso | (alto << 8)));
    }
    int32_t Intero32(CampoRecord c) const {
        uint32_t u = 0;
        for (int i = 3; i >= 0; --i)
            u = (u << 8) | std::to_integer<uint32_t>(b_[c.Posto + static_cast<std::size_t>(i)]);
        return static_cast<int32_t>(u);
    }

private:
    std::span<const std::byte> b_;
};

// Writes the fields of one record where its layout puts them; unused bytes are zero.
class Scrittore {
public:
    explicit Scrittore(std::span<std::byte> b) : b_(b) {
        std::fill(b_.begin(), b_.end(), std::byte{0});
    }

    // Short string: a longer text is cut to the capacity.
    void Testo(const std::string& s, CampoRecord c) {
        const auto lunghezza = std::min(s.size(), c.Capacita);
        b_[c.Posto] = static_cast<std::byte>(lunghezza);
        std::memcpy(b_.data() + c.Posto + 1, s.data(), lunghezza);
    }
    void Intero(int16_t v, CampoRecord c) {
        const auto u = static_cast<uint16_t>(v);
        b_[c.Posto] = static_cast<std::byte>(u & 0xFF);
        b_[c.Posto + 1] = static_cast<std::byte>(u >> 8);
    }
    void Intero32(int32_t v, CampoRecord c) {
        auto u = static_cast<uint32_t>(v);
        for (std::size_t i = 0; i < 4; ++i, u >>= 8)
            b_[c.Posto + i] = static_cast<std::byte>(u & 0xFF);
    }

private:
    std::span<std::byte> b_;
};

// The name and the province of pair k (0-3) of a change record.
constexpr CampoRecord NomeVariazione(std::size_t k) {
    return {TracciatoVariazione::Nome.Posto + k * TracciatoVariazione::Coppia,
            TracciatoVariazione::Nome.Capacita};
}
constexpr CampoRecord ProvinciaVariazione(std::size_t k) {
    return {TracciatoVariazione::Provincia.Posto + k * TracciatoVariazione::Coppia,
            TracciatoVariazione::Provincia.Capacita};
}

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
    const Lettore l(b);
    bool leggibile = true;
    for (const CampoRecord c : TracciatoLocalita::Testi) leggibile &= Leggibile(l.Vista(c));
    return leggibile;
}

TLocalita DecodificaLocalita(std::span<const std::byte, TLocalita::Dimensione> b) {
    using T = TracciatoLocalita;
    const Lettore l(b);
    return {l.Testo(T::Nome), l.Testo(T::Provincia), l.Testo(T::Codice), l.Testo(T::Variazione),
            l.Intero(T::NumVariazione)};
}

TIndiceLocalita DecodificaIndiceLocalita(
    std::span<const std::byte, TIndiceLocalita::Dimensione> b) {
    const VistaIndiceLocalita v = VediIndiceLocalita(b);
    return {std::string(v.Chiave), v.Posizione};
}

TVariazione DecodificaVariazione(std::span<const std::byte, TVariazione::Dimensione> b) {
    const Lettore l(b);
    TVariazione r;
    std::string* const campi[][2] = {{&r.Nome1, &r.Provincia1},
                                     {&r.Nome2, &r.Provincia2},
                                     {&r.Nome3, &r.Provincia3},
                                     {&r.Nome4, &r.Provincia4}};
    for (std::size_t k = 0; k < 4; ++k) {
        *campi[k][0] = l.Testo(NomeVariazione(k));
        *campi[k][1] = l.Testo(ProvinciaVariazione(k));
    }
    return r;
}

TProvincia DecodificaProvincia(std::span<const std::byte, TProvincia::Dimensione> b) {
    const Lettore l(b);
    return {l.Testo(TracciatoProvincia::Sigla), l.Testo(TracciatoProvincia::Nome)};
}

TCodiceLocalita DecodificaCodiceLocalita(
    std::span<const std::byte, TCodiceLocalita::Dimensione> b) {
    const VistaCodiceLocalita v = VediCodiceLocalita(b);
    return {std::string(v.Codice), v.Posizione};
}

VistaCodiceLocalita VediCodiceLocalita(std::span<const std::byte, TCodiceLocalita::Dimensione> b) {
    const Lettore l(b);
    return {l.Vista(TracciatoCodiceLocalita::Codice), l.Intero(TracciatoCodiceLocalita::Posizione)};
}

VistaIndiceLocalita VediIndiceLocalita(std::span<const std::byte, TIndiceLocalita::Dimensione> b) {
    const Lettore l(b);
    return {l.Vista(TracciatoIndiceLocalita::Chiave), l.Intero(TracciatoIndiceLocalita::Posizione)};
}

TIndiceCodice DecodificaIndiceCodice(std::span<const std::byte, TIndiceCodice::Dimensione> b) {
    const Lettore l(b);
    return {l.Testo(TracciatoIndiceCodice::Chiave), l.Intero(TracciatoIndiceCodice::Posizione)};
}

TPeriodoLuogo DecodificaPeriodo(std::span<const std::byte, TPeriodoLuogo::Dimensione> b) {
    using T = TracciatoPeriodo;
    const Lettore l(b);
    return {l.Intero(T::Luogo), {l.Intero32(T::Inizio), l.Intero32(T::Fine)}, l.Intero(T::Parte)};
}

void Codifica(const TLocalita& r, std::span<std::byte, TLocalita::Dimensione> b) {
    using T = TracciatoLocalita;
    Scrittore s(b);
    s.Testo(r.Nome, T::Nome);
    s.Testo(r.Provincia, T::Provincia);
    s.Testo(r.Codice, T::Codice);
    s.Testo(r.Variazione, T::Variazione);
    s.Intero(r.NumVariazione, T::NumVariazione);
}

void Codifica(const TIndiceLocalita& r, std::span<std::byte, TIndiceLocalita::Dimensione> b) {
    Scrittore s(b);
    s.Testo(r.Chiave, TracciatoIndiceLocalita::Chiave);
    s.Intero(r.Posizione, TracciatoIndiceLocalita::Posizione);
}

void Codifica(const TVariazione& r, std::span<std::byte, TVariazione::Dimensione> b) {
    Scrittore s(b);
    const std::string* const campi[][2] = {{&r.Nome1, &r.Provincia1},
                                           {&r.Nome2, &r.Provincia2},
                                           {&r.Nome3, &r.Provincia3},
                                           {&r.Nome4, &r.Provincia4}};
    for (std::size_t k = 0; k < 4; ++k) {
        s.Testo(*campi[k][0], NomeVariazione(k));
        s.Testo(*campi[k][1], ProvinciaVariazione(k));
    }
}

void Codifica(const TProvincia& r, std::span<std::byte, TProvincia::Dimensione> b) {
    Scrittore s(b);
    s.Testo(r.Sigla, TracciatoProvincia::Sigla);
    s.Testo(r.Nome, TracciatoProvincia::Nome);
}

void Codifica(const TCodiceLocalita& r, std::span<std::byte, TCodiceLocalita::Dimensione> b) {
    Scrittore s(b);
    s.Testo(r.Codice, TracciatoCodiceLocalita::Codice);
    s.Intero(r.Posizione, TracciatoCodiceLocalita::Posizione);
}

void Codifica(const TIndiceCodice& r, std::span<std::byte, TIndiceCodice::Dimensione> b) {
    Scrittore s(b);
    s.Testo(r.Chiave, TracciatoIndiceCodice::Chiave);
    s.Intero(r.Posizione, TracciatoIndiceCodice::Posizione);
}

void Codifica(const TPeriodoLuogo& r, std::span<std::byte, TPeriodoLuogo::Dimensione> b) {
    using T = TracciatoPeriodo;
    Scrittore s(b);
    s.Intero(r.Luogo, T::Luogo);
    s.Intero32(r.Periodo.Inizio, T::Inizio);
    s.Intero32(r.Periodo.Fine, T::Fine);
    s.Intero(r.Parte, T::Parte);
}

}  // namespace brevando::luoghi
