#pragma once
// A reader of the data files of its own, for the fuzzers: it reads the bytes of the
// files record by record and answers the lookups the place archive answers, so that
// the two can be compared. It shares nothing with the places library but the files:
// a wrong offset, a place off by one record or a lookup that walks the wrong group
// shows as a disagreement.
//
// Layouts. A text is a length byte, then room for as many characters as its capacity
// (a length above the capacity reads as the capacity); numbers are little-endian.
//   nurvex.loc  48 bytes: name 35, province 2, place code 4, change kind 1, change
//                         number (int16)
//   nurvex.per  12 bytes: place (int16), first and last day of one of its periods in
//                         force (int32 YYYYMMDD each; 0 unknown, 99991231 still in
//                         force), change record naming what it was part of until its
//                         next period (int16, 0 none); sorted by place, then by day
//   nurvex.lox   8 bytes: key 5, first place of the key's group (int16)
//   nurvex.vec 156 bytes: four names and provinces (not read here)
//   nurvex.cod   8 bytes: place code 4, a filler byte, place (int16); sorted by code
//   nurvex.cox   6 bytes: key 3, first record of nurvex.cod of the key's group (int16)
// Records are counted from 1.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

// The reader is the fuzzers' yardstick, not code under test: its branches are left
// out of the coverage that guides the fuzzing, which would otherwise chase the
// reader's own comparisons, and it runs at full speed.
#pragma clang attribute push(__attribute__((no_sanitize("coverage"))), apply_to = function)

namespace grezzo {

// A text field: where its length byte lies in the record, and its capacity.
struct Campo {
    std::size_t posto;
    std::size_t capienza;
    // Where the field after this one begins.
    constexpr std::size_t Fine() const { return posto + 1 + capienza; }
};

namespace loc {
constexpr std::size_t kDimensione = 48;
constexpr Campo kNome{0, 35};
constexpr Campo kProvincia{kNome.Fine(), 2};
constexpr Campo kCodice{kProvincia.Fine(), 4};
constexpr Campo kVariazione{kCodice.Fine(), 1};
constexpr std::size_t kNumVariazione = kVariazione.Fine();
static_assert(kNumVariazione + 2 == kDimensione);
}  // namespace loc

namespace per {
constexpr std::size_t kDimensione = 12;
constexpr std::size_t kLuogo = 0;
constexpr std::size_t kInizio = 2;
constexpr std::size_t kFine = 6;
constexpr std::size_t kParte = 10;
static_assert(kParte + 2 == kDimensione);
constexpr int32_t kInVigore = 99991231;
}  // namespace per

namespace lox {
constexpr std::size_t kDimensione = 8;
constexpr Campo kChiave{0, 5};
constexpr std::size_t kPrimo = kChiave.Fine();
static_assert(kPrimo + 2 == kDimensione);
}  // namespace lox

namespace vec {
constexpr std::size_t kDimensione = 156;
}  // namespace vec

namespace cod {
constexpr std::size_t kDimensione = 8;
constexpr Campo kCodice{0, 4};
constexpr std::size_t kLuogo = kCodice.Fine() + 1;  // after the filler
static_assert(kLuogo + 2 == kDimensione);
}  // namespace cod

namespace cox {
constexpr std::size_t kDimensione = 6;
constexpr Campo kChiave{0, 3};
constexpr std::size_t kPrimo = kChiave.Fine();
static_assert(kPrimo + 2 == kDimensione);
}  // namespace cox

// A file as the reader holds it: its size and, unless only the size was asked for,
// its bytes (not set to zero first: the fuzzers read the files at every input).
struct File {
    std::size_t dimensione = 0;
    std::unique_ptr<uint8_t[]> byte;
    std::span<const uint8_t> Byte() const { return {byte.get(), byte ? dimensione : 0}; }
};

// None when the path is not a regular file that can be opened (a folder, a pipe or a
// link that loops stand in for a missing file).
inline std::optional<File> LeggiFile(const std::filesystem::path& percorso,
                                     bool conContenuto = true) {
    const int fd = ::open(percorso.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<File> file;
    struct stat s {};
    if (::fstat(fd, &s) == 0 && S_ISREG(s.st_mode)) {
        file.emplace();
        file->dimensione = static_cast<std::size_t>(s.st_size);
        if (conContenuto) {
            file->byte.reset(new uint8_t[file->dimensione]);
            std::size_t letti = 0;
            while (letti < file->dimensione) {
                const ssize_t r = ::read(fd, file->byte.get() + letti, file->dimensione - letti);
                if (r <= 0)
                    break;
                letti += static_cast<std::size_t>(r);
            }
            file->dimensione = letti;
        }
    }
    ::close(fd);
    return file;
}

// A file of fixed-size records, held whole.
class Tabella {
public:
    Tabella(std::optional<File> file, std::size_t dimensione)
        : file_(std::move(file)), dimensione_(dimensione) {}
    bool Presente() const { return file_.has_value(); }
    // Whole records only: a piece at the end is not a record.
    int NumRecord() const { return file_ ? static_cast<int>(file_->dimensione / dimensione_) : 0; }
    bool Intera() const { return file_ && file_->dimensione % dimensione_ == 0; }
    std::string_view Testo(int n, Campo campo) const {
        const uint8_t* r = Record(n);
        const std::size_t lunghezza = std::min<std::size_t>(r[campo.posto], campo.capienza);
        return {reinterpret_cast<const char*>(r + campo.posto + 1), lunghezza};
    }
    int16_t Intero16(int n, std::size_t posto) const {
        const uint8_t* r = Record(n);
        return static_cast<int16_t>(static_cast<uint16_t>(r[posto] | (r[posto + 1] << 8)));
    }
    int32_t Intero32(int n, std::size_t posto) const {
        const uint8_t* r = Record(n);
        uint32_t v = 0;
        for (std::size_t i = 4; i-- > 0;) v = (v << 8) | r[posto + i];
        return static_cast<int32_t>(v);
    }

private:
    const uint8_t* Record(int n) const {
        return file_->byte.get() + static_cast<std::size_t>(n - 1) * dimensione_;
    }
    std::optional<File> file_;
    std::size_t dimensione_;
};

struct Luogo {
    std::string_view nome, provincia, codice, variazione;
    int16_t numVariazione = 0;
};

struct Periodo {
    int32_t inizio = 0;
    int32_t fine = 0;
    int16_t parte = 0;
};

enum class Vigore { In, Non, Ignoto };

// A place is in force within any of its periods, each from its first day to its
// last, both included; an unknown bound (0) excludes no day, and of a single period
// with both unknown nothing is known.
inline Vigore VigoreDel(const std::vector<Periodo>& periodi, int32_t giorno) {
    if (periodi.empty() || (periodi.size() == 1 && periodi[0].inizio == 0 && periodi[0].fine == 0))
        return Vigore::Ignoto;
    for (const Periodo& p : periodi) {
        const bool prima = p.inizio != 0 && giorno < p.inizio;
        const bool dopo = p.fine != 0 && giorno > p.fine;
        if (!prima && !dopo)
            return Vigore::In;
    }
    return Vigore::Non;
}

// No name, abbreviation or code holds a control character (0x00-0x1F, 0x7F) or one
// of the five bytes Windows-1252 leaves without a character.
inline bool Leggibile(std::string_view testo) {
    for (const char c : testo) {
        const auto b = static_cast<uint8_t>(c);
        if (b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            return false;
    }
    return true;
}

inline bool Inizia(std::string_view testo, std::string_view inizio) {
    return testo.substr(0, inizio.size()) == inizio;
}

// A day as the data files may hold it: unknown (0), still in force, or a day of the
// calendar of a year of four digits.
inline bool GiornoValido(int32_t g) {
    if (g == 0 || g == per::kInVigore)
        return true;
    const int32_t anno = g / 10000;
    const int32_t mese = g / 100 % 100;
    const int32_t giorno = g % 100;
    if (anno < 1000 || anno > 9999 || mese < 1 || mese > 12 || giorno < 1)
        return false;
    const bool bisestile = (anno % 4 == 0 && anno % 100 != 0) || anno % 400 == 0;
    constexpr int kGiorni[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return giorno <= kGiorni[mese - 1] + (mese == 2 && bisestile ? 1 : 0);
}

class Dati {
public:
    // Records are numbered by signed 16-bit numbers.
    static constexpr int kMassimoRecord = 32767;

    explicit Dati(const std::filesystem::path& cartella)
        : loc_(LeggiFile(cartella / "nurvex.loc"), loc::kDimensione),
          per_(LeggiFile(cartella / "nurvex.per"), per::kDimensione),
          lox_(LeggiFile(cartella / "nurvex.lox"), lox::kDimensione),
          vec_(LeggiFile(cartella / "nurvex.vec", false), vec::kDimensione),
          cod_(LeggiFile(cartella / "nurvex.cod"), cod::kDimensione),
          cox_(LeggiFile(cartella / "nurvex.cox"), cox::kDimensione) {
        conPeriodi_ = PeriodiSani();
        // Sound, the file holds each place's periods together, in place order: where
        // each place's begin is found by one walk.
        if (conPeriodi_) {
            for (int r = 1; r <= per_.NumRecord(); ++r) {
                if (r == 1 || per_.Intero16(r, per::kLuogo) != per_.Intero16(r - 1, per::kLuogo))
                    primoPeriodo_.push_back(r);
            }
            primoPeriodo_.push_back(per_.NumRecord() + 1);
        }
    }

    int NumLuoghi() const { return loc_.NumRecord(); }

    Luogo LuogoNumero(int n) const {
        return {loc_.Testo(n, loc::kNome), loc_.Testo(n, loc::kProvincia),
                loc_.Testo(n, loc::kCodice), loc_.Testo(n, loc::kVariazione),
                loc_.Intero16(n, loc::kNumVariazione)};
    }

    // How many periods place n has, and period i of them (0 ..), in order; none when
    // the files have no dates the program can use (see PeriodiSani).
    int NumPeriodi(int n) const {
        if (!conPeriodi_ || n < 1 || n > NumLuoghi())
            return 0;
        const auto i = static_cast<std::size_t>(n - 1);
        return primoPeriodo_[i + 1] - primoPeriodo_[i];
    }
    Periodo PeriodoDi(int n, int i) const {
        return PeriodoNumero(primoPeriodo_[static_cast<std::size_t>(n - 1)] + i);
    }
    std::vector<Periodo> PeriodiDi(int n) const {
        std::vector<Periodo> periodi;
        for (int i = 0; i < NumPeriodi(n); ++i) periodi.push_back(PeriodoDi(n, i));
        return periodi;
    }

    // The places named exactly nome, and those with exactly this place code, in file
    // order.
    std::vector<int> ConNome(std::string_view nome) const {
        return Dove([&](const Luogo& l) { return l.nome == nome; });
    }
    std::vector<int> ConCodice(std::string_view codice) const {
        return Dove([&](const Luogo& l) { return l.codice == codice; });
    }

    // What the picker shows for testo over place files sorted by name, with an index
    // group for every beginning of five characters: the longest beginning of testo that
    // some place name begins with, and the first place, in file order, whose name
    // begins with it; nothing when no name begins with testo's first character.
    std::pair<std::string_view, int> RicercaAttesa(std::string_view testo) const {
        std::size_t migliore = 0;
        int primo = 0;
        for (int n = 1; n <= NumLuoghi(); ++n) {
            const std::string_view nome = LuogoNumero(n).nome;
            std::size_t comune = 0;
            while (comune < nome.size() && comune < testo.size() && nome[comune] == testo[comune])
                ++comune;
            if (comune > migliore) {
                migliore = comune;
                primo = n;
            }
        }
        return {testo.substr(0, migliore), primo};
    }

    // The place the code files give for a place code of four characters: the group of
    // the first key of nurvex.cox, in file order, that the code begins with (an empty
    // key begins nothing), walked in nurvex.cod from the group's first record through
    // the record after the next group's first (to the end of the file when there is
    // no next group, or it lies before), up to the first record of this very code.
    std::optional<int> CercaCodice(std::string_view codice) const {
        if (codice.size() != 4)
            return std::nullopt;
        for (int g = 1; g <= cox_.NumRecord(); ++g) {
            const std::string_view chiave = cox_.Testo(g, cox::kChiave);
            if (chiave.empty() || !Inizia(codice, chiave))
                continue;
            const int primo = cox_.Intero16(g, cox::kPrimo);
            int ultimo =
                g < cox_.NumRecord() ? cox_.Intero16(g + 1, cox::kPrimo) + 1 : cod_.NumRecord();
            if (ultimo < primo || ultimo > cod_.NumRecord())
                ultimo = cod_.NumRecord();
            for (int r = std::max(primo, 1); r <= ultimo; ++r) {
                if (cod_.Testo(r, cod::kCodice) == codice)
                    return cod_.Intero16(r, cod::kLuogo);
            }
            return std::nullopt;
        }
        return std::nullopt;
    }

    // Whether opening must succeed: the place files, and the code files when they are
    // asked for, are regular files of no more records than a record number can name,
    // and hold nothing that opening refuses.
    bool Apribili(bool codici) const {
        for (const Tabella* t : {&loc_, &lox_, &vec_, &cod_, &cox_}) {
            const bool richiesta = t != &cod_ && t != &cox_ ? true : codici;
            if (richiesta && (!t->Presente() || t->NumRecord() > kMassimoRecord))
                return false;
        }
        return LuoghiSani() && (!codici || CodiciSani());
    }

    // What opening the place files must have refused: a text that no place can hold,
    // or an index group that lies outside the places, does not follow the group
    // before it, or whose first place does not begin with its key.
    bool LuoghiSani() const {
        for (int n = 1; n <= NumLuoghi(); ++n) {
            const Luogo l = LuogoNumero(n);
            if (!Leggibile(l.nome) || !Leggibile(l.provincia) || !Leggibile(l.codice) ||
                !Leggibile(l.variazione))
                return false;
        }
        int precedente = 0;
        for (int g = 1; g <= lox_.NumRecord(); ++g) {
            const std::string_view chiave = lox_.Testo(g, lox::kChiave);
            const int primo = lox_.Intero16(g, lox::kPrimo);
            if (!Leggibile(chiave) || primo <= precedente || primo > NumLuoghi() ||
                !Inizia(LuogoNumero(primo).nome, chiave))
                return false;
            precedente = primo;
        }
        return true;
    }

    // What opening the code files must have refused: a piece of a record at the end of
    // either, a code that no place can have, a place outside the place file, an index
    // group outside the code file.
    bool CodiciSani() const {
        if (!cod_.Intera() || !cox_.Intera())
            return false;
        for (int r = 1; r <= cod_.NumRecord(); ++r) {
            const int luogo = cod_.Intero16(r, cod::kLuogo);
            if (!Leggibile(cod_.Testo(r, cod::kCodice)) || luogo < 1 || luogo > NumLuoghi())
                return false;
        }
        for (int g = 1; g <= cox_.NumRecord(); ++g) {
            const int primo = cox_.Intero16(g, cox::kPrimo);
            if (primo < 1 || primo > cod_.NumRecord())
                return false;
        }
        return true;
    }

private:
    template <class Condizione>
    std::vector<int> Dove(Condizione condizione) const {
        std::vector<int> numeri;
        for (int n = 1; n <= NumLuoghi(); ++n)
            if (condizione(LuogoNumero(n)))
                numeri.push_back(n);
        return numeri;
    }

    Periodo PeriodoNumero(int r) const {
        return {per_.Intero32(r, per::kInizio), per_.Intero32(r, per::kFine),
                per_.Intero16(r, per::kParte)};
    }

    // A period file the program can use: whole records, every place's periods in
    // place order (each place has at least one, no place outside the place file),
    // each sound (existing days, the first not after the last), a place's periods one
    // after the other on known days, and what a place was part of naming a change
    // record, after any period but its last.
    bool PeriodiSani() const {
        if (!per_.Intera() || per_.NumRecord() > kMassimoRecord)
            return false;
        int luogo = 0;
        for (int r = 1; r <= per_.NumRecord(); ++r) {
            const int n = per_.Intero16(r, per::kLuogo);
            const Periodo p = PeriodoNumero(r);
            if (!GiornoValido(p.inizio) || !GiornoValido(p.fine) || p.inizio == per::kInVigore)
                return false;
            if (p.inizio != 0 && p.fine != 0 && p.inizio > p.fine)
                return false;
            if (p.parte < 0 || p.parte > vec_.NumRecord())
                return false;
            const bool ultimo = r == per_.NumRecord() || per_.Intero16(r + 1, per::kLuogo) != n;
            if (ultimo && p.parte != 0)
                return false;
            if (n == luogo + 1) {
                luogo = n;
                continue;
            }
            if (n != luogo || luogo == 0)
                return false;
            const Periodo prima = PeriodoNumero(r - 1);
            if (prima.fine == 0 || prima.fine == per::kInVigore || p.inizio <= prima.fine)
                return false;
        }
        return luogo == NumLuoghi() && luogo > 0;
    }

    Tabella loc_, per_, lox_;
    Tabella vec_;  // only its size: no change record is read here
    Tabella cod_, cox_;
    bool conPeriodi_ = false;
    std::vector<int> primoPeriodo_;  // record of each place's first period, then the end
};

}  // namespace grezzo

#pragma clang attribute pop
