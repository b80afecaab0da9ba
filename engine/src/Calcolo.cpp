#include "engine/Calcolo.h"

#include <array>
#include <cstdint>

#include "engine/Tabelle.h"

namespace {

// Byte-indexed look-ups built from the tables, so each character costs one load.
struct Classi {
    std::array<bool, 256> vocale{};
    std::array<char, 256> piegata{};
    std::array<int8_t, 256> posizioneAlfabeto{};  // 0-35, -1 when outside Alfabeto
};

constexpr Classi CostruisciClassi() {
    Classi k{};
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        k.vocale[b] = Posizione(Vocali, c) != 0;
        const int accentata = Posizione(Accentate, c);
        k.piegata[b] = accentata != 0 ? NonAccentate[accentata - 1] : c;
        k.posizioneAlfabeto[b] = static_cast<int8_t>(Posizione(Alfabeto, c) - 1);
    }
    return k;
}

constexpr Classi kClassi = CostruisciClassi();

constexpr uint8_t Byte(char c) { return static_cast<uint8_t>(c); }

// Consonants then vowels of a name, blanks and apostrophes skipped. Only the first
// few of each are ever needed, so the buffers are small and fixed.
struct Lettere {
    std::array<char, 4> consonanti{};
    std::array<char, 3> vocali{};
    int numConsonanti = 0;
    int numVocali = 0;
};

Lettere Dividi(std::string_view testo) {
    Lettere l;
    for (char c : testo) {
        if (c == ' ' || c == '\'') continue;
        if (kClassi.vocale[Byte(c)]) {
            if (l.numVocali < 3) l.vocali[l.numVocali] = c;
            ++l.numVocali;
        } else {
            if (l.numConsonanti < 4) l.consonanti[l.numConsonanti] = c;
            ++l.numConsonanti;
        }
    }
    return l;
}

// First three characters of consonants-then-vowels, padded with "X" as needed.
// With fewer than two letters the padding goes on, so the group always has three.
std::string PrimiTre(const Lettere& l) {
    std::string gruppo;
    gruppo.reserve(3);
    for (int i = 0; i < l.numConsonanti && i < 4 && gruppo.size() < 3; ++i) gruppo += l.consonanti[i];
    for (int i = 0; i < l.numVocali && i < 3 && gruppo.size() < 3; ++i) gruppo += l.vocali[i];
    while (gruppo.size() < 3) gruppo += 'X';
    return gruppo;
}

void Piega(std::string& gruppo) {
    for (char& c : gruppo) c = kClassi.piegata[Byte(c)];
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

void AggiungiGiorno(std::string& codice, int giorno) {
    if (giorno < 0) giorno = 0;
    const std::string cifre = std::to_string(giorno);
    if (cifre.size() == 1) codice += '0';
    codice += cifre;
}

}  // namespace

std::string GruppoCognome(std::string_view cognome) {
    std::string gruppo = PrimiTre(Dividi(cognome));
    Piega(gruppo);
    return gruppo;
}

std::string GruppoNome(std::string_view nome) {
    const Lettere l = Dividi(nome);
    std::string gruppo;
    if (l.numConsonanti >= 4) {
        gruppo = {l.consonanti[0], l.consonanti[2], l.consonanti[3]};
    } else {
        gruppo = PrimiTre(l);
    }
    Piega(gruppo);
    return gruppo;
}

std::string CalcolaCodice(std::string_view cognome, std::string_view nome,
                          std::string_view codiceLuogo, std::string_view anno,
                          std::string_view mese, std::string_view giorno, int scartoGiorno) {
    std::string codice;
    codice.reserve(16);
    codice += GruppoCognome(cognome);
    codice += GruppoNome(nome);
    codice += anno;
    const int numeroMese = Numero(mese);
    codice += (numeroMese >= 1 && numeroMese <= 12) ? Mesi[numeroMese - 1] : 'X';
    AggiungiGiorno(codice, Numero(giorno) + scartoGiorno);
    codice += codiceLuogo;
    codice += CarattereControllo(codice);
    return codice;
}

char CarattereControllo(std::string_view codice) {
    int somma = 0;
    const size_t n = codice.size() < 15 ? codice.size() : 15;
    for (size_t i = 0; i < n; ++i) {
        const int p = kClassi.posizioneAlfabeto[Byte(codice[i])];
        if (p < 0) continue;
        // i counts from 0, so even i is an odd position of the code.
        somma += (i % 2 == 0) ? ValoriDispari[p] : ValoriPari[p];
    }
    return Alfabeto[somma % 26];
}
