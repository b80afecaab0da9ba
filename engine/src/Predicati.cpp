#include "engine/Predicati.h"

#include <algorithm>

#include "engine/Tabelle.h"

bool CaratteriAmmessi(std::string_view testo) {
    return std::all_of(testo.begin(), testo.end(),
                       [](char c) { return Posizione(Ammessi, c) != 0; });
}

bool AlmenoDueLettere(std::string_view testo) {
    // Positions 1 and 2 of Ammessi are the blank and the apostrophe.
    const auto lettere =
        std::count_if(testo.begin(), testo.end(), [](char c) { return Posizione(Ammessi, c) > 2; });
    return lettere >= 2;
}

bool SoloCifre(std::string_view testo) {
    return std::all_of(testo.begin(), testo.end(), [](char c) { return c >= '0' && c <= '9'; });
}
