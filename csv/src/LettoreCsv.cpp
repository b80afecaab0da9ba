#include "csv/LettoreCsv.h"

#include <cstring>

namespace {

constexpr std::size_t kBlocco = 1 << 16;
constexpr std::string_view kBom = "\xEF\xBB\xBF";

}  // namespace

ErroreCsv::ErroreCsv(long riga, const std::string& cosa)
    : std::runtime_error("riga " + std::to_string(riga) + ": " + cosa), riga_(riga) {}

LettoreCsv::LettoreCsv(std::FILE* file, char separatore)
    : file_(file), separatore_(separatore), buffer_(kBlocco) {}

LettoreCsv::LettoreCsv(std::string_view testo, char separatore)
    : separatore_(separatore),
      buffer_(testo.begin(), testo.end()),
      fine_(testo.size()),
      esaurito_(true) {}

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
    if (fine_ == buffer_.size())
        buffer_.resize(buffer_.size() * 2);
    const std::size_t letti = std::fread(buffer_.data() + fine_, 1, buffer_.size() - fine_, file_);
    if (letti == 0) {
        esaurito_ = true;
        if (std::ferror(file_))
            throw ErroreCsv(riga_, "errore di lettura");
        return false;
    }
    fine_ += letti;
    return true;
}

// Finds the record that begins at pos_ and notes where its fields lie. Manca: the
// buffer ends inside the record and more input may follow (nothing was changed).
LettoreCsv::Esito LettoreCsv::Scansiona() {
    tratti_.clear();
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
                while (i < fine_ && b[i] != '"') {
                    if (b[i] == '\n') {
                        ++riga;
                    } else if (b[i] == '\r') {
                        if (i + 1 == fine_ && !tutto)
                            return Esito::Manca;
                        if (i + 1 == fine_ || b[i + 1] != '\n')
                            ++riga;
                    }
                    ++i;
                }
                if (i == fine_) {
                    if (!tutto)
                        return Esito::Manca;
                    throw ErroreCsv(apertura, "virgolette aperte e mai chiuse");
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
            tratti_.push_back({inizio, i, doppie});
            ++i;  // the closing quote
            if (i < fine_ && b[i] != sep && b[i] != '\n' && b[i] != '\r')
                throw ErroreCsv(riga, "carattere dopo le virgolette di chiusura di un campo");
        } else {
            const std::size_t inizio = i;
            while (i < fine_ && b[i] != sep && b[i] != '"' && b[i] != '\n' && b[i] != '\r') ++i;
            if (i == fine_ && !tutto)
                return Esito::Manca;
            if (i < fine_ && b[i] == '"')
                throw ErroreCsv(riga, "virgolette dentro un campo senza virgolette");
            vuoto = vuoto && i == inizio;
            tratti_.push_back({inizio, i, false});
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
    return vuoto && tratti_.size() == 1 ? Esito::Riga : Esito::Record;
}

// The field's text, with doubled quotes undone in place.
std::string_view LettoreCsv::Sistema(const Tratto& t) {
    char* b = buffer_.data();
    if (!t.doppie)
        return {b + t.inizio, t.fine - t.inizio};
    std::size_t scritti = t.inizio;
    for (std::size_t i = t.inizio; i < t.fine; ++i) {
        b[scritti++] = b[i];
        if (b[i] == '"')
            ++i;
    }
    return {b + t.inizio, scritti - t.inizio};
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
        campi_.clear();
        for (const Tratto& t : tratti_) campi_.push_back(Sistema(t));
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
