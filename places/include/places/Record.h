#pragma once
// Records of the data files and their exact byte layouts.
//
// Short strings are a length byte then the characters (capacity N, N + 1 bytes);
// a length byte above N reads as N. Integers are signed 16-bit little-endian
// (the days of nurvex.per: signed 32-bit little-endian).
// Texts are Windows-1252 bytes. Every field has a default, so fixtures may give
// only the first fields: TLocalita{"ROMA", "RM", "H501"}, TVariazione{"ROMA", "RM"}.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct TLocalita {  // nurvex.loc
    static constexpr std::size_t Dimensione = 48;
    static constexpr std::size_t LunghezzaNome = 35;  // a longer name is kept cut
    std::string Nome{};        // 35
    std::string Provincia{};   // 2
    std::string Codice{};      // 4
    std::string Variazione{};  // 1
    int16_t NumVariazione = 0;
};

struct TIndiceLocalita {  // nurvex.lox
    static constexpr std::size_t Dimensione = 8;
    std::string Chiave{};  // 5
    int16_t Posizione = 0;
};

struct TVariazione {  // nurvex.vec
    static constexpr std::size_t Dimensione = 156;
    std::string Nome1{}, Provincia1{};  // 35, 2 each pair
    std::string Nome2{}, Provincia2{};
    std::string Nome3{}, Provincia3{};
    std::string Nome4{}, Provincia4{};
};

struct TProvincia {  // nurvex.pv
    static constexpr std::size_t Dimensione = 24;
    std::string Sigla{};  // 2
    std::string Nome{};   // 20
};

struct TCodiceLocalita {  // nurvex.cod
    static constexpr std::size_t Dimensione = 8;
    std::string Codice{};  // 4, then one filler byte
    int16_t Posizione = 0;
};

// nurvex.per, optional: record n gives the days place n of nurvex.loc was in
// force, as YYYYMMDD; 0 where unknown, kInVigore while still in force.
struct TPeriodo {
    static constexpr std::size_t Dimensione = 8;
    static constexpr int32_t kInVigore = 99991231;
    int32_t Inizio = 0;
    int32_t Fine = 0;
    friend bool operator==(const TPeriodo&, const TPeriodo&) = default;
};

struct TIndiceCodice {  // nurvex.cox
    static constexpr std::size_t Dimensione = 6;
    std::string Chiave{};  // 3
    int16_t Posizione = 0;
};

// False when a text holds a byte that no name, abbreviation or code can hold: the
// control characters 0x00-0x1F and 0x7F, and the five bytes Windows-1252 leaves
// undefined (shown as controls). A text field holding one is a corrupted record.
bool TestoLeggibile(std::string_view testo);
// True when the four texts of a place record, read as DecodificaLocalita reads them,
// are all readable: one call a record, for the loaders that hold the file whole.
bool LocalitaLeggibile(std::span<const std::byte, TLocalita::Dimensione> b);

// Decoding reads exactly Dimensione bytes; encoding writes exactly Dimensione bytes
// (unused bytes zero, texts longer than their capacity cut).
TLocalita DecodificaLocalita(std::span<const std::byte, TLocalita::Dimensione> b);
TIndiceLocalita DecodificaIndiceLocalita(std::span<const std::byte, TIndiceLocalita::Dimensione> b);
TVariazione DecodificaVariazione(std::span<const std::byte, TVariazione::Dimensione> b);
TProvincia DecodificaProvincia(std::span<const std::byte, TProvincia::Dimensione> b);
TCodiceLocalita DecodificaCodiceLocalita(std::span<const std::byte, TCodiceLocalita::Dimensione> b);
TIndiceCodice DecodificaIndiceCodice(std::span<const std::byte, TIndiceCodice::Dimensione> b);
TPeriodo DecodificaPeriodo(std::span<const std::byte, TPeriodo::Dimensione> b);

// The fields of a code or index record as views into its bytes (valid as long as
// they are), by the same rules: for the loaders that check every record of a file
// and keep few or none of its texts.
struct VistaCodiceLocalita {
    std::string_view Codice;
    int16_t Posizione = 0;
};
struct VistaIndiceLocalita {
    std::string_view Chiave;
    int16_t Posizione = 0;
};
VistaCodiceLocalita VediCodiceLocalita(std::span<const std::byte, TCodiceLocalita::Dimensione> b);
VistaIndiceLocalita VediIndiceLocalita(std::span<const std::byte, TIndiceLocalita::Dimensione> b);

void Codifica(const TLocalita& r, std::span<std::byte, TLocalita::Dimensione> b);
void Codifica(const TIndiceLocalita& r, std::span<std::byte, TIndiceLocalita::Dimensione> b);
void Codifica(const TVariazione& r, std::span<std::byte, TVariazione::Dimensione> b);
void Codifica(const TProvincia& r, std::span<std::byte, TProvincia::Dimensione> b);
void Codifica(const TCodiceLocalita& r, std::span<std::byte, TCodiceLocalita::Dimensione> b);
void Codifica(const TIndiceCodice& r, std::span<std::byte, TIndiceCodice::Dimensione> b);
void Codifica(const TPeriodo& r, std::span<std::byte, TPeriodo::Dimensione> b);
