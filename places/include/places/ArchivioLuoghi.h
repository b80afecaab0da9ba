#pragma once
// The place files, open for the life of the program: nurvex.loc (places),
// nurvex.lox (index, loaded whole), nurvex.vec (change records) and the optional
// nurvex.pv (provinces, loaded whole), and the optional nurvex.per (the periods each
// place was in force, loaded whole). Files are only ever opened for reading.
// Every failure to open or read raises ErroreFile, except for nurvex.per: without
// it, or with one that cannot be read or cannot describe these places (see
// TPeriodoLuogo), the program simply has no dates of validity.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "places/Record.h"

namespace brevando::luoghi {

class FileRecord;

// Result of the prefix search: the accepted text and, when it is not empty, the
// first record (counted from 1) to show in the list.
struct RisultatoRicerca {
    std::string Accettato;
    int Inizio = 0;  // 0 when Accettato is empty
    friend bool operator==(const RisultatoRicerca&, const RisultatoRicerca&) = default;
};

class ArchivioLuoghi {
public:
    // cartella: the folder that holds the data files.
    explicit ArchivioLuoghi(std::filesystem::path cartella);
    ~ArchivioLuoghi();
    ArchivioLuoghi(const ArchivioLuoghi&) = delete;
    ArchivioLuoghi& operator=(const ArchivioLuoghi&) = delete;

    // Opens loc, lox, vec in this order, loads pv when present, sets NumLocalita,
    // loads the index, then the periods when nurvex.per is present and sound. Stops
    // at the failing step, keeping what was loaded before. An index that cannot be
    // right (a position outside 1 .. NumLocalita, positions not increasing, a group
    // whose first place does not begin with its key) is refused whole with ErroreFile
    // naming nurvex.lox. A province file that cannot be used counts as absent.
    void ApriLocalita();
    // The name of place n (1 .. the number of records of nurvex.loc), cut to its
    // capacity as the record reads; the view must last until the next call.
    using NomeLuogo = std::function<std::string_view(int)>;
    // The same, for a caller that holds the place file whole already: the index is
    // checked against its names, with no second reading of the file. An empty
    // function reads them from the file.
    void ApriLocalita(const NomeLuogo& nome);

    // Raise ErroreFile before ApriLocalita, for a number outside the file, a record
    // that cannot be read whole, or one whose texts hold control characters.
    TLocalita LeggiLocalita(int numero);      // 1 .. NumLocalita()
    TVariazione LeggiVariazione(int numero);  // 1 .. number of change records
    // Full name of the first province whose abbreviation begins with sigla, as a view
    // into the loaded province list (valid until the next ApriLocalita).
    std::optional<std::string_view> CercaProvincia(std::string_view sigla) const;
    // Prefix search over the index and, for texts over five characters, one group.
    // Where no name begins with the text as typed, a name whose plain form begins
    // with the text's plain form (NomiSimili) is found: the text is accepted and the
    // list starts at that name. The exact spelling always comes first.
    RisultatoRicerca CercaLocalita(std::string_view testo);
    // Numbers of the places named exactly nome, in file order: the records of the
    // index group of its first five characters.
    std::vector<int> ConNome(std::string_view nome);

    // The periods place n was in force, in order; none without dates of validity or
    // for a number outside the file.
    std::span<const TPeriodo> Periodi(int numero) const {
        return Tratto(std::span<const TPeriodo>(periodi_), numero);
    }
    // Beside them, what the place was part of after each (TPeriodoLuogo::Parte).
    std::span<const int16_t> Parti(int numero) const {
        return Tratto(std::span<const int16_t>(parti_), numero);
    }
    bool ConPeriodi() const { return !periodi_.empty(); }

    int NumLocalita() const { return numLocalita_; }
    // The index's keys, in file order, made on demand (they are held packed).
    std::vector<std::string> ElencoChiavi() const;
    const std::vector<int>& ElencoPosizioni() const { return elencoPosizioni_; }
    const std::vector<std::string>& ElencoSigle() const { return elencoSigle_; }
    const std::vector<std::string>& ElencoProvince() const { return elencoProvince_; }
    const std::filesystem::path& Cartella() const { return cartella_; }
    // The change file held open since ApriLocalita (null before).
    const FileRecord* FileVariazioni() const;
    // The folder the next ApriLocalita opens: the set in use may move between openings.
    void CambiaCartella(std::filesystem::path cartella) { cartella_ = std::move(cartella); }

private:
    struct File;
    void CaricaProvince();
    void CaricaIndice(FileRecord& lox, const NomeLuogo& nome);
    void CaricaPeriodi();
    RisultatoRicerca CercaEsatta(std::string_view testo);
    // The first place whose plain form begins with testo's; 0 when none.
    int PrimoSimile(std::string_view testo);
    std::filesystem::path cartella_;
    std::unique_ptr<File> loc_;
    std::unique_ptr<File> vec_;
    int numLocalita_ = 0;
    // The index's keys, each in the room a key takes in the file: a length byte and
    // five characters. A string apiece would be five times the memory to touch at
    // every start, for keys of five characters at most.
    struct Chiave {
        uint8_t lunghezza;
        std::array<char, 5> testo;
        std::string_view Testo() const { return {testo.data(), lunghezza}; }
    };
    std::vector<Chiave> chiavi_;
    // The keys' plain forms, made at the first search that needs them (most starts
    // never do); a plain form is never longer than its key.
    std::vector<Chiave> chiaviPiane_;
    std::vector<int> elencoPosizioni_;
    std::vector<std::string> elencoSigle_;
    std::vector<std::string> elencoProvince_;
    // Every place's periods, or none at all: place n's from primoPeriodo_[n - 1] to
    // primoPeriodo_[n], each with its part beside it in parti_.
    std::vector<TPeriodo> periodi_;
    std::vector<int16_t> parti_;
    std::vector<int32_t> primoPeriodo_;
    template <class T>
    std::span<const T> Tratto(std::span<const T> tutti, int numero) const {
        if (numero < 1 || static_cast<std::size_t>(numero) >= primoPeriodo_.size())
            return {};
        const auto n = static_cast<std::size_t>(numero);
        const auto primo = static_cast<std::size_t>(primoPeriodo_[n - 1]);
        return tutti.subspan(primo, static_cast<std::size_t>(primoPeriodo_[n]) - primo);
    }
    // First byte of every key (0 for an empty key), so that the walk over the
    // index can skip at once to the keys that may match.
    std::string primiCaratteri_;
};

}  // namespace brevando::luoghi
