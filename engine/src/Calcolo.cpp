#include "engine/Calcolo.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "Classi.h"
#include "engine/Predicati.h"

namespace brevando::motore {

namespace {

using classi::Byte;
using classi::k;

// Consonants then vowels of a name, blanks and apostrophes skipped. Only the first
// four consonants and three vowels are ever needed; they are kept as the bytes of a
// number, the first letter in the lowest byte, and the bytes past the count are zero.
struct Lettere {
    uint64_t consonanti = 0;
    uint64_t vocali = 0;
    int numConsonanti = 0;
    int numVocali = 0;
};

// Names are split a block at a time; a name longer than a block (none is, in
// practice) goes on to the next one only while letters are still missing.
constexpr std::size_t kBlocco = 64;

// The lowest n bytes of a number (n at most 7).
constexpr uint64_t Bassi(int n) {
    return (uint64_t{1} << (8 * n)) - 1;
}

// The first four bytes of a row, the first in the lowest byte.
uint64_t PrimiQuattro(const unsigned char* fila) {
    return uint64_t{fila[0]} | uint64_t{fila[1]} << 8 | uint64_t{fila[2]} << 16 |
           uint64_t{fila[3]} << 24;
}

// The letters of at most one block. Every character is written at the next free place
// of both rows and counted only where it belongs, so the loop has no branch on the
// text and each step hangs on the one before only through one addition.
Lettere DividiBlocco(const char* p, std::size_t n) {
    unsigned char consonanti[kBlocco + 4];
    unsigned char vocali[kBlocco + 4];
    std::memset(consonanti, 0, 4);
    std::memset(vocali, 0, 4);
    std::size_t contaC = 0;
    std::size_t contaV = 0;
    const auto metti = [&](char x) {
        const unsigned char c = Byte(x);
        consonanti[contaC] = c;
        vocali[contaV] = c;
        contaC += k.consonante[c];
        contaV += k.vocale[c];
    };
    // Four characters a step, and no further once four consonants and three vowels
    // are in: the letters after them are never used.
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        metti(p[i]);
        metti(p[i + 1]);
        metti(p[i + 2]);
        metti(p[i + 3]);
        if (contaC >= 4 && contaV >= 3)
            break;
    }
    if (contaC < 4 || contaV < 3) {
        for (; i < n; ++i) metti(p[i]);
    }
    Lettere l;
    l.numConsonanti = contaC < 4 ? static_cast<int>(contaC) : 4;
    l.numVocali = contaV < 3 ? static_cast<int>(contaV) : 3;
    l.consonanti = PrimiQuattro(consonanti) & Bassi(l.numConsonanti);
    l.vocali = PrimiQuattro(vocali) & Bassi(l.numVocali);
    return l;
}

// A name longer than a block, block after block while letters are still missing.
// Kept out of line: no real name comes here, and the common path stays small.
[[gnu::noinline]] Lettere DividiLungo(std::string_view testo) {
    Lettere l;
    for (std::size_t inizio = 0; inizio < testo.size() && (l.numConsonanti < 4 || l.numVocali < 3);
         inizio += kBlocco) {
        const std::string_view parte = testo.substr(inizio, kBlocco);
        const Lettere b = DividiBlocco(parte.data(), parte.size());
        l.consonanti |= b.consonanti << (8 * l.numConsonanti);
        l.vocali |= b.vocali << (8 * l.numVocali);
        l.numConsonanti = std::min(l.numConsonanti + b.numConsonanti, 4);
        l.numVocali = std::min(l.numVocali + b.numVocali, 3);
    }
    l.consonanti &= Bassi(l.numConsonanti);
    l.vocali &= Bassi(l.numVocali);
    return l;
}

inline Lettere Dividi(std::string_view testo) {
    if (testo.size() <= kBlocco) [[likely]]
        return DividiBlocco(testo.data(), testo.size());
    return DividiLungo(testo);
}

// First three characters of consonants-then-vowels, padded with "X".
uint64_t PrimiTre(const Lettere& l) {
    const uint64_t fila = l.consonanti | l.vocali << (8 * l.numConsonanti) |
                          uint64_t{0x585858} << (8 * (l.numConsonanti + l.numVocali));
    return fila & Bassi(3);
}

// The three packed characters of a group, accented capitals folded.
void ScriviPiegato(uint64_t gruppo, char* out) {
    for (int i = 0; i < 3; ++i) out[i] = k.piegata[(gruppo >> (8 * i)) & 0xFF];
}

void ScriviGruppoCognome(std::string_view cognome, char* gruppo) {
    ScriviPiegato(PrimiTre(Dividi(cognome)), gruppo);
}

// Four or more consonants: the 1st, 3rd and 4th; otherwise as the surname.
void ScriviGruppoNome(std::string_view nome, char* gruppo) {
    const Lettere l = Dividi(nome);
    const uint64_t primaTerzaQuarta = (l.consonanti & 0xFF) | (l.consonanti >> 8 & 0xFFFF00);
    ScriviPiegato(l.numConsonanti >= 4 ? primaTerzaQuarta : PrimiTre(l), gruppo);
}

// Decimal number of a two-character group; a leading blank is skipped and a
// text that is not a number reads as 0.
inline int Numero(std::string_view testo) {
    // Nearly always two digits.
    if (testo.size() == 2 && Cifra(testo[0]) && Cifra(testo[1]))
        return (testo[0] - '0') * 10 + (testo[1] - '0');
    size_t i = 0;
    while (i < testo.size() && testo[i] == ' ') ++i;
    int valore = 0;
    for (; i < testo.size() && Cifra(testo[i]) && valore < 100000; ++i)
        valore = valore * 10 + (testo[i] - '0');
    return valore;
}

// The day group: the number in decimal, with a "0" in front of a single digit.
// Returns the number of characters written (at most 7).
size_t ScriviGiorno(int giorno, char* out) {
    if (giorno < 0)
        giorno = 0;
    if (giorno < 100) {
        out[0] = static_cast<char>('0' + giorno / 10);
        out[1] = static_cast<char>('0' + giorno % 10);
        return 2;
    }
    char cifre[12];
    size_t n = 0;
    do {
        cifre[n++] = static_cast<char>('0' + giorno % 10);
        giorno /= 10;
    } while (giorno > 0);
    if (n == 1)
        cifre[n++] = '0';
    for (size_t i = 0; i < n; ++i) out[i] = cifre[n - 1 - i];
    return n;
}

// Longest code these inputs can make: groups, year, month, day, place, check.
size_t LunghezzaMassima(std::string_view anno, std::string_view codiceLuogo) {
    return 3 + 3 + anno.size() + 1 + 7 + codiceLuogo.size() + 1;
}

// Writes the code into out (LunghezzaMassima characters available) and returns its length.
size_t Componi(std::string_view cognome, std::string_view nome, std::string_view codiceLuogo,
               std::string_view anno, std::string_view mese, std::string_view giorno,
               int scartoGiorno, char* out) {
    ScriviGruppoCognome(cognome, out);
    ScriviGruppoNome(nome, out + 3);
    size_t n = 6;
    std::memcpy(out + n, anno.data(), anno.size());
    n += anno.size();
    const int numeroMese = Numero(mese);
    out[n++] = (numeroMese >= 1 && numeroMese <= 12) ? Mesi[numeroMese - 1] : 'X';
    n += ScriviGiorno(Numero(giorno) + scartoGiorno, out + n);
    std::memcpy(out + n, codiceLuogo.data(), codiceLuogo.size());
    n += codiceLuogo.size();
    out[n] = CarattereControllo(std::string_view(out, n));
    return n + 1;
}

// Check values of a pair of characters at an odd and the next even position, by the
// two bytes read as one little-endian 16-bit number.
struct Coppie {
    std::array<uint8_t, 65536> valore{};
};

constexpr Coppie CostruisciCoppie() {
    Coppie t{};
    for (int dispari = 0; dispari < 256; ++dispari) {
        for (int pari = 0; pari < 256; ++pari)
            t.valore[dispari | pari << 8] = static_cast<uint8_t>(k.dispari[dispari] + k.pari[pari]);
    }
    return t;
}

// Not constexpr: 65,536 entries are past what clang evaluates at compile time; where
// the compiler cannot fold it, the table is filled once when the program starts.
const Coppie kCoppie = CostruisciCoppie();

}  // namespace

std::string GruppoCognome(std::string_view cognome) {
    std::string gruppo(3, ' ');
    ScriviGruppoCognome(cognome, gruppo.data());
    return gruppo;
}

std::string GruppoNome(std::string_view nome) {
    std::string gruppo(3, ' ');
    ScriviGruppoNome(nome, gruppo.data());
    return gruppo;
}

bool CalcolaCodice(std::string_view cognome, std::string_view nome, std::string_view codiceLuogo,
                   std::string_view anno, std::string_view mese, std::string_view giorno,
                   int scartoGiorno, CodiceFiscale& codice) {
    if (anno.size() != 2 || codiceLuogo.size() != 4)
        return false;
    int numeroGiorno = Numero(giorno) + scartoGiorno;
    if (numeroGiorno < 0)
        numeroGiorno = 0;
    if (numeroGiorno >= 100)
        return false;
    // The sizes are fixed here, so every copy is a plain move.
    char* out = codice.data();
    ScriviGruppoCognome(cognome, out);
    ScriviGruppoNome(nome, out + 3);
    std::memcpy(out + 6, anno.data(), 2);
    const int numeroMese = Numero(mese);
    out[8] = (numeroMese >= 1 && numeroMese <= 12) ? Mesi[numeroMese - 1] : 'X';
    out[9] = static_cast<char>('0' + numeroGiorno / 10);
    out[10] = static_cast<char>('0' + numeroGiorno % 10);
    std::memcpy(out + 11, codiceLuogo.data(), 4);
    out[15] = CarattereControllo(std::string_view(out, 15));
    return true;
}

std::string CalcolaCodice(std::string_view cognome, std::string_view nome,
                          std::string_view codiceLuogo, std::string_view anno,
                          std::string_view mese, std::string_view giorno, int scartoGiorno) {
    CodiceFiscale fisso;
    if (CalcolaCodice(cognome, nome, codiceLuogo, anno, mese, giorno, scartoGiorno, fisso))
        return std::string(fisso.data(), fisso.size());
    std::string codice(LunghezzaMassima(anno, codiceLuogo), ' ');
    codice.resize(
        Componi(cognome, nome, codiceLuogo, anno, mese, giorno, scartoGiorno, codice.data()));
    return codice;
}

char CarattereControllo(std::string_view codice) {
    const char* c = codice.data();
    unsigned somma = 0;
    if (codice.size() >= 15) {
        // Positions 1, 3, ... 15 take the odd values, 2, 4, ... 14 the even ones: one
        // load for each pair of positions, written out so that nothing but the loads
        // and the sums remains.
        uint16_t coppie[7];
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(coppie, c, sizeof coppie);
        } else {
            for (int i = 0; i < 7; ++i)
                coppie[i] = static_cast<uint16_t>(Byte(c[2 * i]) | Byte(c[2 * i + 1]) << 8);
        }
        const auto& v = kCoppie.valore;
        somma = (v[coppie[0]] + v[coppie[1]]) + (v[coppie[2]] + v[coppie[3]]) +
                (v[coppie[4]] + v[coppie[5]]) + (v[coppie[6]] + k.dispari[Byte(c[14])]);
    } else {
        for (size_t i = 0; i < codice.size(); ++i)
            somma += (i % 2 == 0 ? k.dispari : k.pari)[Byte(c[i])];
    }
    return static_cast<char>('A' + somma % 26);
}

}  // namespace brevando::motore
