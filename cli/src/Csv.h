#pragma once
// Streaming CSV for the batches: the shared reader (csv/LettoreCsv.h) and the
// writer of the results. Comma-separated, fields quoted with double quotes where
// needed (a quote inside a quoted field is written twice), records ended by LF.
// Both sides hold one buffer and one record at a time, whatever the input size.

#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "csv/LettoreCsv.h"

class ScrittoreCsv {
public:
    // The file is written, never closed, by the writer.
    explicit ScrittoreCsv(std::FILE* file);
    ~ScrittoreCsv();
    ScrittoreCsv(const ScrittoreCsv&) = delete;
    ScrittoreCsv& operator=(const ScrittoreCsv&) = delete;

    // Appends one field (UTF-8), quoted when it holds a comma, a quote or a line break.
    void Campo(std::string_view utf8);
    // Appends one field given as Windows-1252 text.
    void CampoW1252(std::string_view w1252);
    // Appends a Windows-1252 message on one line: its line breaks become blanks.
    void CampoMessaggio(std::string_view w1252);
    // Appends Windows-1252 messages as one field, joined by " | ", each on one line.
    void CampoMessaggi(std::span<const std::string_view> w1252);
    void FineRiga();
    // Writes out what is buffered; throws std::runtime_error when the output fails.
    void Svuota();

private:
    // Room for n more bytes at the end of the buffer.
    char* Spazio(std::size_t n) {
        return usati_ + n <= capienza_ ? buffer_.get() + usati_ : Allarga(n);
    }
    char* Allarga(std::size_t n);
    // Starts a field of at most n bytes (quotes included) and returns where its text
    // goes; Chiudi ends it at fine, turning line breaks into blanks when inBianco.
    char* Apri(std::size_t n);
    void Chiudi(char* campo, char* fine, bool inBianco);

    std::FILE* file_;
    // Output gathers here and goes out in blocks of about a mebibyte; the memory is
    // not cleared beforehand, so a run with little output touches little of it.
    std::unique_ptr<char[]> buffer_;
    std::size_t capienza_ = 0;
    std::size_t usati_ = 0;
    bool primoCampo_ = true;
};
