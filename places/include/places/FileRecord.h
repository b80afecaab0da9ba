#pragma once
// A data file read as a sequence of fixed-size records, opened for reading only.
//
// Record n (counted from 1) starts at byte (n - 1) x size; the number of records is
// the file size divided by the record size, so a trailing partial record is never
// read. Reads go through a small cache of neighbouring records, because the picker
// and the search read runs of consecutive places; the file is never loaded whole.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

class FileRecord {
public:
    // Raises ErroreFile when the file cannot be opened or its size cannot be read.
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
    // Number of the record read last (0 before the first read): the next sequential
    // read is Posizione() + 1.
    int Posizione() const { return posizione_; }

    // The bytes of record n, valid until the next read. Raises ErroreFile for a
    // number outside 1 .. NumRecord() or a record that cannot be read whole.
    std::span<const std::byte> Leggi(int n);

    template <std::size_t N>
    std::span<const std::byte, N> Leggi(int n) {
        return std::span<const std::byte, N>(LeggiVerificato(n, N).data(), N);
    }

    // The bytes of every record, read in one go; afterwards no read touches the disk,
    // so the bytes stay valid as long as the object. Raises ErroreFile as Leggi does.
    std::span<const std::byte> LeggiTutti();

private:
    std::span<const std::byte> LeggiVerificato(int n, std::size_t attesa);
    void CaricaBlocco(int n);

    int descrittore_ = -1;  // opened read-only; pread keeps one system call per miss
    std::string nome_;
    std::size_t dimensione_;
    int numRecord_ = 0;
    bool troncato_ = false;
    int posizione_ = 0;
    // Records primo_ .. primo_ + contenuti_ - 1 held in memory.
    // Filled by the reads only: no bytes are written before the disk's.
    std::unique_ptr<std::byte[]> blocco_;
    std::size_t capienza_ = 0;
    int primo_ = 0;
    int contenuti_ = 0;
    int recordPerBlocco_;
};
