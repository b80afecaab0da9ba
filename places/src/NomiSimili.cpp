#include "places/NomiSimili.h"

#include "engine/Tabelle.h"

namespace brevando::luoghi {

using namespace brevando::motore;

namespace {

bool Separatore(char c) {
    return c == ' ' || c == '\'' || c == '-';
}

bool Vocale(char c) {
    return Vocali.find(c) != std::string_view::npos;
}

bool Minuscola(char c) {
    return c >= 'a' && c <= 'z';
}

char Maiuscola(char c) {
    return Minuscola(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

// An accented vowel as its plain vowel in small letters, any other accented letter as
// its plain letter, the rest as it is.
char Piana(char c) {
    const std::size_t i = Accentate.find(c);
    if (i == std::string_view::npos)
        return c;
    const char piana = NonAccentate[i];
    return Vocale(piana) ? static_cast<char>(piana - 'A' + 'a') : piana;
}

}  // namespace

void AggiungiFormaPiana(std::string_view testo, std::string& fuori) {
    const std::size_t inizio = fuori.size();
    char precedente = '\0';
    for (const char c : testo) {
        if (!Separatore(c)) {
            fuori += Piana(c);
        } else if (c == '\'' && Vocale(precedente)) {
            // CANTU' is CANT\xD9: the apostrophe stands for the accent on the vowel
            // just written.
            fuori.back() = static_cast<char>(Maiuscola(fuori.back()) - 'A' + 'a');
        } else if (fuori.size() == inizio || fuori.back() != ' ') {
            fuori += ' ';
        }
        precedente = c;
    }
}

std::string FormaPiana(std::string_view testo) {
    std::string piana;
    piana.reserve(testo.size());
    AggiungiFormaPiana(testo, piana);
    return piana;
}

bool CominciaSimilePiano(std::string_view nomePiano, std::string_view testoPiano,
                         Confronto confronto) {
    if (testoPiano.empty() || testoPiano.size() > nomePiano.size())
        return false;
    for (std::size_t i = 0; i < testoPiano.size(); ++i) {
        const char t = testoPiano[i];
        const char n = nomePiano[i];
        // A plain letter typed stands for the letter with or without its accent.
        const bool uguali = confronto == Confronto::AccentiDelTesto && Minuscola(t)
                                ? n == t
                                : Maiuscola(n) == Maiuscola(t);
        if (!uguali)
            return false;
    }
    return true;
}

bool CominciaSimile(std::string_view nome, std::string_view testoPiano, Confronto confronto) {
    return CominciaSimilePiano(FormaPiana(nome), testoPiano, confronto);
}

}  // namespace brevando::luoghi
