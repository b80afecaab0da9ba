#pragma once
// The codes of persons who share the same data: the code with every digit, then each
// further code of the series, where one more digit from the right becomes its letter
// (0 = L ... 9 = V), each with its own check character.

#include <string>
#include <string_view>
#include <vector>

namespace brevando::motore {

// codice: a code that the check accepts (16 characters, substitute letters allowed).
// The first text is the code with all its digits; the seven variants follow, in the
// order the substitutions are made (positions 15, 14, 13, 11, 10, 8, 7).
std::vector<std::string> VariantiOmocodia(std::string_view codice);

}  // namespace brevando::motore
