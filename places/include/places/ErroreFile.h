#pragma once
// The one error of the data-file layer: a file that cannot be opened, a record
// that cannot be read whole, a record number outside the file.

#include <stdexcept>
#include <string>

namespace brevando::luoghi {

class ErroreFile : public std::runtime_error {
public:
    // nomeFile: the file's bare name ("nurvex.loc"); cosa: what failed, in Italian.
    ErroreFile(const std::string& nomeFile, const std::string& cosa)
        : std::runtime_error(nomeFile + ": " + cosa), nomeFile_(nomeFile) {}
    const std::string& NomeFile() const { return nomeFile_; }

private:
    std::string nomeFile_;
};

}  // namespace brevando::luoghi
