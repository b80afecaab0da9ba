#include "Csv.h"

#include <cstring>

#include "Testo.h"

namespace {

constexpr std::size_t kBlocco = 1 << 16;
constexpr int kFine = -1;

}  // namespace

ErroreCsv::ErroreCsv(long riga, const std::string& cosa)
    : std::runtime_error("riga " + std::to_string(riga) + ": " + cosa), riga_(riga) {}

LettoreCsv::LettoreCsv(std::FILE* file) : file_(file), buffer_(kBlocco) {}

bool LettoreCsv::Riempi() {
    if (esaurito_)
        return false;
    fine_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    pos_ = 0;
    if (fine_ == 0) {
        esaurito_ = true;
        if (std::ferror(file_))
            throw ErroreCsv(riga_, "errore di lettura");
        return false;
    }
    if (inizio_) {
        inizio_ = false;
        if (fine_ >= 3 && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", 3) == 0)
            pos_ = 3;
    }
    return pos_ < fine_ || Riempi();
}

inline int LettoreCsv::Prossimo() {
    if (pos_ == fine_ && !Riempi())
        return kFine;
    if (++lunghezzaRecord_ > MassimoRecord)
        throw ErroreCsv(rigaRecord_, "record troppo lungo");
    return static_cast<unsigned char>(buffer_[pos_++]);
}

inline int LettoreCsv::Guarda() {
    if (pos_ == fine_ && !Riempi())
        return kFine;
    return static_cast<unsigned char>(buffer_[pos_]);
}

void LettoreCsv::LeggiCampoTraVirgolette(std::string& campo) {
    const long apertura = riga_;
    for (;;) {
        const int c = Prossimo();
        if (c == kFine)
            throw ErroreCsv(apertura, "virgolette aperte e mai chiuse");
        if (c == '"') {
            if (Guarda() != '"')
                return;
            Prossimo();
        } else if (c == '\n') {
            ++riga_;
        } else if (c == '\r' && Guarda() != '\n') {
            ++riga_;
        }
        campo += static_cast<char>(c);
    }
}

bool LettoreCsv::Leggi(std::vector<std::string>& campi) {
    for (;;) {
        rigaRecord_ = riga_;
        lunghezzaRecord_ = 0;
        std::size_t n = 0;
        bool tuttoVuoto = true;  // one unquoted empty field: a blank line
        bool fineRecord = false;
        if (Guarda() == kFine)
            return false;
        while (!fineRecord) {
            if (n == campi.size())
                campi.emplace_back();
            std::string& campo = campi[n++];
            campo.clear();
            int c = Prossimo();
            if (c == '"') {
                tuttoVuoto = false;
                LeggiCampoTraVirgolette(campo);
                c = Prossimo();
                if (c != ',' && c != '\n' && c != '\r' && c != kFine) {
                    throw ErroreCsv(riga_, "carattere dopo le virgolette di chiusura di un campo");
                }
            } else {
                while (c != ',' && c != '\n' && c != '\r' && c != kFine) {
                    if (c == '"') {
                        throw ErroreCsv(riga_, "virgolette dentro un campo senza virgolette");
                    }
                    campo += static_cast<char>(c);
                    c = Prossimo();
                }
                if (!campo.empty())
                    tuttoVuoto = false;
            }
            if (c == ',') {
                tuttoVuoto = false;
                continue;
            }
            if (c == '\r' && Guarda() == '\n')
                Prossimo();
            if (c != kFine)
                ++riga_;
            fineRecord = true;
        }
        campi.resize(n);
        if (!(tuttoVuoto && n == 1))
            return true;
    }
}

ScrittoreCsv::ScrittoreCsv(std::FILE* file) : file_(file) {
    buffer_.reserve(2 * kBlocco);
}

ScrittoreCsv::~ScrittoreCsv() {
    try {
        Svuota();
    } catch (...) {
        // The caller flushes explicitly to learn of failures; nothing more to do here.
    }
}

void ScrittoreCsv::Separa() {
    if (!primoCampo_)
        buffer_ += ',';
    primoCampo_ = false;
}

void ScrittoreCsv::Campo(std::string_view utf8) {
    Separa();
    bool semplice = true;
    for (char c : utf8) semplice = semplice && c != ',' && c != '"' && c != '\r' && c != '\n';
    if (semplice) {
        buffer_.append(utf8);
        return;
    }
    buffer_ += '"';
    for (char c : utf8) {
        if (c == '"')
            buffer_ += '"';
        buffer_ += c;
    }
    buffer_ += '"';
}

void ScrittoreCsv::CampoW1252(std::string_view w1252) {
    bool ascii = true;
    for (char c : w1252) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        Campo(w1252);
        return;
    }
    scratch_.clear();
    AggiungiUtf8(scratch_, w1252);
    Campo(scratch_);
}

void ScrittoreCsv::FineRiga() {
    buffer_ += '\n';
    primoCampo_ = true;
    if (buffer_.size() >= kBlocco)
        Svuota();
}

void ScrittoreCsv::Svuota() {
    if (!buffer_.empty()) {
        const auto scritti = std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
        const bool completo = scritti == buffer_.size();
        buffer_.clear();
        if (!completo)
            throw std::runtime_error("errore di scrittura");
    }
    if (std::fflush(file_) != 0)
        throw std::runtime_error("errore di scrittura");
}
