#include "places/FileRecord.h"

#include <algorithm>
#include <climits>

#include "places/ErroreFile.h"

FileRecord::FileRecord(const std::filesystem::path& percorso, std::size_t dimensione,
                       int recordPerLettura)
    : nome_(percorso.filename().string()), dimensione_(dimensione) {
    flusso_.open(percorso, std::ios::in | std::ios::binary);
    if (!flusso_.is_open())
        throw ErroreFile(nome_, "impossibile aprire il file in lettura");
    std::error_code errore;
    // A folder opens as a stream on some systems: it is not a record file.
    if (std::filesystem::is_directory(percorso, errore)) {
        throw ErroreFile(nome_, "il percorso indica una cartella, non un file");
    }
    flusso_.seekg(0, std::ios::end);
    const std::streamoff byte = flusso_.tellg();
    if (!flusso_ || byte < 0)
        throw ErroreFile(nome_, "impossibile leggere la dimensione del file");
    const auto record = static_cast<unsigned long long>(byte) / dimensione_;
    numRecord_ = static_cast<int>(std::min<unsigned long long>(record, INT_MAX));
    troncato_ = static_cast<unsigned long long>(byte) % dimensione_ != 0;
    recordPerBlocco_ = std::clamp(recordPerLettura, 1, std::max(numRecord_, 1));
}

std::span<const std::byte> FileRecord::Leggi(int n) {
    return LeggiVerificato(n, dimensione_);
}

std::span<const std::byte> FileRecord::LeggiVerificato(int n, std::size_t attesa) {
    if (attesa != dimensione_) {
        throw ErroreFile(nome_, "record di " + std::to_string(attesa) +
                                    " byte richiesto da un file di record di " +
                                    std::to_string(dimensione_) + " byte");
    }
    if (n < 1 || n > numRecord_) {
        throw ErroreFile(
            nome_, "record numero " + std::to_string(n) +
                       " fuori dal file (record presenti: " + std::to_string(numRecord_) + ")");
    }
    if (n < primo_ || n >= primo_ + contenuti_)
        CaricaBlocco(n);
    posizione_ = n;
    return {blocco_.data() + static_cast<std::size_t>(n - primo_) * dimensione_, dimensione_};
}

void FileRecord::CaricaBlocco(int n) {
    contenuti_ = 0;
    const int primo = n - (n - 1) % recordPerBlocco_;
    const int quanti = std::min(recordPerBlocco_, numRecord_ - primo + 1);
    const std::size_t byte = static_cast<std::size_t>(quanti) * dimensione_;
    blocco_.resize(byte);
    flusso_.clear();
    flusso_.seekg(static_cast<std::streamoff>(primo - 1) *
                  static_cast<std::streamoff>(dimensione_));
    flusso_.read(reinterpret_cast<char*>(blocco_.data()), static_cast<std::streamsize>(byte));
    if (!flusso_ || static_cast<std::size_t>(flusso_.gcount()) != byte) {
        flusso_.clear();
        throw ErroreFile(nome_,
                         "impossibile leggere per intero il record numero " + std::to_string(n));
    }
    primo_ = primo;
    contenuti_ = quanti;
}
