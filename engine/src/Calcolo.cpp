#include "engine/Calcolo.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "Classi.h"

namespace {

using classi::Byte;
using classi::k;

// Consonants then vowels of a name, blanks and apostrophes skipped. Only the first
// four consonants and three vowels are ever needed. Every character is written at
// the next free place of both buffers and counted only where it belongs, so the
// loop has no branch on the character.
struct Lettere {
    char consonanti[5];
    char vocali[4];
    int numConsonanti = 0;
    int numVocali = 0;
};

Lettere Dividi(std::string_view testo) {
    // The counts live in locals: stores into the character buffers could otherwise
    // alias them and force a reload at every character.
    Lettere l;
    int consonanti = 0;
    int vocali = 0;
    for (const char c : testo) {
        const uint8_t tipo = k.lettera[Byte(c)];
        l.consonanti[consonanti] = c;
        l.vocali[vocali] = c;
        consonanti += (tipo == classi::Consonante) & (consonanti < 4);
        vocali += (tipo == classi::Vocale) & (vocali < 3);
    }
    l.numConsonanti = consonanti;
    l.numVocali = vocali;
    return l;
}

// First three characters of consonants-then-vowels, padded with "X", folded. With
// fewer than two letters the padding goes on, so the group always has three.
void PrimiTre(const Lettere& l, char* gruppo) {
    int n = 0;
    for (int i = 0; i < l.numConsonanti && n < 3; ++i) gruppo[n++] = l.consonanti[i];
    for (int i = 0; i < l.numVocali && n < 3; ++i) gruppo[n++] = l.vocali[i];
    while (n < 3) gruppo[n++] = 'X';
}

void Piega(char* gruppo) {
    for (int i = 0; i < 3; ++i) gruppo[i] = k.piegata[Byte(gruppo[i])];
}

void ScriviGruppoCognome(std::string_view cognome, char* gruppo) {
    PrimiTre(Dividi(cognome), gruppo);
    Piega(gruppo);
}

// Four or more consonants: the 1st, 3rd and 4th; otherwise as the surname.
void ScriviGruppoNome(std::string_view nome, char* gruppo) {
    const Lettere l = Dividi(nome);
    if (l.numConsonanti >= 4) {
        gruppo[0] = l.consonanti[0];
        gruppo[1] = l.consonanti[2];
        gruppo[2] = l.consonanti[3];
    } else {
        PrimiTre(l, gruppo);
    }
    Piega(gruppo);
}

// Decimal number of a two-character group; a leading blank is skipped and a
// text that is not a number reads as 0.
int Numero(std::string_view testo) {
    size_t i = 0;
    while (i < testo.size() && testo[i] == ' ') ++i;
    int valore = 0;
    for (; i < testo.size() && testo[i] >= '0' && testo[i] <= '9' && valore < 100000; ++i)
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
    char testo[3 + 3 + 2 + 1 + 7 + 4 + 1];
    if (Componi(cognome, nome, codiceLuogo, anno, mese, giorno, scartoGiorno, testo) != 16)
        return false;
    std::memcpy(codice.data(), testo, codice.size());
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
