#pragma once
// The place archive: the one place database of every front end (the window, the
// command line, the builder's read-back, the fuzzers). It reads the place file once,
// whole, checks every record, the index and the code files when it opens them, and
// keeps flat tables over them: places by name and by place code, and the answers of
// the code files. A batch of a million codes asks it on every row; the window's
// picker searches the index through it. Places are known by their record number.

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
#include <utility>
#include <vector>

#include "engine/Controllo.h"
#include "places/ArchivioCodici.h"
#include "places/ArchivioLuoghi.h"
#include "places/FileRecord.h"
#include "places/Record.h"
#include "places/Sigillo.h"
#include "places/TestiTenuti.h"
#include "places/Vigore.h"

namespace brevando::luoghi {

using namespace brevando::motore;

// A data file that is missing or unreadable; the text is Windows-1252, "\r" breaks lines.
class ErroreDati : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The message for the first of the required place files (nurvex.loc, nurvex.vec,
// nurvex.lox, in this order) missing from the set that the programs of cartella use
// (see Sigillo.h); none when all are there.
std::optional<std::string> FileLuoghiMancante(const std::filesystem::path& cartella);

class Archivio final : public FontiControllo, public FontiVigore {
public:
    // How the archive's notes and warnings break their lines: "\r" for a message
    // box, a blank for one line of text (the command line).
    enum class Righe : char { MessaggioAParte = '\r', UnaRiga = ' ' };
    // An archive of the data set that the programs of cartella use (the set beside
    // them, or the administrator's update: see Sigillo.h), not yet open: it holds no
    // place.
    Archivio(const std::filesystem::path& cartella, Righe righe);
    // The same, opened at once (see Apri).
    Archivio(const std::filesystem::path& cartella, bool codici, Righe righe = Righe::UnaRiga);
    // Opens the place files (the missing ones reported as FileLuoghiMancante does) and,
    // when codici is true, the code files; without them, ApriCodici opens them when
    // first needed. Every file of a sealed set is first checked against its seal, the
    // code files too: a file that does not match is ErroreFile naming it. Raises
    // ErroreDati or ErroreFile, and then holds no place.
    void Apri(bool codici);
    ~Archivio() override;
    Archivio(const Archivio&) = delete;
    Archivio& operator=(const Archivio&) = delete;

    // The line break of the notes and warnings the archive composes.
    char ACapo() const { return static_cast<char>(righe_); }

    // The set open: its folder and its seal (none for a set built before seals).
    const InsiemeDati& Insieme() const { return insieme_; }
    // One line for a set opened without a seal, which is read unchecked; empty for a
    // sealed one. The front ends show it once.
    const std::string& AvvisoSenzaSigillo() const { return avvisoSenzaSigillo_; }
    // Whether the set that the programs would open now is another than the one open:
    // another folder or another seal. Reads the seals only, a few hundred bytes: a
    // window asks before each calculation and check. A set that cannot be read now
    // counts as changed, so that reopening tells what is wrong.
    bool DatiCambiati() const;
    // Opens the set in use now, whole, in place of the one open (as Apri, with the code
    // files when they were open). When it cannot be opened, the set open stays and
    // the error is raised. References to this archive stay valid; place numbers,
    // views and lists handed out before do not.
    void Riapri();
    // "Dati dei luoghi aggiornati: ..." in one line, for the set open.
    std::string AvvisoDatiAggiornati() const;
    // Opens and checks the code files, once: the message of a missing one (as the
    // window shows it), or none when they are open. A damaged one raises ErroreFile.
    std::optional<std::string> ApriCodici();
    // Prefix search of the picker over the index (see ArchivioLuoghi).
    RisultatoRicerca CercaLocalita(std::string_view testo) { return luoghi_.CercaLocalita(testo); }
    // Place record n as a record: for callers that keep it (the picker's rows).
    TLocalita Record(int n) const;
    int NumLocalita() const { return numLocalita_; }
    // Place record n, counted from 1 (1 .. NumLocalita()), as views into the record held.
    // Inline: a batch reads a place on every row.
    Luogo Localita(int n) const {
        const char* r = Scheda(n).record.data();
        return {TestoDel(r, kPostoNome), TestoDel(r, kPostoProvincia), TestoDel(r, kPostoCodice),
                TestoDel(r, kPostoVariazione),
                static_cast<int16_t>(static_cast<uint16_t>(
                    static_cast<uint8_t>(r[kPostoNumVariazione]) |
                    (static_cast<uint8_t>(r[kPostoNumVariazione + 1]) << 8)))};
    }
    // Whether the set has dates of validity (nurvex.per, see ArchivioLuoghi).
    bool ConPeriodi() const { return conPeriodi_; }
    // The periods of place n, in order, and beside them what it was part of after each
    // (see FontiVigore); none without dates of validity or for a number outside.
    // A place of one period, as most are, has it held with the place.
    std::span<const TPeriodo> Periodi(int n) const {
        if (!conPeriodi_ || n < 1 || n > numLocalita_)
            return {};
        return PiuPeriodi(n) ? luoghi_.Periodi(n)
                             : std::span<const TPeriodo>(&Scheda(n).periodo, 1);
    }
    std::span<const int16_t> Parti(int n) const {
        static constexpr int16_t kNessuna = 0;
        if (!conPeriodi_ || n < 1 || n > numLocalita_)
            return {};
        return PiuPeriodi(n) ? luoghi_.Parti(n) : std::span<const int16_t>(&kNessuna, 1);
    }
    // The first day of place n's first period and the last of its last; zero without
    // dates of validity.
    TPeriodo Estremi(int n) const {
        const std::span<const TPeriodo> p = Periodi(n);
        return p.empty() ? TPeriodo{} : TPeriodo{p.front().Inizio, p.back().Fine};
    }
    // Whether place n was in force on giorno. Inline: a batch asks on every row, and
    // nearly always the first period, held with the place, answers.
    StatoVigore Vigore(int n, int32_t giorno) const {
        const StatoVigore primo = VigoreIl(Scheda(n).periodo, giorno);
        if (primo == StatoVigore::InVigore || !PiuPeriodi(n))
            return primo;
        return VigoreIl(Periodi(n), giorno);
    }
    // The first place, in file order, with exactly this name; 0 for none.
    int PrimoConNome(std::string_view nome) const;
    // The same, with the hash that AnticipaNome gave for nome.
    int PrimoConNome(std::string_view nome, uint64_t hash) const;
    // A batch asks the memory early for what it will read of a row's place, and does
    // the rest of the row meanwhile: over the whole database these are rarely in the
    // cache, and a read that waits for memory costs as much as hundreds of
    // instructions. None of these changes anything. In a row's order:
    // - the slot of the place's name; gives the name's hash for the next step;
    uint64_t AnticipaNome(std::string_view nome) const;
    // - once the slot has come, the line of the first place with that name;
    void AnticipaPrimo(uint64_t hash) const;
    // - once the place is chosen, its lists and its change note, which a warning and
    //   the message field read.
    void AnticipaLuogo(int n) const;
    // - for a place not in force on giorno, the lines of the places that the choice of
    //   the place in force and the warning look at: its namesakes and the places with
    //   its code.
    void AnticipaVigore(int n, int32_t giorno) const;
    // The first place with exactly this place code, a capital and three digits; 0 for none.
    int PrimoConCodice(std::string_view codice) const;
    // The next place after n with the same name (or, for one found by code, the same
    // code); 0 after the last.
    int Successivo(int n) const {
        if (slotNomi_.empty())
            IndicizzaNomi();
        return Scheda(n).successivo;
    }
    int SuccessivoConCodice(int n) const {
        return successivoCodice_[static_cast<std::size_t>(n - 1)];
    }
    // The change note of place n: empty when its NumVariazione is 0 or less. On one
    // line, as the command line writes every message, and so are the notes and
    // warnings it gives the check.
    std::string_view Nota(int n);
    // Numbers of the places with exactly this name, or this code, in file order; they
    // stay valid as long as this object.
    std::span<const int> ConNome(std::string_view nome) const;
    std::span<const int> ConCodice(std::string_view codice) const;
    // The same for the name, and the code, of place n (n among them), with no lookup.
    std::span<const int> OmonimiDi(int n) const;
    std::span<const int> StessoCodiceDi(int n) const;
    // The place whose record holds these very texts as its name and its abbreviation:
    // views that Localita or LeggiLocalita gave, not copies of them. 0 for texts held
    // anywhere else. Told by where the texts lie, with no lookup: a batch asks on
    // every row.
    int LuogoDeiTesti(std::string_view nome, std::string_view provincia) const {
        const auto posto = reinterpret_cast<std::uintptr_t>(nome.data()) -
                           reinterpret_cast<std::uintptr_t>(schede_.data());
        const std::size_t linea = posto / sizeof(SchedaLuogo);
        if (linea >= schede_.size() || posto % sizeof(SchedaLuogo) != kPostoNome + 1)
            return 0;
        const int n = static_cast<int>(linea) + 1;
        const Luogo l = Localita(n);
        return l.Nome.size() == nome.size() && l.Provincia.data() == provincia.data() &&
                       l.Provincia.size() == provincia.size()
                   ? n
                   : 0;
    }
    // Whether nome is the very text that CercaProvincia gave last, not a copy of it:
    // then it lives as long as this object. Inline and with no lookup, as LuogoDeiTesti.
    bool ProvinciaTenuta(std::string_view nome) const {
        return nome.data() == ultimaProvincia_.data() && nome.size() == ultimaProvincia_.size();
    }
    // Whether testo is the very text of the change note, or of the warning, that the
    // check's sources gave last, not a copy of it: a note lives as long as this
    // object, a warning until the next AvvisoVigore. Inline, as LuogoDeiTesti.
    bool MessaggioTenuto(std::string_view testo) const {
        const auto stesso = [testo](std::string_view t) {
            return !t.empty() && testo.data() == t.data() && testo.size() == t.size();
        };
        return stesso(ultimaNota_) || stesso(avvisoDato_);
    }
    // Change record n (counted from 1), read once and kept.
    const TVariazione& Variazione(int n) override;

    // FontiVigore, for the choice of the place in force and its warning.
    std::span<const TPeriodo> Periodi(int numero) override {
        return std::as_const(*this).Periodi(numero);
    }
    std::span<const int16_t> Parti(int numero) override {
        return std::as_const(*this).Parti(numero);
    }
    StatoVigore Vigore(int numero, int32_t giorno) override {
        return std::as_const(*this).Vigore(numero, giorno);
    }
    Luogo Localita(int numero) override { return std::as_const(*this).Localita(numero); }
    std::span<const int> ConNome(std::string_view nome) override {
        return std::as_const(*this).ConNome(nome);
    }
    std::span<const int> Omonimi(int numero) override { return OmonimiDi(numero); }
    std::span<const int> StessoCodice(int numero) override { return StessoCodiceDi(numero); }
    // Found once for each place: a warning on a merged place asks on every row it has.
    int Seguito(int numero) override;

    // FontiControllo, for the code check.
    // A code asked before, of a capital and three digits, as nearly all are, is
    // answered with no call beyond this one.
    std::optional<int> CercaCodice(std::string_view codiceLuogo) override;
    LuogoControllo LeggiLocalita(int numero) override;
    std::string_view NotaVariazione(const LuogoControllo& luogo) override;
    std::optional<std::string_view> CercaProvincia(std::string_view sigla) override;
    std::string_view AvvisoVigore(int numero, int giorno) override;
    bool SenzaAvvisoVigore(int numero, int giorno) override;

private:
    // What a row of a batch needs of its place, on one cache line: the record as
    // the file has it (its texts' lengths already cut to their capacity, so views
    // are taken with no check), its first period, the next place of its name and its
    // note. Over the whole database of some 15,000 places a row's place is rarely
    // in the cache: the tables it used to be spread over cost a miss each.
    struct alignas(64) SchedaLuogo {
        std::array<char, TLocalita::Dimensione> record;
        TPeriodo periodo;        // the first; zero when the database has none for it
        int32_t successivo = 0;  // next place with the same name; 0 after the last
        int32_t nota = 0;        // its change note's number in note_; 0 until composed
    };
    static_assert(sizeof(SchedaLuogo) == 64);
    // Where the fields of a place record lie: a text is its length byte, then its bytes.
    static constexpr std::size_t kPostoNome = TracciatoLocalita::Nome.Posto;
    static constexpr std::size_t kPostoProvincia = TracciatoLocalita::Provincia.Posto;
    static constexpr std::size_t kPostoCodice = TracciatoLocalita::Codice.Posto;
    static constexpr std::size_t kPostoVariazione = TracciatoLocalita::Variazione.Posto;
    static constexpr std::size_t kPostoNumVariazione = TracciatoLocalita::NumVariazione.Posto;
    // A text field of a record held, its length byte already cut to its capacity.
    static std::string_view TestoDel(const char* record, std::size_t posto) {
        return {record + posto + 1, static_cast<uint8_t>(record[posto])};
    }
    const SchedaLuogo& Scheda(int n) const { return schede_[static_cast<std::size_t>(n - 1)]; }
    SchedaLuogo& Scheda(int n) { return schede_[static_cast<std::size_t>(n - 1)]; }
    // The size of the place file and the checksum of the bytes read of it.
    struct FileLetto {
        uint64_t Byte = 0;
        uint64_t Impronta = 0;
    };
    FileLetto CaricaLocalita(const std::filesystem::path& cartella);
    void VerificaVariazioni();
    void VerificaLocalita(const std::string& file) const;
    std::size_t SlotDi(std::string_view nome, uint64_t hash) const;
    void IndicizzaNomi() const;
    void IndicizzaCodici() const;
    void Carica(bool codici);
    void CaricaCodici();
    // Composes a note or a warning as the archive's callers show them.
    std::string Impagina(std::string testo) const;
    // The change note of place n, which names codes where its places share a name.
    std::string ComponiNota(int n);
    std::optional<int> CercaCodiceNuovo(std::string_view codiceLuogo);

    // The folder given, whose programs' set is opened; the set open, and what the
    // check against its seal saw of each file.
    std::filesystem::path cartellaProgramma_;
    InsiemeDati insieme_;
    std::vector<FileVerificato> verificati_;
    bool variazioniVerificate_ = false;
    std::string avvisoSenzaSigillo_;
    ArchivioLuoghi luoghi_;
    Righe righe_;
    std::unique_ptr<ArchivioCodici> codici_;
    int numLocalita_ = 0;
    // nurvex.loc, read whole. Places are views into their records here; their
    // periods are the place archive's, when it has them for these very places.
    mutable std::vector<SchedaLuogo> schede_;
    bool conPeriodi_ = false;
    // A bit per place, set for those with more than one period: for the others the
    // period held with the place says all.
    std::vector<uint64_t> piuPeriodi_;
    bool PiuPeriodi(int n) const {
        const auto i = static_cast<std::size_t>(n - 1);
        return i / 64 < piuPeriodi_.size() && ((piuPeriodi_[i / 64] >> (i % 64)) & 1) != 0;
    }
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
    // The next place of each place's group, 0 after the last.
    static std::vector<int> Successivi(const Gruppi& gruppi, std::size_t numLocalita);

    // Built at the first lookup that needs them (a check of codes needs neither).
    // The names by open addressing: each slot holds the first place of a name (0:
    // free) and bits of its name's hash that the slot's place does not use, so
    // that a probe of another name is passed over without reading its place.
    struct SlotNome {
        int32_t primo = 0;
        uint32_t impronta = 0;
    };
    mutable std::vector<SlotNome> slotNomi_;
    mutable std::size_t mascheraNomi_ = 0;
    // A group per name, for the lists a warning walks.
    mutable Gruppi perNome_;
    // A group per place code: codes of a capital and three digits (all the real
    // ones) by their place in a table, then one group per code of another shape.
    mutable Gruppi perCodice_;
    mutable std::unordered_map<std::string_view, std::size_t> altriCodici_;
    mutable std::vector<int> successivoCodice_;
    // Where the lists of a place's namesakes and of the places with its code lie, side
    // by side: a warning walks both, and for a place rarely in the cache each step to
    // its group, then to the group's bounds, is a read from memory. A list of one place
    // is the place itself, held here: most places have a name and a code of their own.
    struct ListeLuogo {
        int32_t nomi = 0;     // first in perNome_.numeri; the place itself for a list of one
        int32_t numNomi = 0;  // 0 until the names are grouped
        int32_t codici = 0;   // the same in perCodice_.numeri
        int32_t numCodici = 0;
    };
    mutable std::vector<ListeLuogo> liste_;
    static std::span<const int> Lista(const int& primo, int32_t quanti, const Gruppi& gruppi) {
        return quanti == 1 ? std::span<const int>(&primo, 1)
                           : std::span<const int>(gruppi.numeri)
                                 .subspan(static_cast<std::size_t>(primo),
                                          static_cast<std::size_t>(quanti));
    }
    // Fills the lists of one kind (nomi or codici) from the groups of the places.
    void SegnaListe(const Gruppi& gruppi, const std::vector<int>& gruppoDi,
                    int32_t ListeLuogo::*primo, int32_t ListeLuogo::*quanti) const;
    // Answers of the code files by code. Codes of a capital and three digits (all
    // the real ones) sit in a table: kNonCercato until first asked, kNessuno for none.
    // Codes that nurvex.cod does not list are kNessuno from the start.
    // (Record numbers are 16-bit, so these two values are never answers.)
    static constexpr int kNonCercato = -100000;
    static constexpr int kNessuno = -100001;
    std::vector<int> risposteTabella_;
    std::unordered_set<uint32_t> altriPresenti_;
    std::unordered_map<uint32_t, std::optional<int>> altreRisposte_;
    // The place each place was merged into (FontiVigore::Seguito), once found; -1
    // until then.
    std::vector<int32_t> seguiti_;
    // Change records by number, read once each; a warning on a merged place asks
    // for one on every row that has it.
    std::vector<std::unique_ptr<TVariazione>> variazioni_;
    // Change notes composed once each (see SchedaLuogo::nota).
    TestiTenuti note_;
    std::string_view ultimaNota_;  // the note of a place held here that was given last
    std::string notaAltrui_;       // for a place given by the caller, not read here
    // The last two warnings composed, their memory kept for the next: the check asks
    // again for the one it asked before it tried the century before.
    struct AvvisoTenuto {
        int numero = 0;
        int giorno = 0;
        std::string testo;
    };
    std::array<AvvisoTenuto, 2> avvisi_;
    std::size_t ultimoAvviso_ = 0;  // the one composed last
    std::string_view avvisoDato_;   // the warning given last
    // The place of a two-letter abbreviation (A-Z) in the tables below; kSenzaPosto
    // for any other text.
    static constexpr std::size_t kSenzaPosto = SIZE_MAX;
    static std::size_t PostoSigla(std::string_view sigla) {
        const auto lettera = [](char c) { return c >= 'A' && c <= 'Z'; };
        if (sigla.size() != 2 || !lettera(sigla[0]) || !lettera(sigla[1]))
            return kSenzaPosto;
        return static_cast<std::size_t>((sigla[0] - 'A') * 26 + (sigla[1] - 'A'));
    }
    // Province names of two-letter abbreviations (A-Z), found once each.
    std::array<std::optional<std::string_view>, 26 * 26> provinceSigla_{};
    std::array<bool, 26 * 26> siglaCercata_{};
    std::string_view ultimaProvincia_;  // the name CercaProvincia gave last
};

}  // namespace brevando::luoghi
