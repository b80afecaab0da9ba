/*
 * Writes the archive's record files: each vector is checked against a record limit, encoded record
 * by record into one fixed-size buffer and written to a truncated binary file, and a folder that
 * already has a seal is sealed again after each write. It also builds the lookup tables: the place
 * index keyed by the first five letters of the name, the code list sorted by four-character code,
 * and its index keyed by a one- to three-character prefix. ScriviArchivio writes a whole set,
 * removing the seal first and sealing once at the end with source date 0.
 */
#include "places/ScritturaDati.h"
#include "places/FileDati.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <numeric>
#include <stdexcept>

#include "places/ErroreFile.h"
#include "places/Sigillo.h"

namespace brevando::luoghi {

namespace {

// A file written into a sealed folder joins its set: the seal is made again, with the
// date of the sources it had.
void Risigilla(const std::filesystem::path& cartella) {
    // With the error_code form, a folder whose seal cannot be checked counts as unsealed, so
    // nothing is resealed and nothing throws.
    std::error_code errore;
    if (!std::filesystem::exists(cartella / file_dati::Sigillo, errore))
        return;
    // Stays 0 when the seal reads as absent or cannot be read.
    int32_t dataFonti = 0;
    try {
        if (const auto sigillo = LeggiSigillo(cartella))
            dataFonti = sigillo->DataFonti;
    } catch (const ErroreFile&) {
        // A seal that cannot be read is replaced.
    }
    // SigillaCartella hashes each data file present in the folder, so the new seal takes in the
    // file just written.
    SigillaCartella(cartella, dataFonti);
}

template <class R>
void Scrivi(const std::filesystem::path& percorso, const std::vector<R>& record,
            std::size_t massimo) {
    const std::string nome = percorso.filename().string();
    // The limit is checked before the file is opened, so an oversized vector leaves the existing
    // file untouched.
    if (record.size() > massimo) {
        throw std::length_error(nome + ": " + std::to_string(record.size()) +
                                " record, oltre il massimo di " + std::to_string(massimo));
    }
    std::ofstream out(percorso, std::ios::out | std::ios::binary | std::ios::trunc);
    if (!out)
        throw ErroreFile(nome, "impossibile creare il file");
    // One buffer serves every record; Codifica's Scrittore zeroes it each time, so no byte of the
    // previous record is carried over.
    std::array<std::byte, R::Dimensione> b{};
    for (const R& r : record) {
        Codifica(r, std::span<std::byte, R::Dimensione>(b));
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    // The stream is tested after close, so a failure while flushing the last bytes is caught as
    // well as one in write.
    out.close();
    if (!out)
        throw ErroreFile(nome, "impossibile scrivere il file");
    Risigilla(percorso.parent_path());
}

// The largest size_t, so record.size() > massimo never holds; used for the place index, the
// provinces and the code index.
constexpr std::size_t kSenzaLimite = static_cast<std::size_t>(-1);

}  // namespace

void ScriviLocalita(const std::filesystem::path& percorso, const std::vector<TLocalita>& r) {
    Scrivi(percorso, r, kMassimoRecord);
}
void ScriviVariazioni(const std::filesystem::path& percorso, const std::vector<TVariazione>& r) {
    Scrivi(percorso, r, kMassimoRecord);
}
void ScriviCodici(const std::filesystem::path& percorso, const std::vector<TCodiceLocalita>& r) {
    Scrivi(percorso, r, kMassimoRecord);
}
void ScriviIndiceLocalita(const std::filesystem::path& percorso,
                          const std::vector<TIndiceLocalita>& r) {
    Scrivi(percorso, r, kSenzaLimite);
}
void ScriviPeriodi(const std::filesystem::path& percorso, const std::vector<TPeriodo>& r) {
    // Periods are numbered by position: the i-th, counting from 0, becomes place i+1 with part 0,
    // so three periods give places 1, 2 and 3.
    std::vector<TPeriodoLuogo> record;
    record.reserve(r.size());
    for (std::size_t i = 0; i < r.size(); ++i)
        record.push_back({static_cast<int16_t>(i + 1), r[i], 0});
    Scrivi(percorso, record, kMassimoRecord);
}
void ScriviRecordPeriodi(const std::filesystem::path& percorso,
                         const std::vector<TPeriodoLuogo>& r) {
    Scrivi(percorso, r, kMassimoRecord);
}
void ScriviProvince(const std::filesystem::path& percorso, const std::vector<TProvincia>& r) {
    Scrivi(percorso, r, kSenzaLimite);
}
void ScriviIndiceCodici(const std::filesystem::path& percorso,
                        const std::vector<TIndiceCodice>& r) {
    Scrivi(percorso, r, kSenzaLimite);
}

// Names shorter than five characters are kept whole: "ROMA" stays "ROMA".
std::string ChiaveLocalita(const std::string& nome) {
    return nome.substr(0, 5);
}

// Only adjacent keys are merged: each run of equal keys gets one entry with the 1-based number of
// its first place, so ABANO TERME, ABANO X, ABBADIA give ("ABANO",1) and ("ABBAD",3); a key that
// reappears after a different one gets a second entry.
std::vector<TIndiceLocalita> CostruisciIndiceLocalita(const std::vector<TLocalita>& luoghi) {
    std::vector<TIndiceLocalita> indice;
    for (std::size_t n = 0; n < luoghi.size(); ++n) {
        std::string chiave = ChiaveLocalita(luoghi[n].Nome.substr(0, TLocalita::LunghezzaNome));
        if (indice.empty() || indice.back().Chiave != chiave) {
            indice.push_back({std::move(chiave), static_cast<int16_t>(n + 1)});
        }
    }
    return indice;
}

std::vector<TCodiceLocalita> CostruisciCodici(const std::vector<TLocalita>& luoghi,
                                              const std::function<bool(int, int)>& prima,
                                              const std::function<bool(int)>& escludi) {
    // Places with an empty code, and those escludi rejects when it is given, are left out; numbers
    // are 1-based.
    std::vector<int> numeri;
    for (std::size_t i = 0; i < luoghi.size(); ++i) {
        const int n = static_cast<int>(i + 1);
        if (luoghi[i].Codice.empty() || (escludi && escludi(n)))
            continue;
        numeri.push_back(n);
    }
    auto codice = [&](int n) {
        return luoghi[static_cast<std::size_t>(n - 1)].Codice.substr(0, 4);
    };
    // Sorted on the first four characters; equal codes are ordered by prima when given, otherwise
    // the stable sort keeps place order.
    std::stable_sort(numeri.begin(), numeri.end(), [&](int a, int b) {
        const std::string ca = codice(a), cb = codice(b);
        if (ca != cb)
            return ca < cb;
        return prima && prima(a, b);
    });
    std::vector<TCodiceLocalita> codici;
    codici.reserve(numeri.size());
    for (int n : numeri) codici.push_back({codice(n), static_cast<int16_t>(n)});
    return codici;
}

std::vector<TIndiceCodice> CostruisciIndiceCodici(const std::vector<TCodiceLocalita>& codici,
                                                  std::size_t lunghezza) {
    // 0 becomes 1 and anything above 3 becomes 3.
    lunghezza = std::clamp<std::size_t>(lunghezza, 1, 3);
    std::vector<TIndiceCodice> indice;
    // Entries hold 1-based positions in codici, one per run of equal prefixes: A001, A002, B001
    // with length 1 give ("A",1) and ("B",3).
    for (std::size_t n = 0; n < codici.size(); ++n) {
        std::string chiave = codici[n].Codice.substr(0, lunghezza);
        if (indice.empty() || indice.back().Chiave != chiave) {
            indice.push_back({std::move(chiave), static_cast<int16_t>(n + 1)});
        }
    }
    return indice;
}

void ScriviArchivio(const std::filesystem::path& cartella, const std::vector<TLocalita>& luoghi,
                    const std::vector<TVariazione>& variazioni,
                    const std::vector<TProvincia>& province) {
    // Sealed once, at the end, as a new set.
    std::error_code errore;
    // With the seal removed, Risigilla finds none during the writes below, so none of them
    // reseals, and a set interrupted midway is left unsealed.
    std::filesystem::remove(cartella / file_dati::Sigillo, errore);
    ScriviLocalita(cartella / file_dati::Localita, luoghi);
    ScriviIndiceLocalita(cartella / file_dati::IndiceLocalita, CostruisciIndiceLocalita(luoghi));
    ScriviVariazioni(cartella / file_dati::Variazioni, variazioni);
    ScriviProvince(cartella / file_dati::Province, province);
    const auto codici = CostruisciCodici(luoghi);
    ScriviCodici(cartella / file_dati::Codici, codici);
    ScriviIndiceCodici(cartella / file_dati::IndiceCodici, CostruisciIndiceCodici(codici));
    // Source date 0: this set is sealed without a source date.
    SigillaCartella(cartella, 0);
}

}  // namespace brevando::luoghi
