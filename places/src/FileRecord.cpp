/*
 * Reads fixed-size records by number, counting from 1, from a regular file opened read-only, and
 * keeps one block of consecutive records in a buffer that grows but never shrinks. The constructor
 * checks the file and fixes the record count and the block size. Leggi returns spans into that
 * shared buffer, so a span stays valid only until a later read loads another block. LeggiTutti
 * widens the block to the whole file, while LeggiTuttiIn and LeggiIn copy into the caller's space
 * and leave the cached block alone; every read ends in the pread loop of LeggiRecord.
 */
#include "places/FileRecord.h"

#include <stdexcept>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "places/ErroreFile.h"

namespace brevando::luoghi {

FileRecord::FileRecord(const std::filesystem::path& percorso, std::size_t dimensione,
                       int recordPerLettura)
    : nome_(percorso.filename().string()), dimensione_(dimensione) {
    // O_NONBLOCK: a named pipe in place of a data file must not block the opening;
    // it is refused below like any other file that is not a regular one.
    descrittore_ = ::open(percorso.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descrittore_ < 0)
        throw ErroreFile(nome_, "impossibile aprire il file in lettura");
    struct stat stato {};
    if (::fstat(descrittore_, &stato) != 0)
        Rifiuta("impossibile leggere la dimensione del file");
    if (S_ISDIR(stato.st_mode))
        Rifiuta("il percorso indica una cartella, non un file");
    if (!S_ISREG(stato.st_mode))
        Rifiuta("il percorso non indica un file ordinario");
    // The count is the whole records only: 1030 bytes of 100-byte records give 10 records, with
    // the 30 spare bytes reported by troncato_.
    const auto byte = static_cast<unsigned long long>(stato.st_size);
    const auto record = byte / dimensione_;
    if (record > static_cast<unsigned long long>(MassimoRecord)) {
        Rifiuta("file corrotto: " + std::to_string(byte) + " byte, oltre i " +
                std::to_string(MassimoRecord) + " record che il formato ammette");
    }
    numRecord_ = static_cast<int>(record);
    troncato_ = byte % dimensione_ != 0;
    byte_ = byte;
    dispositivo_ = stato.st_dev;
    nodo_ = stato.st_ino;
    // At least 1 even for an empty file, so the modulo in CaricaBlocco never divides by zero, and
    // never more records than the file holds.
    recordPerBlocco_ = std::clamp(recordPerLettura, 1, std::max(numRecord_, 1));
}

// The descriptor is closed here because a constructor that throws leaves no object for the
// destructor to run on.
void FileRecord::Rifiuta(const std::string& cosa) {
    ::close(descrittore_);
    descrittore_ = -1;
    throw ErroreFile(nome_, cosa);
}

FileRecord::~FileRecord() {
    if (descrittore_ >= 0)
        ::close(descrittore_);
}

std::span<const std::byte> FileRecord::Leggi(int n) {
    return LeggiVerificato(n, dimensione_);
}

void FileRecord::VerificaDimensione(std::size_t attesa) const {
    if (attesa != dimensione_) {
        throw ErroreFile(nome_, "record di " + std::to_string(attesa) +
                                    " byte richiesto da un file di record di " +
                                    std::to_string(dimensione_) + " byte");
    }
}

std::span<const std::byte> FileRecord::LeggiVerificato(int n, std::size_t attesa) {
    VerificaDimensione(attesa);
    if (n < 1 || n > numRecord_) {
        throw ErroreFile(
            nome_, "record numero " + std::to_string(n) +
                       " fuori dal file (record presenti: " + std::to_string(numRecord_) + ")");
    }
    if (n < primo_ || n >= primo_ + contenuti_)
        CaricaBlocco(n);
    posizione_ = n;
    return {blocco_.get() + static_cast<std::size_t>(n - primo_) * dimensione_, dimensione_};
}

std::span<const std::byte> FileRecord::LeggiTutti() {
    if (numRecord_ == 0)
        return {};
    // The wider block size stays for every later load, not just this one.
    recordPerBlocco_ = numRecord_;
    if (primo_ != 1 || contenuti_ != numRecord_)
        CaricaBlocco(1);
    posizione_ = numRecord_;
    return {blocco_.get(), static_cast<std::size_t>(numRecord_) * dimensione_};
}

// Cleared first so that, if LeggiRecord throws, no half-read block is later taken as cached.
void FileRecord::CaricaBlocco(int n) {
    contenuti_ = 0;
    // Blocks start at multiples of the block size: with 100 records per block, record 250 loads
    // 201..300, or fewer at the end of the file.
    const int primo = n - (n - 1) % recordPerBlocco_;
    const int quanti = std::min(recordPerBlocco_, numRecord_ - primo + 1);
    const std::size_t byte = static_cast<std::size_t>(quanti) * dimensione_;
    if (byte > capienza_) {
        blocco_.reset(new std::byte[byte]);
        capienza_ = byte;
    }
    LeggiRecord(primo, quanti, blocco_.get(), n);
    primo_ = primo;
    contenuti_ = quanti;
}

void FileRecord::LeggiTuttiIn(std::span<std::byte> destinazione) {
    const std::size_t byte = static_cast<std::size_t>(numRecord_) * dimensione_;
    if (destinazione.size() != byte)
        throw std::invalid_argument("LeggiTuttiIn: spazio diverso dal file");
    if (numRecord_ > 0)
        LeggiRecord(1, numRecord_, destinazione.data(), 1);
    posizione_ = numRecord_;
}

void FileRecord::LeggiIn(int primo, std::span<std::byte> destinazione) {
    const std::size_t quanti = destinazione.size() / dimensione_;
    // primo may be one past the last record only with an empty destination, since quanti must then
    // be 0.
    if (destinazione.size() % dimensione_ != 0 || primo < 1 || primo > numRecord_ + 1 ||
        quanti > static_cast<std::size_t>(numRecord_ - primo + 1))
        throw std::invalid_argument("LeggiIn: spazio diverso da record interi nel file");
    if (quanti > 0)
        LeggiRecord(primo, static_cast<int>(quanti), destinazione.data(), primo);
    posizione_ = primo + static_cast<int>(quanti) - 1;
}

// n only names the record in the error message; a short read continues, EINTR retries, and a zero
// return before the end of the range throws.
void FileRecord::LeggiRecord(int primo, int quanti, std::byte* dove, int n) {
    const std::size_t byte = static_cast<std::size_t>(quanti) * dimensione_;
    const auto inizio = static_cast<off_t>(primo - 1) * static_cast<off_t>(dimensione_);
    std::size_t letti = 0;
    while (letti < byte) {
        const ssize_t r =
            ::pread(descrittore_, dove + letti, byte - letti, inizio + static_cast<off_t>(letti));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            throw ErroreFile(
                nome_, "impossibile leggere per intero il record numero " + std::to_string(n));
        }
        letti += static_cast<std::size_t>(r);
    }
}

}  // namespace brevando::luoghi
