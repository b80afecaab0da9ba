#pragma once
// Screening of surnames, first names and digit groups.

#include <string_view>

namespace brevando::motore {

// Both questions about a surname or first name, answered in one pass.
struct EsameNome {
    bool Ammessi = false;     // as CaratteriAmmessi
    bool DueLettere = false;  // as AlmenoDueLettere
};
EsameNome Esamina(std::string_view testo);

// Every character is in Ammessi (true for an empty text).
bool CaratteriAmmessi(std::string_view testo);

// At least two letters of Ammessi (blank and apostrophe do not count).
bool AlmenoDueLettere(std::string_view testo);

// A digit 0-9.
constexpr bool Cifra(char c) {
    return c >= '0' && c <= '9';
}

// Every character is a digit 0-9 (true for an empty text).
bool SoloCifre(std::string_view testo);

}  // namespace brevando::motore
