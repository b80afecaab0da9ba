#pragma once
// A data file read as a sequence of fixed-size records, opened for reading only.
//
// Record n (counted from 1) starts at byte (n - 1) x size; the number of records is
// the file size divided by the record size, so a trailing partial record is never
// read. Reads go through a small cache of neighbouring records, because the picker
// and the search read runs of consecutive places; the file is never loaded whole.
//
// Records are numbered with signed 16-bit values in every file that names them, so
// no data file may hold more than MassimoRecord whole records: a larger one is
// corrupted and refused when it is opened, before anything is read. Only regular
// files are opened (a folder, a pipe or a device in place of a data file is refused).

#include <sys/types.h>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace brevando::luoghi {

class FileRecord {
public:
    static constexpr int MassimoRecord = 32767;

    // Raises ErroreFile when the file cannot be opened, is not a regular file, holds
    // more than MassimoRecord records, or its size cannot be read.
    // recordPerLettura: how many neighbouring records one read of the disk brings
    // into memory (at least 1; a value above the number of records reads the whole
    // file at the first access, which suits the small code files).
    FileRecord(const std::filesystem::path& percorso, std::size_t dimensione,
               int recordPerLettura = 64);
    FileRecord(const FileRecord&) = delete;
    FileRecord& operator=(const FileRecord&) = delete;
    ~FileRecord();

    // The file's bare name, as errors name it ("nurvex.loc").
    const std::string& Nome() const { return nome_; }
    std::size_t Dimensione() const { return dimensione_; }
    int NumRecord() const { return numRecord_; }
    // True when the size is not a whole multiple of the record size.
    bool Troncato() const { return troncato_; }
    // The file's size in bytes when it was opened, and which file it is (its device
    // and inode), whatever has been put at its path since.
    uint64_t Byte() const { return byte_; }
    dev_t Dispositivo() const { return dispositivo_; }
    ino_t Nodo() const { return nodo_; }
    // Number of the record read last (0 before the first read): the next sequential
    // read is Posizione() + 1.
    int Posizione() const { return posizione_; }

    // The bytes of record n, valid until the next read. Raises ErroreFile for a
    // number outside 1 .. NumRecord() or a record that cannot be read whole.
    std::span<const std::byte> Leggi(int n);

    // Forgets the records held in memory and goes back to before the first record,
    // as if the file had just been opened.
    void Riavvolgi() {
        contenuti_ = 0;
        posizione_ = 0;
    }

    template <std::size_t N>
    std::span<const std::byte, N> Leggi(int n) {
        return std::span<const std::byte, N>(LeggiVerificato(n, N).data(), N);
    }

    // The bytes of every record, read in one go; afterwards no read touches the disk,
    // so the bytes stay valid as long as the object. Raises ErroreFile as Leggi does.
    std::span<const std::byte> LeggiTutti();
    // The same bytes into the caller's memory, which must be exactly their size (else
    // std::invalid_argument); the object keeps no copy.
    void LeggiTuttiIn(std::span<std::byte> destinazione);
    // Records primo, primo + 1, ... into the caller's memory, as many as it holds: whole
    // records, all inside the file (else std::invalid_argument). The object keeps no
    // copy, so a file can be walked in pieces of a size the caller keeps at hand.
    // Raises ErroreFile, naming record primo, when they cannot be read whole.
    void LeggiIn(int primo, std::span<std::byte> destinazione);
    // Calls f(n, the bytes of record n) for every record in order, the file read in
    // pieces of 4 KB through memory of the call's own: for a file checked once, whose
    // bytes need not stay. Raises ErroreFile as LeggiIn does, and for an N that is not
    // the record size.
    template <std::size_t N, class F>
    void Scorri(F&& f) {
        VerificaDimensione(N);
        constexpr int kPerPasso = N < 4096 ? static_cast<int>(4096 / N) : 1;
        std::array<std::byte, kPerPasso * N> passo;
        for (int primo = 1; primo <= numRecord_; primo += kPerPasso) {
            const int quanti = std::min(kPerPasso, numRecord_ - primo + 1);
            LeggiIn(primo, std::span(passo).first(static_cast<std::size_t>(quanti) * N));
            for (std::size_t k = 0; k < static_cast<std::size_t>(quanti); ++k)
                f(primo + static_cast<int>(k),
                  std::span<const std::byte, N>(passo.data() + k * N, N));
        }
    }

private:
    // Closes the file and raises ErroreFile: the opening failed.
    [[noreturn]] void Rifiuta(const std::string& cosa);
    std::span<const std::byte> LeggiVerificato(int n, std::size_t attesa);
    // Raises ErroreFile when records of attesa bytes are asked of this file.
    void VerificaDimensione(std::size_t attesa) const;
    void CaricaBlocco(int n);
    // Records primo .. primo + quanti - 1, whole, into dove; raises ErroreFile naming
    // record n, the one asked for.
    void LeggiRecord(int primo, int quanti, std::byte* dove, int n);

    int descrittore_ = -1;  // opened read-only; pread keeps one system call per miss
    std::string nome_;
    std::size_t dimensione_;
    int numRecord_ = 0;
    bool troncato_ = false;
    uint64_t byte_ = 0;
    dev_t dispositivo_ = 0;
    ino_t nodo_ = 0;
    int posizione_ = 0;
    // Records primo_ .. primo_ + contenuti_ - 1 held in memory.
    // Filled by the reads only: no bytes are written before the disk's.
    std::unique_ptr<std::byte[]> blocco_;
    std::size_t capienza_ = 0;
    int primo_ = 0;
    int contenuti_ = 0;
    int recordPerBlocco_;
};

}  // namespace brevando::luoghi
