#pragma once
// Byte-indexed tables built at compile time from the code tables, so that every
// question about a character costs one load and no search or branch.

#include <array>
#include <cstdint>

#include "engine/Tabelle.h"

namespace brevando::motore {

namespace classi {

// How the letter rules see a character: skipped, vowel or consonant.
enum Lettera : uint8_t { Saltata = 0, Vocale = 1, Consonante = 2 };

struct Tabelle256 {
    std::array<uint8_t, 256> lettera{};     // Lettera
    std::array<uint8_t, 256> consonante{};  // 1 for a consonant, 0 otherwise
    std::array<uint8_t, 256> vocale{};      // 1 for a vowel, 0 otherwise
    std::array<char, 256> piegata{};        // accented capital folded, any other unchanged
    std::array<uint8_t, 256> dispari{};     // check value at an odd position, 0 outside Alfabeto
    std::array<uint8_t, 256> pari{};        // check value at an even position, 0 outside Alfabeto
    std::array<uint8_t, 256> ammesso{};     // 1 for the characters of Ammessi
    std::array<uint8_t, 256> letteraAmmessa{};  // 1 for Ammessi less the blank and the apostrophe
    std::array<uint8_t, 256>
        esameNome{};                 // ammesso | letteraAmmessa << 1, for one pass over a name
    std::array<int8_t, 256> mese{};  // month 1-12 of a month letter, 0 for any other
    std::array<char, 256>
        cifraOmocodice{};  // the digit a substitute letter stands for, 0 otherwise
};

constexpr Tabelle256 Costruisci() {
    Tabelle256 t{};
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        t.lettera[b] = (c == ' ' || c == '\'')     ? Saltata
                       : Posizione(Vocali, c) != 0 ? Vocale
                                                   : Consonante;
        t.consonante[b] = t.lettera[b] == Consonante;
        t.vocale[b] = t.lettera[b] == Vocale;
        const int accentata = Posizione(Accentate, c);
        t.piegata[b] = accentata != 0 ? NonAccentate[accentata - 1] : c;
        const int alfabeto = Posizione(Alfabeto, c);
        t.dispari[b] = alfabeto != 0 ? static_cast<uint8_t>(ValoriDispari[alfabeto - 1]) : 0;
        t.pari[b] = alfabeto != 0 ? static_cast<uint8_t>(ValoriPari[alfabeto - 1]) : 0;
        const int ammesso = Posizione(Ammessi, c);
        t.ammesso[b] = ammesso != 0;
        t.letteraAmmessa[b] = ammesso > 2;  // positions 1 and 2 are the blank and the apostrophe
        t.esameNome[b] = static_cast<uint8_t>(t.ammesso[b] | t.letteraAmmessa[b] << 1);
        t.mese[b] = static_cast<int8_t>(Posizione(Mesi, c));
        const int omocodice = Posizione(Omocodici, c);
        t.cifraOmocodice[b] = omocodice != 0 ? Cifre[omocodice - 1] : '\0';
    }
    return t;
}

inline constexpr Tabelle256 k = Costruisci();

constexpr uint8_t Byte(char c) {
    return static_cast<uint8_t>(c);
}

}  // namespace classi

}  // namespace brevando::motore
