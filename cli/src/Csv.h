#pragma once
// Streaming CSV: comma-separated, fields quoted with double quotes where needed
// (a quote inside a quoted field is written twice), records ended by LF or CRLF.
// Both sides hold one buffer and one record at a time, whatever the input size.

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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
    // The file is read, never closed, by the reader.
    explicit LettoreCsv(std::FILE* file);

    // Reads the next record into campi (resized to its number of fields, strings
    // reused). False at the end of the input. Blank lines are skipped; a UTF-8
    // byte-order mark at the very start is dropped. Throws ErroreCsv.
    bool Leggi(std::vector<std::string>& campi);

    // Line where the record last read begins.
    long RigaRecord() const { return rigaRecord_; }

    // No record may be longer than this: the reader's memory stays bounded.
    static constexpr std::size_t MassimoRecord = 1 << 20;

private:
    int Prossimo();
    int Guarda();
    bool Riempi();
    void LeggiCampoTraVirgolette(std::string& campo);

    std::FILE* file_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t fine_ = 0;
    bool esaurito_ = false;
    bool inizio_ = true;
    long riga_ = 1;
    long rigaRecord_ = 0;
    std::size_t lunghezzaRecord_ = 0;
};

class ScrittoreCsv {
public:
    // The file is written, never closed, by the writer.
    explicit ScrittoreCsv(std::FILE* file);
    ~ScrittoreCsv();

    // Appends one field (UTF-8), quoted when it holds a comma, a quote or a line break.
    void Campo(std::string_view utf8);
    // Appends one field given as Windows-1252 text.
    void CampoW1252(std::string_view w1252);
    void FineRiga();
    // Writes out what is buffered; throws std::runtime_error when the output fails.
    void Svuota();

private:
    void Separa();

    std::FILE* file_;
    std::string buffer_;
    std::string scratch_;
    bool primoCampo_ = true;
};
