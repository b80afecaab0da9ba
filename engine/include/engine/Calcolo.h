#pragma once
// Computation of a fiscal code and of its check character.

#include <string>
#include <string_view>

// The 15 data characters followed by the check character.
// Inputs are Windows-1252 capitals; month and day are decimal texts ("01", " 5"),
// scartoGiorno is 0 for a man and 40 for a woman. Inputs outside these rules
// give a defined result and never read out of bounds.
std::string CalcolaCodice(std::string_view cognome, std::string_view nome,
                          std::string_view codiceLuogo, std::string_view anno,
                          std::string_view mese, std::string_view giorno, int scartoGiorno);

// Check character of the first 15 characters of codice (the rest is ignored).
// A character outside Alfabeto, or a missing one, counts as 0.
char CarattereControllo(std::string_view codice);

// Letter groups of the code, exposed for the verification and the tests.
std::string GruppoCognome(std::string_view cognome);
std::string GruppoNome(std::string_view nome);
