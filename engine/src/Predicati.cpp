#include "engine/Predicati.h"

#include "Classi.h"

EsameNome Esamina(std::string_view testo) {
    unsigned ammessi = 1;
    size_t lettere = 0;
    for (const char c : testo) {
        const unsigned classe = classi::k.esameNome[classi::Byte(c)];
        ammessi &= classe;
        lettere += classe >> 1;
    }
    return {ammessi != 0, lettere >= 2};
}

bool CaratteriAmmessi(std::string_view testo) {
    return Esamina(testo).Ammessi;
}

bool AlmenoDueLettere(std::string_view testo) {
    return Esamina(testo).DueLettere;
}

bool SoloCifre(std::string_view testo) {
    for (const char c : testo) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}
