#include "csv/LettoreCsv.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "engine/Gruppi.h"

namespace brevando::csv {

using namespace brevando::motore;

namespace {

constexpr std::size_t kBlocco = 1 << 16;
constexpr std::string_view kBom = "\xEF\xBB\xBF";
// Past the end of the bytes read: it stops the scans of fields of both kinds.
constexpr char kSentinella = '\n';
// The sentinel and the seven bytes after it that a group of eight may read.
constexpr std::size_t kCoda = 8;

// The bytes that stop the scan of a quoted field.
constexpr std::array<bool, 256> CostruisciDentroVirgolette() {
    std::array<bool, 256> t{};
    t['"'] = t['\r'] = t['\n'] = true;
    return t;
}

constexpr std::array<bool, 256> kDentroVirgolette = CostruisciDentroVirgolette();

using gruppi::kAlto;
using gruppi::kSette;
using gruppi::kUno;

uint8_t Byte(char c) {
    return static_cast<uint8_t>(c);
}

// The limit of the bytes that the scan of unquoted fields stops at, in each byte of
// the number as Fermate wants it: every byte up to the separator and the quote.
uint64_t Soglia(char separatore) {
    if (Byte(separatore) >= 0x80)
        throw std::invalid_argument("separatore CSV non ASCII");
    const unsigned limite = std::max<unsigned>(Byte(separatore), '"') + 1;
    return kUno * (0x80 - limite);
}

// The high bit of each of the eight bytes of w below the limit that soglia holds in
// each byte (0x80 less the limit): every byte that may end an unquoted field, and
// some that do not (blanks, apostrophes), which the caller passes over. Each byte is
// tested on its low seven bits, where no sum carries into the next byte; bytes above
// 0x7F end no field.
constexpr uint64_t Fermate(uint64_t w, uint64_t soglia) {
    return ~(((w & kSette) + soglia) | w) & kAlto;
}

uint64_t Otto(const char* p) {
    return gruppi::Carica(p);
}

}  // namespace

ErroreCsv::ErroreCsv(long riga, const std::string& cosa)
    : std::runtime_error("riga " + std::to_string(riga) + ": " + cosa), riga_(riga) {}

LettoreCsv::LettoreCsv(std::FILE* file, char separatore)
    : file_(file),
      separatore_(separatore),
      soglia_(Soglia(separatore)),
      buffer_(kBlocco + kCoda, kSentinella) {}

LettoreCsv::LettoreCsv(std::string_view testo, char separatore)
    : separatore_(separatore), soglia_(Soglia(separatore)), fine_(testo.size()), esaurito_(true) {
    buffer_.reserve(testo.size() + kCoda);
    buffer_.assign(testo.begin(), testo.end());
    buffer_.resize(testo.size() + kCoda, kSentinella);
}

FormaCsv LettoreCsv::Forma(bool oltre) {
    // The look ahead, a block at a time whatever the source, and as far as a block
    // holds a byte above 0x7F.
    std::size_t finestra = 0;  // bytes looked at
    std::size_t ascii = 0;     // of which ASCII
    for (;;) {
        const std::size_t voluti = std::min(finestra + kBlocco, MassimoRecord);
        // Room for all that may be read ahead at once, rather than by doubling.
        if (fine_ - pos_ < voluti && !esaurito_ && buffer_.size() < voluti + kCoda)
            buffer_.resize(MassimoRecord + kCoda, kSentinella);
        while (fine_ - pos_ < voluti && Riempi()) {
        }
        finestra = std::min(fine_ - pos_, voluti);
        ascii += FineAscii(std::string_view(buffer_.data() + pos_ + ascii, finestra - ascii));
        if (!oltre || ascii < finestra || finestra < voluti || finestra == MassimoRecord)
            break;
    }
    // A read shorter than asked ends the input, which a later read would tell.
    const bool tutto =
        finestra == fine_ - pos_ && (esaurito_ || (file_ != nullptr && std::feof(file_) != 0));
    return RiconosciForma(std::string_view(buffer_.data() + pos_, finestra), tutto);
}

void LettoreCsv::Separatore(char separatore) {
    soglia_ = Soglia(separatore);
    separatore_ = separatore;
}

bool LettoreCsv::Riempi() {
    if (esaurito_)
        return false;
    // The record being read moves to the front; the buffer grows only for a record
    // longer than it, up to the longest record allowed.
    const std::size_t resto = fine_ - pos_;
    if (resto > MassimoRecord)
        throw ErroreCsv(riga_, "record troppo lungo");
    std::memmove(buffer_.data(), buffer_.data() + pos_, resto);
    pos_ = 0;
    fine_ = resto;
    if (fine_ + kCoda == buffer_.size())
        buffer_.resize(2 * fine_ + kCoda, kSentinella);
    // A block at a time, also into a buffer grown larger, so that the bytes are still
    // in the cache when they are scanned.
    const std::size_t letti = std::fread(buffer_.data() + fine_, 1,
                                         std::min(buffer_.size() - kCoda - fine_, kBlocco), file_);
    fine_ += letti;
    buffer_[fine_] = kSentinella;
    if (letti == 0) {
        esaurito_ = true;
        if (std::ferror(file_))
            throw ErroreCsv(riga_, "errore di lettura");
        return false;
    }
    return true;
}

// Takes the unquoted fields from i on, as long as each ends at a separator, and
// returns where the last one ends: a line break, a quote or the sentinel at fine_.
// The bytes that may end a field are marked eight at a time and taken lowest mark
// first, so a record without quotes is read in one pass, a group at a time; room for
// the fields is made once a group, for as many fields as it has bytes.
std::size_t LettoreCsv::CampiSemplici(std::size_t i) {
    const char* const b = buffer_.data();
    const char sep = separatore_;
    const uint64_t soglia = soglia_;
    std::string_view* campo = campi_.data() + numCampi_;
    std::string_view* posti = campi_.data() + campi_.size();
    const char* inizio = b + i;
    for (const char* gruppo = inizio;; gruppo += 8) {
        uint64_t segni = Fermate(Otto(gruppo), soglia);
        if (segni == 0)
            continue;
        if (posti - campo < 8) {
            const auto n = static_cast<std::size_t>(campo - campi_.data());
            campi_.resize(2 * (n + 8));
            campo = campi_.data() + n;
            posti = campi_.data() + campi_.size();
        }
        do {
            const char* const fine = gruppo + (static_cast<unsigned>(std::countr_zero(segni)) >> 3);
            segni &= segni - 1;
            const char c = *fine;
            if (c == sep) {
                *campo++ = {inizio, static_cast<std::size_t>(fine - inizio)};
                inizio = fine + 1;
            } else if (c == '\n' || c == '\r' || c == '"') {
                *campo++ = {inizio, static_cast<std::size_t>(fine - inizio)};
                numCampi_ = static_cast<std::size_t>(campo - campi_.data());
                return static_cast<std::size_t>(fine - b);
            }
        } while (segni != 0);
    }
}

// Adds a field found outside CampiSemplici.
void LettoreCsv::Aggiungi(std::string_view campo) {
    if (numCampi_ == campi_.size())
        campi_.resize(2 * numCampi_ + 8);
    campi_[numCampi_++] = campo;
}

// Finds the record that begins at pos_ and takes its fields as views. Manca: the
// buffer ends inside the record and more input may follow (nothing was changed).
// The byte at fine_ is the sentinel, a LF, so b[i] may be read for any i up to fine_.
LettoreCsv::Esito LettoreCsv::Scansiona() {
    numCampi_ = 0;
    doppie_.clear();
    const char* b = buffer_.data();
    const char sep = separatore_;
    const bool tutto = esaurito_;
    std::size_t i = pos_;
    long riga = riga_;
    bool virgolette = false;  // a record with a quoted field is never a blank line
    for (;;) {
        if (b[i] != '"') {
            i = CampiSemplici(i);
            if (i == fine_ && !tutto)
                return Esito::Manca;
            if (b[i] != '"')
                break;
            // Only a quote that begins a field opens a quoted field.
            if (!campi_[numCampi_ - 1].empty())
                throw ErroreCsv(riga, "virgolette dentro un campo senza virgolette");
            --numCampi_;
        }
        virgolette = true;
        const long apertura = riga;
        const std::size_t inizio = ++i;
        bool doppie = false;
        for (;;) {
            while (!kDentroVirgolette[Byte(b[i])]) ++i;
            if (i == fine_) {
                if (!tutto)
                    return Esito::Manca;
                throw ErroreCsv(apertura, "virgolette aperte e mai chiuse");
            }
            if (b[i] == '\n') {
                ++riga;
                ++i;
                continue;
            }
            if (b[i] == '\r') {
                if (i + 1 == fine_ && !tutto)
                    return Esito::Manca;
                if (i + 1 == fine_ || b[i + 1] != '\n')
                    ++riga;
                ++i;
                continue;
            }
            if (i + 1 == fine_ && !tutto)
                return Esito::Manca;
            if (i + 1 < fine_ && b[i + 1] == '"') {
                doppie = true;
                i += 2;
                continue;
            }
            break;
        }
        if (doppie)
            doppie_.push_back(numCampi_);
        Aggiungi({b + inizio, i - inizio});
        ++i;  // the closing quote
        if (b[i] == sep) {
            ++i;
            continue;
        }
        if (b[i] != '\n' && b[i] != '\r')
            throw ErroreCsv(riga, "carattere dopo le virgolette di chiusura di un campo");
        break;
    }
    if (i < fine_) {
        if (b[i] == '\r') {
            if (i + 1 == fine_ && !tutto)
                return Esito::Manca;
            if (i + 1 < fine_ && b[i + 1] == '\n')
                ++i;
        }
        ++i;
        ++riga;
    }
    if (i - pos_ > MassimoRecord)
        throw ErroreCsv(riga_, "record troppo lungo");
    rigaRecord_ = riga_;
    riga_ = riga;
    pos_ = i;
    const bool vuoto = !virgolette && numCampi_ == 1 && campi_[0].empty();
    return vuoto ? Esito::Riga : Esito::Record;
}

// The field's text, with doubled quotes undone in place.
std::string_view LettoreCsv::Sistema(std::string_view campo) {
    char* const b = buffer_.data() + (campo.data() - buffer_.data());
    std::size_t scritti = 0;
    for (std::size_t i = 0; i < campo.size(); ++i) {
        b[scritti++] = b[i];
        if (b[i] == '"')
            ++i;
    }
    return {b, scritti};
}

bool LettoreCsv::Leggi() {
    for (;;) {
        if (pos_ == fine_ && !Riempi())
            return false;
        if (inizio_) {
            // Also a text whose first block is shorter than the mark is looked at whole.
            while (fine_ - pos_ < kBom.size() && Riempi()) {
            }
            inizio_ = false;
            if (std::string_view(buffer_.data() + pos_, fine_ - pos_).starts_with(kBom))
                pos_ += kBom.size();
            continue;
        }
        const Esito esito = Scansiona();
        if (esito == Esito::Manca) {
            Riempi();
            continue;
        }
        if (esito == Esito::Riga)
            continue;
        for (const std::size_t k : doppie_) campi_[k] = Sistema(campi_[k]);
        return true;
    }
}

bool LettoreCsv::Leggi(std::vector<std::string>& campi) {
    if (!Leggi())
        return false;
    campi.resize(numCampi_);
    for (std::size_t i = 0; i < numCampi_; ++i) campi[i].assign(campi_[i]);
    return true;
}

}  // namespace brevando::csv
