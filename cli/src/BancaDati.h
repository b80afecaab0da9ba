#pragma once
// The place database held in memory for the command line. The window reads one
// record at a time; a batch of a million codes cannot, so this reads the place file
// once, whole, and keeps flat tables over it: places by name and by place code, and
// the answers of the code files. The answers are those of the window's own routines
// (ArchivioLuoghi, ArchivioCodici), only computed once each.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Controllo.h"
#include "places/ArchivioCodici.h"
#include "places/ArchivioLuoghi.h"
#include "places/FileRecord.h"
#include "places/Record.h"
#include "places/Vigore.h"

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
    BancaDati(const BancaDati&) = delete;
    BancaDati& operator=(const BancaDati&) = delete;

    ArchivioLuoghi& Luoghi() { return luoghi_; }
    int NumLocalita() const { return numLocalita_; }
    // Place record n, counted from 1 (1 .. NumLocalita()), as views into the file held.
    const Luogo& Localita(int n) const { return viste_[static_cast<std::size_t>(n - 1)]; }
    // The dates of validity of place n; null when there are none (see ArchivioLuoghi).
    const TPeriodo* Periodo(int n) const {
        if (n < 1 || static_cast<std::size_t>(n) > periodi_.size())
            return nullptr;
        return &periodi_[static_cast<std::size_t>(n - 1)];
    }
    // The first place, in file order, with exactly this name; 0 for none.
    int PrimoConNome(std::string_view nome) const;
    // The first place with exactly this place code, a capital and three digits; 0 for none.
    int PrimoConCodice(std::string_view codice) const;
    // The next place after n with the same name (or, for one found by code, the same
    // code); 0 after the last.
    int Successivo(int n) const { return successivo_[static_cast<std::size_t>(n - 1)]; }
    int SuccessivoConCodice(int n) const {
        return successivoCodice_[static_cast<std::size_t>(n - 1)];
    }
    // The change note of place n: empty when its NumVariazione is 0 or less.
    const std::string& Nota(int n);
    // Numbers of the places with exactly this name, or this code, in file order; they
    // stay valid as long as this object.
    std::span<const int> ConNome(std::string_view nome) const;
    std::span<const int> ConCodice(std::string_view codice) const;
    // The same for the name, and the code, of place n (n among them), with no lookup.
    std::span<const int> OmonimiDi(int n) const;
    std::span<const int> StessoCodiceDi(int n) const;
    // Change record n (counted from 1), read once and kept.
    const TVariazione& Variazione(int n);

    // FontiControllo, for the code check.
    std::optional<int> CercaCodice(std::string_view codiceLuogo) override;
    LuogoControllo LeggiLocalita(int numero) override;
    std::string_view NotaVariazione(const LuogoControllo& luogo) override;
    std::optional<std::string_view> CercaProvincia(std::string_view sigla) override;
    std::string AvvisoVigore(int numero, int giorno) override;

private:
    void VerificaLocalita() const;
    void IndicizzaNomi() const;
    void IndicizzaCodici() const;
    void CaricaCodici(const std::filesystem::path& cartella);

    ArchivioLuoghi luoghi_;
    std::unique_ptr<ArchivioCodici> codici_;
    // nurvex.loc, read whole: the places are views into its records.
    std::unique_ptr<FileRecord> loc_;
    const char* record_ = nullptr;
    int numLocalita_ = 0;
    // Every record decoded once: a warning and a choice of place look at several.
    std::vector<Luogo> viste_;
    // The place archive's dates of validity, one per place or none, read once.
    std::vector<TPeriodo> periodi_;
    // Places grouped by a key, each group's places together in file order: group g
    // is numeri[inizio[g] .. inizio[g + 1]).
    struct Gruppi {
        std::vector<int> inizio;
        std::vector<int> numeri;
        std::span<const int> Di(std::size_t g) const {
            return std::span<const int>(numeri).subspan(
                static_cast<std::size_t>(inizio[g]),
                static_cast<std::size_t>(inizio[g + 1] - inizio[g]));
        }
    };
    static Gruppi Raggruppa(const std::vector<int>& gruppoDi, std::size_t numGruppi);
    static std::vector<int> Successivi(const Gruppi& gruppi, std::size_t numLocalita);

    // Built at the first lookup that needs them (a check of codes needs neither).
    // A group per name, found by open addressing: each slot holds a group + 1 (0: free).
    mutable std::vector<int> slotNomi_;
    mutable std::size_t mascheraNomi_ = 0;
    mutable Gruppi perNome_;
    mutable std::vector<int> gruppoNomeDi_;  // the group of each place
    mutable std::vector<int> successivo_;
    // A group per place code: codes of a capital and three digits (all the real
    // ones) by their place in a table, then one group per code of another shape.
    mutable Gruppi perCodice_;
    mutable std::unordered_map<std::string_view, std::size_t> altriCodici_;
    mutable std::vector<int> gruppoCodiceDi_;
    mutable std::vector<int> successivoCodice_;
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
    // Change notes composed once each: place n's is note_[notaDi_[n - 1] - 1].
    std::vector<int> notaDi_;
    std::vector<std::string> note_;
    std::string notaAltrui_;  // for a place given by the caller, not read here
    // Province names of two-letter abbreviations (A-Z), found once each.
    std::array<std::optional<std::string_view>, 26 * 26> provinceSigla_{};
    std::array<bool, 26 * 26> siglaCercata_{};
};
