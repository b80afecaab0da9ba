#pragma once
// Records of the data files and their exact byte layouts.
//
// Short strings are a length byte then the characters (capacity N, N + 1 bytes);
// a length byte above N reads as N. Integers are signed 16-bit little-endian
// (the days of nurvex.per: signed 32-bit little-endian).
// Texts are Windows-1252 bytes. Every field has a default, so fixtures may give
// only the first fields: TLocalita{"ROMA", "RM", "H501"}, TVariazione{"ROMA", "RM"}.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace brevando::luoghi {

// Where each field of a record lies, one table per record type: a short string is
// its length byte at Posto, then Capacita bytes; an integer (Capacita 0) is 16-bit,
// a day 32-bit. The codecs, the archive and the loaders read the layouts only here.
struct CampoRecord {
    std::size_t Posto = 0;
    std::size_t Capacita = 0;
};
// The place of the field after a short string.
constexpr std::size_t Dopo(CampoRecord testo) {
    return testo.Posto + 1 + testo.Capacita;
}

struct TracciatoLocalita {  // nurvex.loc
    static constexpr CampoRecord Nome{0, 35};
    static constexpr CampoRecord Provincia{Dopo(Nome), 2};
    static constexpr CampoRecord Codice{Dopo(Provincia), 4};
    static constexpr CampoRecord Variazione{Dopo(Codice), 1};
    static constexpr CampoRecord NumVariazione{Dopo(Variazione)};
    static constexpr std::size_t Dimensione = NumVariazione.Posto + 2;
    static constexpr std::array<CampoRecord, 4> Testi{Nome, Provincia, Codice, Variazione};
};
struct TracciatoIndiceLocalita {  // nurvex.lox
    static constexpr CampoRecord Chiave{0, 5};
    static constexpr CampoRecord Posizione{Dopo(Chiave)};
    static constexpr std::size_t Dimensione = Posizione.Posto + 2;
};
struct TracciatoVariazione {  // nurvex.vec: four pairs of a name and its province
    static constexpr CampoRecord Nome{0, TracciatoLocalita::Nome.Capacita};
    static constexpr CampoRecord Provincia{Dopo(Nome), TracciatoLocalita::Provincia.Capacita};
    static constexpr std::size_t Coppia = Dopo(Provincia);
    static constexpr std::size_t Dimensione = 4 * Coppia;
};
struct TracciatoProvincia {  // nurvex.pv
    static constexpr CampoRecord Sigla{0, 2};
    static constexpr CampoRecord Nome{Dopo(Sigla), 20};
    static constexpr std::size_t Dimensione = Dopo(Nome);
};
struct TracciatoCodiceLocalita {  // nurvex.cod
    static constexpr CampoRecord Codice{0, TracciatoLocalita::Codice.Capacita};
    static constexpr CampoRecord Posizione{Dopo(Codice) + 1};  // after one filler byte
    static constexpr std::size_t Dimensione = Posizione.Posto + 2;
};
struct TracciatoIndiceCodice {  // nurvex.cox
    static constexpr CampoRecord Chiave{0, 3};
    static constexpr CampoRecord Posizione{Dopo(Chiave)};
    static constexpr std::size_t Dimensione = Posizione.Posto + 2;
};
struct TracciatoPeriodo {  // nurvex.per: a place, two days, a change record
    static constexpr CampoRecord Luogo{0};
    static constexpr CampoRecord Inizio{2};
    static constexpr CampoRecord Fine{6};
    static constexpr CampoRecord Parte{10};
    static constexpr std::size_t Dimensione = 12;
};
static_assert(TracciatoLocalita::Dimensione == 48 && TracciatoIndiceLocalita::Dimensione == 8 &&
                  TracciatoVariazione::Dimensione == 156 && TracciatoProvincia::Dimensione == 24 &&
                  TracciatoCodiceLocalita::Dimensione == 8 &&
                  TracciatoIndiceCodice::Dimensione == 6 && TracciatoPeriodo::Dimensione == 12,
              "the data files' record sizes");

struct TLocalita {  // nurvex.loc
    static constexpr std::size_t Dimensione = TracciatoLocalita::Dimensione;
    static constexpr std::size_t LunghezzaNome =
        TracciatoLocalita::Nome.Capacita;  // a longer name is kept cut
    std::string Nome{};
    std::string Provincia{};
    std::string Codice{};
    std::string Variazione{};
    int16_t NumVariazione = 0;
};

struct TIndiceLocalita {  // nurvex.lox
    static constexpr std::size_t Dimensione = TracciatoIndiceLocalita::Dimensione;
    std::string Chiave{};
    int16_t Posizione = 0;
};

struct TVariazione {  // nurvex.vec
    static constexpr std::size_t Dimensione = TracciatoVariazione::Dimensione;
    std::string Nome1{}, Provincia1{};
    std::string Nome2{}, Provincia2{};
    std::string Nome3{}, Provincia3{};
    std::string Nome4{}, Provincia4{};
};

struct TProvincia {  // nurvex.pv
    static constexpr std::size_t Dimensione = TracciatoProvincia::Dimensione;
    std::string Sigla{};
    std::string Nome{};
};

struct TCodiceLocalita {  // nurvex.cod
    static constexpr std::size_t Dimensione = TracciatoCodiceLocalita::Dimensione;
    std::string Codice{};
    int16_t Posizione = 0;
};

// The days a place was in force, from Inizio to Fine, as YYYYMMDD; 0 where unknown,
// kInVigore while still in force.
struct TPeriodo {
    static constexpr int32_t kInVigore = 99991231;
    int32_t Inizio = 0;
    int32_t Fine = 0;
    friend bool operator==(const TPeriodo&, const TPeriodo&) = default;
};

// nurvex.per, optional: every period a place was in force, one record each, sorted
// by place and then by day; every place of nurvex.loc has at least one. A place that
// was suppressed and later made again has a period on either side of the gap;
// periods that touch are one. Only a place's first period may start on an unknown
// day and only its last may end on one.
struct TPeriodoLuogo {
    static constexpr std::size_t Dimensione = TracciatoPeriodo::Dimensione;
    int16_t Luogo = 0;  // the place, a record number of nurvex.loc
    TPeriodo Periodo{};
    // From the day after Periodo.Fine to the place's next period: the change record
    // of nurvex.vec that names what the place was part of, 0 when that is not known
    // (and always after the place's last period, which its change note covers).
    int16_t Parte = 0;
    friend bool operator==(const TPeriodoLuogo&, const TPeriodoLuogo&) = default;
};

struct TIndiceCodice {  // nurvex.cox
    static constexpr std::size_t Dimensione = TracciatoIndiceCodice::Dimensione;
    std::string Chiave{};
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
TPeriodoLuogo DecodificaPeriodo(std::span<const std::byte, TPeriodoLuogo::Dimensione> b);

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
void Codifica(const TPeriodoLuogo& r, std::span<std::byte, TPeriodoLuogo::Dimensione> b);

}  // namespace brevando::luoghi
