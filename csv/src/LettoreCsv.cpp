#include "csv/LettoreCsv.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kBlocco = 1 << 16;
constexpr std::string_view kBom = "\xEF\xBB\xBF";
// Past the end of the bytes read: it stops the scans of fields of both kinds.
constexpr char kSentinella = '\n';

// The bytes that stop the scan of a quoted field.
constexpr std::array<bool, 256> CostruisciDentroVirgolette() {
    std::array<bool, 256> t{};
    t['"'] = t['\r'] = t['\n'] = true;
    return t;
}

constexpr std::array<bool, 256> kDentroVirgolette = CostruisciDentroVirgolette();

uint8_t Byte(char c) {
    return static_cast<uint8_t>(c);
}

}  // namespace

ErroreCsv::ErroreCsv(long riga, const std::string& cosa)
    : std::runtime_error("riga " + std::to_string(riga) + ": " + cosa), riga_(riga) {}

LettoreCsv::LettoreCsv(std::FILE* file, char separatore)
    : file_(file), separatore_(separatore), buffer_(kBlocco + 1, kSentinella) {
    for (const char c : {separatore, '"', '\r', '\n'}) ferma_[Byte(c)] = true;
}

LettoreCsv::LettoreCsv(std::string_view testo, char separatore)
    : separatore_(separatore), fine_(testo.size()), esaurito_(true) {
    for (const char c : {separatore, '"', '\r', '\n'}) ferma_[Byte(c)] = true;
    buffer_.reserve(testo.size() + 1);
    buffer_.assign(testo.begin(), testo.end());
    buffer_.push_back(kSentinella);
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
    if (fine_ + 1 == buffer_.size())
        buffer_.resize(2 * fine_ + 1);
    const std::size_t letti =
        std::fread(buffer_.data() + fine_, 1, buffer_.size() - 1 - fine_, file_);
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

// Finds the record that begins at pos_ and takes its fields as views. Manca: the
// buffer ends inside the record and more input may follow (nothing was changed).
LettoreCsv::Esito LettoreCsv::Scansiona() {
    campi_.clear();
    doppie_.clear();
    const char* b = buffer_.data();
    const char sep = separatore_;
    const bool tutto = esaurito_;
    std::size_t i = pos_;
    long riga = riga_;
    bool vuoto = true;  // one unquoted empty field: a blank line
    for (;;) {
        if (i < fine_ && b[i] == '"') {
            vuoto = false;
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
                doppie_.push_back(campi_.size());
            campi_.emplace_back(b + inizio, i - inizio);
            ++i;  // the closing quote
            if (i < fine_ && b[i] != sep && b[i] != '\n' && b[i] != '\r')
                throw ErroreCsv(riga, "carattere dopo le virgolette di chiusura di un campo");
        } else {
            const std::size_t inizio = i;
            while (!ferma_[Byte(b[i])]) ++i;
            if (i == fine_ && !tutto)
                return Esito::Manca;
            if (i < fine_ && b[i] == '"')
                throw ErroreCsv(riga, "virgolette dentro un campo senza virgolette");
            vuoto = vuoto && i == inizio;
            campi_.emplace_back(b + inizio, i - inizio);
        }
        if (i < fine_ && b[i] == sep) {
            vuoto = false;
            ++i;
            continue;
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
        break;
    }
    if (i - pos_ > MassimoRecord)
        throw ErroreCsv(riga_, "record troppo lungo");
    rigaRecord_ = riga_;
    riga_ = riga;
    pos_ = i;
    return vuoto && campi_.size() == 1 ? Esito::Riga : Esito::Record;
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
    campi.resize(campi_.size());
    for (std::size_t i = 0; i < campi_.size(); ++i) campi[i].assign(campi_[i]);
    return true;
}
