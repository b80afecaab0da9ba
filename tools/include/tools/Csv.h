#pragma once
// The source tables as the builder reads them: UTF-8, optional byte-order mark,
// double-quoted fields (a doubled quote inside stands for one), header first,
// fields separated by a comma or, in the ISTAT tables, a semicolon.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace brevando::costruzione {

using RigaCsv = std::vector<std::string>;

// All records of a text; blank lines are skipped. Line ends may be LF, CRLF or CR,
// and a quoted field may span lines. Raises ErroreCsv (a std::runtime_error naming
// the line) for a malformed text.
std::vector<RigaCsv> LeggiRigheCsv(std::string_view testo, char separatore = ',');

// A table: the header and the rows below it, with columns found by name.
class TabellaCsv {
public:
    // Raise std::runtime_error when the file cannot be read, is empty or is malformed;
    // the message names the table and, for a malformed one, the line.
    static TabellaCsv DaFile(const std::filesystem::path& percorso, char separatore = ',');
    static TabellaCsv DaTesto(std::string_view testo, std::string nome, char separatore = ',');

    // Index of a column; raises std::runtime_error naming the table when missing.
    std::size_t Colonna(std::string_view intestazione) const;
    const std::vector<RigaCsv>& Righe() const { return righe_; }
    const std::string& Nome() const { return nome_; }

private:
    static TabellaCsv DaRighe(std::vector<RigaCsv> righe, std::string nome);

    std::string nome_;
    RigaCsv intestazione_;
    std::vector<RigaCsv> righe_;
};

}  // namespace brevando::costruzione
