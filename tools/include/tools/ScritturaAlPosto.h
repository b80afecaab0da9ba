#pragma once
// Writing a set of files into a folder that may be in use (the data folder of
// an installed program) so that a failure leaves it as it was.

#include <filesystem>
#include <functional>

// Calls scrivi with a new, empty folder beside destinazione (same parent, so
// the same file system); when scrivi returns, moves each file it wrote into
// destinazione, replacing the file of the same name, and removes the folder.
// A destinazione that does not exist yet is created by renaming the folder.
// When scrivi throws, the folder is removed and destinazione is untouched.
// Other files of destinazione are kept. Raises std::runtime_error when
// destinazione is not a folder or the files cannot be moved.
void ScriviAlPosto(const std::filesystem::path& destinazione,
                   const std::function<void(const std::filesystem::path&)>& scrivi);
