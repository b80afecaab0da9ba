#include "RigheInAnticipo.h"

#include <utility>

ErroreCsv ErroreNumeroCampi(long riga, std::size_t campi, std::size_t attesi) {
    return ErroreCsv(riga, "il record ha " + std::to_string(campi) + " campi, l'intestazione " +
                               std::to_string(attesi));
}

RigheInAnticipo::RigheInAnticipo(LettoreCsv& lettore, std::vector<std::size_t> colonne,
                                 std::size_t campi, Primo primo, Secondo secondo)
    : lettore_(lettore),
      colonne_(std::move(colonne)),
      campi_(campi),
      primo_(std::move(primo)),
      secondo_(std::move(secondo)) {}

bool RigheInAnticipo::Leggi() {
    if (!avviato_) {
        avviato_ = true;
        while (caricate_ < kAnticipo && !finito_) Carica();
        for (std::size_t n = 0; n < kAnticipo / 2 && n < caricate_; ++n) {
            if (!Di(n).errore)
                secondo_(Di(n).anticipo);
        }
    } else if (!finito_) {
        Carica();  // into the place of the row handed out last, which is done
    }
    if (prossima_ == caricate_)
        return false;
    Riga& r = Di(prossima_);
    if (r.errore)
        std::rethrow_exception(r.errore);
    if (const std::size_t dopo = prossima_ + kAnticipo / 2; dopo < caricate_ && !Di(dopo).errore)
        secondo_(Di(dopo).anticipo);
    corrente_ = prossima_++ % kAnticipo;
    return true;
}

std::optional<std::string_view> RigheInAnticipo::Contigui() const {
    const Riga& r = righe_[corrente_];
    if (!r.contigui)
        return std::nullopt;
    return r.testo;
}

// Reads the next record into its place in the ring; an error ends the reading.
void RigheInAnticipo::Carica() {
    Riga& r = Di(caricate_);
    r.errore = nullptr;
    try {
        if (!lettore_.Leggi()) {
            finito_ = true;
            return;
        }
        const std::span<const std::string_view> record = lettore_.Campi();
        if (record.size() != campi_)
            throw ErroreNumeroCampi(lettore_.RigaRecord(), record.size(), campi_);
        Copia(record, r);
        r.anticipo = primo_(r.campi);
    } catch (const ErroreCsv&) {
        r.errore = std::current_exception();
        finito_ = true;
    }
    ++caricate_;
}

// The reader's views of two unquoted fields are one separator apart, while quotes
// around either put them further apart; an unquoted field holds no byte that a
// writer would quote. So columns that follow one another so are copied as one text.
void RigheInAnticipo::Copia(std::span<const std::string_view> record, Riga& r) {
    r.contigui = true;
    for (std::size_t k = 0; k + 1 < colonne_.size(); ++k) {
        const std::string_view a = record[colonne_[k]];
        const char* const fine = a.data() + a.size();
        if (fine + 1 != record[colonne_[k + 1]].data() || *fine != ',') {
            r.contigui = false;
            break;
        }
    }
    r.campi.resize(colonne_.size());
    if (r.contigui) {
        const char* const inizio = record[colonne_.front()].data();
        const std::string_view ultimo = record[colonne_.back()];
        r.testo.assign(inizio, static_cast<std::size_t>(ultimo.data() + ultimo.size() - inizio));
        for (std::size_t k = 0; k < colonne_.size(); ++k) {
            const std::string_view c = record[colonne_[k]];
            r.campi[k] = std::string_view(r.testo).substr(
                static_cast<std::size_t>(c.data() - inizio), c.size());
        }
        return;
    }
    r.testo.clear();
    for (const std::size_t c : colonne_) r.testo.append(record[c]);
    std::size_t posto = 0;
    for (std::size_t k = 0; k < colonne_.size(); ++k) {
        const std::size_t n = record[colonne_[k]].size();
        r.campi[k] = std::string_view(r.testo).substr(posto, n);
        posto += n;
    }
}
