#pragma once
// Standard input, output and error at the start of a program.
//
// A program started with descriptor 0, 1 or 2 closed would hand that number to the
// first file it opens: a data file would then be read as standard input, or
// written to as standard output. Both programs call this first thing.

#include <array>

namespace brevando::luoghi {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed (for reading on
// 0, for writing on 1 and 2). Element i of the result is true when descriptor i
// was closed.
std::array<bool, 3> ApriDescrittoriStandardChiusi();

}  // namespace brevando::luoghi
