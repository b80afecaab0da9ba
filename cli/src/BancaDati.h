#pragma once
// The place database held in memory for the command line. The window reads one
// record at a time; a batch of a million codes cannot, so this loads every place
// once, keeps a name -> places map, and remembers the answers of the code files.
// The answers are those of the window's own routines (ArchivioLuoghi,
// ArchivioCodici), only computed once each.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Controllo.h"
#include "places/ArchivioCodici.h"
#include "places/ArchivioLuoghi.h"
#include "places/Record.h"

// A data file that is missing or unreadable; the text is Windows-1252, "\r" breaks lines.
class ErroreDati : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BancaDati : public FontiControllo {
public:
    // Opens the place files of cartella (the missing ones reported in the order
    // nurvex.loc, nurvex.vec, nurvex.lox, with the program's messages) and, when
    // codici is true, the code files. Raises ErroreDati or ErroreFile.
    BancaDati(const std::filesystem::path& cartella, bool codici);
    ~BancaDati() override;

    ArchivioLuoghi& Luoghi() { return luoghi_; }
    int NumLocalita() const { return static_cast<int>(localita_.size()); }
    // Place record n, counted from 1 (1 .. NumLocalita()).
    const TLocalita& Localita(int n) const { return localita_[static_cast<std::size_t>(n - 1)]; }
    // Numbers of the places with exactly this name, in file order (null for none).
    const std::vector<int>* ConNome(std::string_view nome) const;
    // Numbers of the places with exactly this place code, in file order (null for none).
    const std::vector<int>* ConCodice(std::string_view codice) const;
    // The change note of a place: empty when its NumVariazione is 0 or less.
    std::string Nota(const TLocalita& luogo);
    // Change record n (counted from 1), read once and kept.
    const TVariazione& Variazione(int n);

    // FontiControllo, for the code check.
    std::optional<int> CercaCodice(std::string_view codiceLuogo) override;
    LuogoControllo LeggiLocalita(int numero) override;
    std::string NotaVariazione(const LuogoControllo& luogo) override;
    std::optional<std::string> CercaProvincia(std::string_view sigla) override;
    std::string AvvisoVigore(int numero, int giorno) override;

private:
    struct HashTesto {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    using MappaTesto =
        std::unordered_map<std::string, std::vector<int>, HashTesto, std::equal_to<>>;

    void CaricaCodici(const std::filesystem::path& cartella);

    ArchivioLuoghi luoghi_;
    std::unique_ptr<ArchivioCodici> codici_;
    std::vector<TLocalita> localita_;
    MappaTesto perNome_;
    MappaTesto perCodice_;
    // Answers of the code files by code. Codes of a capital and three digits (all
    // the real ones) sit in a table: kNonCercato until first asked, kNessuno for none.
    // Codes that nurvex.cod does not list are kNessuno from the start.
    // (Record numbers are 16-bit, so these two values are never answers.)
    static constexpr int kNonCercato = -100000;
    static constexpr int kNessuno = -100001;
    std::vector<int> risposteTabella_;
    std::unordered_set<uint32_t> altriPresenti_;
    std::unordered_map<uint32_t, std::optional<int>> altreRisposte_;
    std::unordered_map<int, TVariazione> variazioni_;
    std::unordered_map<std::string, std::optional<std::string>, HashTesto, std::equal_to<>>
        province_;
};
