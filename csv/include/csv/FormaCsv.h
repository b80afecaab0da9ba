#pragma once
// The form of a CSV file as a spreadsheet saves it: the separator of its fields, the
// encoding of its text, a UTF-8 byte-order mark, and its line ends. A spreadsheet set
// to Italian saves "CSV" with semicolons (the comma is the decimal separator) and, as
// plain CSV, in Windows-1252; as "CSV UTF-8" it starts the file with a byte-order mark.

#include <cstddef>
#include <string_view>

namespace brevando::csv {

enum class CodificaCsv { Utf8, Windows1252 };

struct FormaCsv {
    char separatore = ',';
    CodificaCsv codifica = CodificaCsv::Utf8;
    bool bom = false;               // the text starts with a UTF-8 byte-order mark
    std::string_view aCapo = "\n";  // "\n", "\r\n" or "\r"

    bool operator==(const FormaCsv&) const = default;
};

// The form that the start of a CSV text tells (tutto: the text is all there, not
// only its start):
// - the separator of the header line, its first record: a semicolon when it holds
//   semicolons and no comma outside quotes, else a comma, as ever (so a header with
//   both, or with neither, is read as it always was);
// - the line end that ends the header line (LF when it has none);
// - the encoding: UTF-8 when the text starts with a byte-order mark or is valid UTF-8
//   (a character cut by the end of a text that goes on counts as valid), else
//   Windows-1252, which the bytes of any text are.
FormaCsv RiconosciForma(std::string_view inizio, bool tutto);

// Whether testo is well-formed UTF-8 (the Unicode standard's table of well-formed
// byte sequences: no overlong form, surrogate or value above U+10FFFF). With tronco,
// a sequence cut short by the end of the text counts as well-formed.
bool Utf8Valido(std::string_view testo, bool tronco = false);

// Where the ASCII bytes at the start of testo end (testo.size() when all are).
std::size_t FineAscii(std::string_view testo);

}  // namespace brevando::csv
