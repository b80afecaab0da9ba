#pragma once
// The rows of a batch, read a few rows ahead of the one being worked. Over the whole
// database a row's place is rarely in the cache, and waiting for it costs more than
// working the row: read ahead, each row tells the memory what it will need while the
// rows before it are worked.

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "csv/LettoreCsv.h"

// The error of a record whose number of fields is not that of the header.
ErroreCsv ErroreNumeroCampi(long riga, std::size_t campi, std::size_t attesi);

class RigheInAnticipo {
public:
    // How far ahead rows are read; the second step of a row comes halfway.
    static constexpr std::size_t kAnticipo = 8;

    // Called once for each row as it is read, with its chosen columns: its answer is
    // handed to the second, called for the same row kAnticipo / 2 rows before it is
    // worked. Both only ask memory ahead; the results of the rows never depend on them.
    using Primo = std::function<uint64_t(std::span<const std::string_view>)>;
    using Secondo = std::function<void(uint64_t)>;

    // The columns colonne of the records of lettore, whose header has been read. A
    // malformed record, or one with another number of fields than campi, raises its
    // ErroreCsv when its turn comes, after the rows before it.
    RigheInAnticipo(LettoreCsv& lettore, std::vector<std::size_t> colonne, std::size_t campi,
                    Primo primo, Secondo secondo);

    // Moves to the next row; false at the end of the input.
    bool Leggi();
    // The chosen columns of the row, in the order given; valid until the next Leggi.
    std::span<const std::string_view> Campi() const { return righe_[corrente_].campi; }
    // The chosen columns as the input had them, separators included, when they stood
    // next to one another in the order given and without quotes: then they are
    // already what a CSV writer would put out.
    std::optional<std::string_view> Contigui() const;

private:
    struct Riga {
        std::string testo;  // the bytes of the chosen fields
        std::vector<std::string_view> campi;
        bool contigui = false;
        uint64_t anticipo = 0;
        std::exception_ptr errore;  // the row is this error
    };
    Riga& Di(std::size_t n) { return righe_[n % kAnticipo]; }
    void Carica();
    void Copia(std::span<const std::string_view> record, Riga& r);

    LettoreCsv& lettore_;
    std::vector<std::size_t> colonne_;
    std::size_t campi_;
    Primo primo_;
    Secondo secondo_;
    std::array<Riga, kAnticipo> righe_;
    std::size_t caricate_ = 0;  // rows read so far
    std::size_t prossima_ = 0;  // the next row to hand out
    std::size_t corrente_ = 0;  // the place in righe_ of the row handed out
    bool avviato_ = false;
    bool finito_ = false;  // nothing more to read: the end, or an error
};
