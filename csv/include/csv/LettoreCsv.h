#pragma once
// Reading CSV: fields separated by one character (a comma, or a semicolon as in the
// ISTAT tables), quoted with double quotes where needed (a quote inside a quoted
// field is written twice), records ended by LF, CRLF or CR. A UTF-8 byte-order mark
// at the very start is dropped; blank lines are skipped. Bytes pass unchanged.
//
// The reader holds one buffer and hands out each record's fields as views into it,
// so a record costs no copy unless a field holds doubled quotes, which are undone in
// place. Memory stays bounded whatever the size of the input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "csv/FormaCsv.h"

namespace brevando::csv {

// A malformed input: the message names the line (counted from 1) where it was found.
class ErroreCsv : public std::runtime_error {
public:
    ErroreCsv(long riga, const std::string& cosa);
    long Riga() const { return riga_; }

private:
    long riga_;
};

class LettoreCsv {
public:
    // Reads the file in blocks; the file is never closed by the reader. The separator
    // is an ASCII character (std::invalid_argument otherwise).
    explicit LettoreCsv(std::FILE* file, char separatore = ',');
    // Reads a text held in memory (copied: the text need not outlive the reader).
    explicit LettoreCsv(std::string_view testo, char separatore = ',');

    // The form of the input (csv/FormaCsv.h), from the bytes read ahead before the
    // first record: the first block and, with oltre, more, up to MassimoRecord bytes,
    // while every byte so far is ASCII, which says nothing of the encoding (at the cost
    // of memory for those bytes). Nothing is read twice: the records are then read from
    // the same bytes. Call it before the first Leggi, once or more. Throws ErroreCsv for
    // a read error.
    FormaCsv Forma(bool oltre = true);
    // Changes the separator (as the constructor takes it); before the first Leggi.
    void Separatore(char separatore);

    // Reads the next record. False at the end of the input. Throws ErroreCsv for a
    // malformed record, a record longer than MassimoRecord or a read error.
    bool Leggi();
    // The same, with the fields copied into campi (resized, strings reused).
    bool Leggi(std::vector<std::string>& campi);

    // Fields of the record read last; valid until the next Leggi.
    std::span<const std::string_view> Campi() const { return {campi_.data(), numCampi_}; }
    // Line where the record read last begins.
    long RigaRecord() const { return rigaRecord_; }

    // No record may be longer than this: the reader's memory stays bounded.
    static constexpr std::size_t MassimoRecord = 1 << 20;

private:
    enum class Esito { Record, Riga, Manca };

    Esito Scansiona();
    std::size_t CampiSemplici(std::size_t i);
    void Aggiungi(std::string_view campo);
    bool Riempi();
    std::string_view Sistema(std::string_view campo);

    std::FILE* file_ = nullptr;
    char separatore_;
    std::uint64_t soglia_;  // the bytes that the scan of unquoted fields stops at
    // The input read so far; the byte at fine_ always holds a LF, which stops every
    // scan of a field without a test of the end at each byte, and seven more bytes
    // follow it, so that the scans read whole groups of eight.
    std::vector<char> buffer_;
    std::size_t pos_ = 0;   // start of the record being read
    std::size_t fine_ = 0;  // end of the bytes in the buffer
    bool esaurito_ = false;
    bool inizio_ = true;
    long riga_ = 1;
    long rigaRecord_ = 0;
    // The fields of the record are the first numCampi_; the vector only grows.
    std::vector<std::string_view> campi_;
    std::size_t numCampi_ = 0;
    std::vector<std::size_t> doppie_;  // fields of campi_ holding doubled quotes to undo
};

}  // namespace brevando::csv
