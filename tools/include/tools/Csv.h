#pragma once
// Reading the source tables: UTF-8, optional byte-order mark, fields separated by
// commas (ISTAT's tables: semicolons), double-quoted fields (a doubled quote inside
// stands for one), header first.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

using RigaCsv = std::vector<std::string>;

// All records of a text; blank lines are skipped. Line ends may be LF, CRLF or CR,
// and a quoted field may span lines. Raises std::runtime_error for a quoted field
// left open at the end of the text.
std::vector<RigaCsv> LeggiRigheCsv(std::string_view testo, char separatore = ',');

// A table: the header and the rows below it, with columns found by name.
class TabellaCsv {
public:
    // Raises std::runtime_error when the file cannot be read or is empty.
    static TabellaCsv DaFile(const std::filesystem::path& percorso, char separatore = ',');
    static TabellaCsv DaTesto(std::string_view testo, std::string nome, char separatore = ',');

    // Index of a column; raises std::runtime_error naming the table when missing.
    std::size_t Colonna(std::string_view intestazione) const;
    const std::vector<RigaCsv>& Righe() const { return righe_; }
    const std::string& Nome() const { return nome_; }

private:
    std::string nome_;
    RigaCsv intestazione_;
    std::vector<RigaCsv> righe_;
};
