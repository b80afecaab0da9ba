#include "engine/Predicati.h"

#include "Classi.h"

bool CaratteriAmmessi(std::string_view testo) {
    unsigned ammessi = 1;
    for (const char c : testo) ammessi &= classi::k.ammesso[classi::Byte(c)];
    return ammessi != 0;
}

bool AlmenoDueLettere(std::string_view testo) {
    size_t lettere = 0;
    for (const char c : testo) lettere += classi::k.letteraAmmessa[classi::Byte(c)];
    return lettere >= 2;
}

bool SoloCifre(std::string_view testo) {
    for (const char c : testo) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}
