#pragma once
// Streaming CSV for the batches: the shared reader (csv/LettoreCsv.h) and the
// writer of the results. Fields quoted with double quotes where needed (a quote
// inside a quoted field is written twice). The usual form is comma-separated UTF-8
// with records ended by LF; a file in another form (csv/FormaCsv.h: semicolons,
// Windows-1252, a byte-order mark, CR LF) gets its answer in that form.
// Both sides hold one buffer and one record at a time, whatever the input size.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "csv/FormaCsv.h"
#include "csv/LettoreCsv.h"
#include "engine/Gruppi.h"
#include "places/Windows1252.h"

namespace brevando::cli {

using namespace brevando::motore;
using namespace brevando::luoghi;
using namespace brevando::csv;

// The usual form, fixed when the program is built: comma, UTF-8, LF, no byte-order
// mark. Its writer is compiled with these constants, as the batches' writer always was.
struct FormaUsuale {
    static constexpr char Separatore() { return ','; }
    static constexpr CodificaCsv Codifica() { return CodificaCsv::Utf8; }
    static constexpr std::string_view ACapo() { return "\n"; }
    static constexpr bool Bom() { return false; }
};

// A form chosen when the program runs: the writer reads it at each use.
class FormaScelta {
public:
    FormaScelta() = default;
    explicit FormaScelta(const FormaCsv& forma) : forma_(forma) {}
    char Separatore() const { return forma_.separatore; }
    CodificaCsv Codifica() const { return forma_.codifica; }
    std::string_view ACapo() const { return forma_.aCapo; }
    bool Bom() const { return forma_.bom && forma_.codifica == CodificaCsv::Utf8; }

private:
    FormaCsv forma_;
};

// The looks of the writer at eight bytes at a time.
namespace scrittura {

// The high bit of each of the low seven bits a that is neither a quote nor below 0x20.
constexpr uint64_t SoloVirgolaInSette(uint64_t a) {
    using gruppi::kSette;
    return ((a ^ (gruppi::kUno * '"')) + kSette) & (a + gruppi::kUno * 0x60);
}

// The high bit is set in each byte of w that asks for nothing: all but the separator,
// a quote and the bytes below 0x20, among which the line breaks. Bytes above 0x7F (of
// UTF-8 sequences, or Windows-1252 letters) never ask. Each byte is tested on its own
// low seven bits a, so no sum carries into the next byte: the high bit of
// (a ^ c) + 0x7F is set when a differs from c, that of a + 0x60 when a is at least
// 0x20. The results of many groups are gathered with &, and looked at once.
constexpr uint64_t Innocui(uint64_t w, char separatore) {
    using gruppi::kSette;
    const uint64_t a = w & kSette;
    const uint64_t s = gruppi::kUno * static_cast<uint8_t>(separatore);
    return (((a ^ s) + kSette) & SoloVirgolaInSette(a)) | w;
}

// The same but for the separator, which asks only for quotes.
constexpr uint64_t InnocuiOSeparatori(uint64_t w) {
    return SoloVirgolaInSette(w & gruppi::kSette) | w;
}

constexpr bool Sospetti(uint64_t innocui) {
    return (innocui & gruppi::kAlto) != gruppi::kAlto;
}

}  // namespace scrittura

// Writes CSV in the form Forma gives (FormaUsuale or FormaScelta). Texts are given as
// UTF-8 (Campo) or as Windows-1252 (CampoW1252, the messages) and written in the
// form's encoding; characters of UTF-8 that Windows-1252 lacks become '?'.
template <typename Forma>
class ScrittoreCsvIn {
public:
    // The file is written, never closed, by the writer; a byte-order mark first when
    // the form has one.
    explicit ScrittoreCsvIn(std::FILE* file, Forma forma = {});
    ~ScrittoreCsvIn();
    ScrittoreCsvIn(const ScrittoreCsvIn&) = delete;
    ScrittoreCsvIn& operator=(const ScrittoreCsvIn&) = delete;

    char Separatore() const { return forma_.Separatore(); }
    CodificaCsv Codifica() const { return forma_.Codifica(); }

    // Appends one field (UTF-8), quoted when it holds the separator, a quote or a line
    // break. Inline: most fields hold no such byte, and are a copy and a test.
    void Campo(std::string_view utf8) {
        if (forma_.Codifica() != CodificaCsv::Utf8) {
            CampoDaUtf8(utf8);
            return;
        }
        char* const campo = Apri(2 * utf8.size() + 2);
        uint64_t innocui;
        char* const fine = Copia(utf8, campo, innocui);
        Chiudi(campo, fine, innocui, false);
    }
    // Appends fields already in CSV form and in the form's encoding, separators and
    // quotes included, as they are.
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

    uint64_t Innocui(uint64_t w) const { return scrittura::Innocui(w, forma_.Separatore()); }
    static constexpr uint64_t InnocuiOSeparatori(uint64_t w) {
        return scrittura::InnocuiOSeparatori(w);
    }
    static constexpr bool Sospetti(uint64_t innocui) { return scrittura::Sospetti(innocui); }

    // Copies testo to out and returns the end; innocui is Innocui of all its bytes.
    // Fields are short, and a call to memcpy would cost more than the copy: the bytes
    // past a multiple of eight go in one more group that overlaps the one before.
    char* Copia(std::string_view testo, char* out, uint64_t& innocui) const {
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
            *p++ = forma_.Separatore();
        primoCampo_ = false;
        return p;
    }
    // Ends the field [campo, fine), innocui being Innocui of its bytes: most are done.
    void Chiudi(char* campo, char* fine, uint64_t innocui, bool inBianco) {
        if (Sospetti(innocui))
            fine = Sistema(campo, fine, inBianco);
        usati_ = static_cast<std::size_t>(fine - buffer_.get());
    }
    char* Sistema(char* campo, char* fine, bool inBianco) const;
    // A field in the form's encoding, as it is: Campo of a UTF-8 form.
    void CampoComE(std::string_view testo) {
        char* const campo = Apri(2 * testo.size() + 2);
        uint64_t innocui;
        char* const fine = Copia(testo, campo, innocui);
        Chiudi(campo, fine, innocui, false);
    }
    // Campo and CampoMessaggi for a form whose encoding is Windows-1252.
    void CampoDaUtf8(std::string_view utf8);
    void CampoMessaggiW1252(std::span<const std::string_view> w1252);

    [[no_unique_address]] Forma forma_;
    std::FILE* file_;
    // Output gathers here and goes out in blocks of about a mebibyte; the memory is
    // not cleared beforehand, so a run with little output touches little of it.
    std::unique_ptr<char[]> buffer_;
    std::size_t capienza_ = 0;
    std::size_t usati_ = 0;
    bool primoCampo_ = true;
    std::string testo_;  // a field put together, in Windows-1252
};

// The writer of the usual form, which the batches of that form use, and that of the
// form of a file found in another.
using ScrittoreCsv = ScrittoreCsvIn<FormaUsuale>;
using ScrittoreCsvScelto = ScrittoreCsvIn<FormaScelta>;

// The Windows-1252 field of a record as UTF-8, in spazio: each byte its character,
// but the five bytes that Windows-1252 leaves undefined, which stay as they are, bytes
// that are no UTF-8 and so no letter, as in a UTF-8 file. A field all ASCII, as most
// are, is returned as it is.
std::string_view Utf8DaCampoW1252(std::string_view w1252, std::string& spazio);

}  // namespace brevando::cli
