#pragma once
// Computation of a fiscal code and of its check character.

#include <array>
#include <string>
#include <string_view>

namespace brevando::motore {

// The 16 characters of a code, with no terminator.
using CodiceFiscale = std::array<char, 16>;

// The 15 data characters followed by the check character, written into codice
// without allocating. Inputs are Windows-1252 capitals; month and day are decimal
// texts ("01", " 5"), scartoGiorno is 0 for a man and 40 for a woman.
// False, with codice unspecified, when the inputs do not make 16 characters (a year
// that is not two characters, a place code that is not four, a day group of three
// digits): the std::string form below gives the result for those.
bool CalcolaCodice(std::string_view cognome, std::string_view nome, std::string_view codiceLuogo,
                   std::string_view anno, std::string_view mese, std::string_view giorno,
                   int scartoGiorno, CodiceFiscale& codice);

// The same code as a text. Inputs outside the rules above give a defined result of
// another length and never read out of bounds.
std::string CalcolaCodice(std::string_view cognome, std::string_view nome,
                          std::string_view codiceLuogo, std::string_view anno,
                          std::string_view mese, std::string_view giorno, int scartoGiorno);

// Check character of the first 15 characters of codice (the rest is ignored).
// A character outside Alfabeto, or a missing one, counts as 0.
char CarattereControllo(std::string_view codice);

// Letter groups of the code, exposed for the verification and the tests.
std::string GruppoCognome(std::string_view cognome);
std::string GruppoNome(std::string_view nome);

}  // namespace brevando::motore
