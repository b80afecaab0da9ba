#pragma once
// Streaming CSV for the batches: the shared reader (csv/LettoreCsv.h) and the
// writer of the results. Comma-separated, fields quoted with double quotes where
// needed (a quote inside a quoted field is written twice), records ended by LF.
// Both sides hold one buffer and one record at a time, whatever the input size.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "csv/LettoreCsv.h"
#include "places/Windows1252.h"

class ScrittoreCsv {
public:
    // The file is written, never closed, by the writer.
    explicit ScrittoreCsv(std::FILE* file);
    ~ScrittoreCsv();
    ScrittoreCsv(const ScrittoreCsv&) = delete;
    ScrittoreCsv& operator=(const ScrittoreCsv&) = delete;

    // Appends one field (UTF-8), quoted when it holds a comma, a quote or a line break.
    // Inline: most fields hold no such byte, and are a copy and a test.
    void Campo(std::string_view utf8) {
        char* const campo = Apri(2 * utf8.size() + 2);
        uint64_t innocui;
        char* const fine = Copia(utf8, campo, innocui);
        Chiudi(campo, fine, innocui, false);
    }
    // Appends fields already in CSV form, separators and quotes included, as they are.
    void CampiCsv(std::string_view csv) {
        char* const campo = Apri(csv.size());
        std::memcpy(campo, csv.data(), csv.size());
        usati_ = static_cast<std::size_t>(campo + csv.size() - buffer_.get());
    }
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
    // Bytes past the end of a field that Sistema fills with blanks, so that it reads
    // the field in whole groups of eight.
    static constexpr std::size_t kCoda = 8;

    // The high bit is set in each byte of w that asks for nothing: all but a comma, a
    // quote and the bytes below 0x20, among which the line breaks. Bytes of UTF-8
    // sequences never ask. Each byte is tested on its own low seven bits a, so no sum
    // carries into the next byte: the high bit of (a ^ c) + 0x7F is set when a differs
    // from c, that of a + 0x60 when a is at least 0x20. The results of many groups are
    // gathered with &, and looked at once.
    static constexpr uint64_t Innocui(uint64_t w) {
        constexpr uint64_t kSette = 0x7F7F7F7F7F7F7F7FULL;
        const uint64_t a = w & kSette;
        return (((a ^ (gruppi::kUno * ',')) + kSette) & SoloVirgolaInSette(a)) | w;
    }
    // The same but for the comma, which asks only for quotes.
    static constexpr uint64_t InnocuiOVirgole(uint64_t w) {
        return SoloVirgolaInSette(w & 0x7F7F7F7F7F7F7F7FULL) | w;
    }
    static constexpr uint64_t SoloVirgolaInSette(uint64_t a) {
        constexpr uint64_t kSette = 0x7F7F7F7F7F7F7F7FULL;
        return ((a ^ (gruppi::kUno * '"')) + kSette) & (a + gruppi::kUno * 0x60);
    }
    static constexpr bool Sospetti(uint64_t innocui) {
        return (innocui & gruppi::kAlto) != gruppi::kAlto;
    }

    // Copies testo to out and returns the end; innocui is Innocui of all its bytes.
    // Fields are short, and a call to memcpy would cost more than the copy: the bytes
    // past a multiple of eight go in one more group that overlaps the one before.
    static char* Copia(std::string_view testo, char* out, uint64_t& innocui) {
        using namespace gruppi;
        const char* const c = testo.data();
        const std::size_t n = testo.size();
        if (n < 8) {
            innocui = Innocui(CopiaCorto(c, n, out));
            return out + n;
        }
        uint64_t tutti = ~uint64_t{0};
        for (std::size_t i = 0; i + 8 < n; i += 8) {
            const uint64_t w = Carica(c + i);
            Posa(out + i, w);
            tutti &= Innocui(w);
        }
        const uint64_t w = Carica(c + n - 8);
        Posa(out + n - 8, w);
        innocui = tutti & Innocui(w);
        return out + n;
    }

    // Room for n more bytes at the end of the buffer.
    char* Spazio(std::size_t n) {
        return usati_ + n <= capienza_ ? buffer_.get() + usati_ : Allarga(n);
    }
    char* Allarga(std::size_t n);
    // Starts a field of at most n bytes (quotes included) and returns where its text
    // goes.
    char* Apri(std::size_t n) {
        char* p = Spazio(1 + n + kCoda);
        if (!primoCampo_)
            *p++ = ',';
        primoCampo_ = false;
        return p;
    }
    // Ends the field [campo, fine), innocui being Innocui of its bytes: most are done.
    void Chiudi(char* campo, char* fine, uint64_t innocui, bool inBianco) {
        if (Sospetti(innocui))
            fine = Sistema(campo, fine, inBianco);
        usati_ = static_cast<std::size_t>(fine - buffer_.get());
    }
    static char* Sistema(char* campo, char* fine, bool inBianco);

    std::FILE* file_;
    // Output gathers here and goes out in blocks of about a mebibyte; the memory is
    // not cleared beforehand, so a run with little output touches little of it.
    std::unique_ptr<char[]> buffer_;
    std::size_t capienza_ = 0;
    std::size_t usati_ = 0;
    bool primoCampo_ = true;
};
