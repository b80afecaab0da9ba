#pragma once
// The seal of a data set (nurvex.sig) and where a program finds the set it uses.
//
// The seal names the files of one set with the size and the checksum of each, the
// day of the newest row of the source tables the set was built from, and an id
// drawn from all of these (the same tables give the same id). The builder writes
// it with the files; the archive checks every file against it when it opens the
// set, so that a file changed, missing, cut, damaged or taken from another build
// is one file error naming that file, never another place's answer. A set without
// any seal (built before there was one) is read as it is, with a notice.
//
// A program installed in PREFIX/lib/brevando has two sets to choose from: its own,
// beside it (what the package or the install brought), and the administrator's
// update in the update folder (/var/lib/brevando for the package's /usr,
// PREFIX/var/lib/brevando for any other prefix). There each build lives in a
// folder of its own, "dati-<id>", and the link "attuale" names the one in use: one
// rename of the link switches the whole set at once. Of the two sets the program
// uses the one built from the newer sources; the update on a tie.

#include <sys/types.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brevando::luoghi {

// The 64-bit xxHash (XXH64, seed 0) of a run of bytes, as libxxhash computes it: fast
// enough that checking a whole set costs little more than reading it.
uint64_t Impronta64(std::span<const std::byte> dati);
// The same over bytes given in pieces of any size, for files read a piece at a time.
class Impronta64Continua {
public:
    Impronta64Continua();
    void Aggiungi(std::span<const std::byte> dati);
    uint64_t Valore() const;

private:
    struct Stato;
    struct Libera {
        void operator()(Stato* stato) const;
    };
    std::unique_ptr<Stato, Libera> stato_;
};

struct FileSigillato {
    std::string Nome;  // bare name, "nurvex.loc"
    uint64_t Dimensione = 0;
    uint64_t Impronta = 0;
    friend bool operator==(const FileSigillato&, const FileSigillato&) = default;
};

struct Sigillo {
    static constexpr int kVersione = 1;
    std::string Id;         // 16 hexadecimal digits
    int32_t DataFonti = 0;  // YYYYMMDD of the newest source row; 0 when not known
    std::vector<FileSigillato> File;
    const FileSigillato* Di(std::string_view nome) const;
    friend bool operator==(const Sigillo&, const Sigillo&) = default;
};

// The text of nurvex.sig, and back. Reading raises ErroreFile naming nurvex.sig for
// a text that is not a seal this program knows, or whose id does not match it.
std::string TestoSigillo(const Sigillo& sigillo);
Sigillo LeggiTestoSigillo(std::string_view testo);
// The seal of cartella; none when it has no nurvex.sig. Raises ErroreFile as above,
// or when the file cannot be read.
std::optional<Sigillo> LeggiSigillo(const std::filesystem::path& cartella);

// Seals the data files of cartella as they are now (every name of file_dati::Dati
// that is there): computes the id, writes nurvex.sig and returns it. Raises
// ErroreFile when a file cannot be read or the seal cannot be written.
Sigillo SigillaCartella(const std::filesystem::path& cartella, int32_t dataFonti);

// What the check of a set saw of each file it read, so that the archive can tell,
// once it has read the files, that they are still the ones that were checked.
struct FileVerificato {
    std::string Nome;
    dev_t Dispositivo = 0;
    ino_t Nodo = 0;
    off_t Dimensione = 0;
    int64_t Modifica = 0;  // nanoseconds
};

// Checks the files of cartella against sigillo: each file it lists must be there
// with its size and checksum, and no other data file may be. The files of tranne are
// left to VerificaLetto: a caller that reads a file whole checks the very bytes it
// read, and reads them once. Raises ErroreFile naming the first file that does not
// match, and what is wrong.
std::vector<FileVerificato> VerificaSigillo(const std::filesystem::path& cartella,
                                            const Sigillo& sigillo,
                                            std::span<const char* const> tranne = {});
// The same for the file nome, of dimensione bytes, from the checksum of the bytes read
// of it (all of them, or its whole records: the size tells a partial record apart).
void VerificaLetto(const std::filesystem::path& cartella, const Sigillo& sigillo, const char* nome,
                   uint64_t dimensione, uint64_t impronta);
// Raises ErroreFile naming a file that is no longer the one checked (replaced or
// written meanwhile).
void ConfermaVerificati(const std::filesystem::path& cartella,
                        const std::vector<FileVerificato>& verificati);

// The update folder of a program folder PREFIX/lib/brevando: /var/lib/brevando for
// the prefix /usr, PREFIX/var/lib/brevando otherwise; empty for a program folder
// elsewhere (a build's bin folder), which has no updates.
std::filesystem::path CartellaAggiornamenti(const std::filesystem::path& cartellaProgramma);
// The folder of the set that the link "attuale" of an update folder names; empty when
// there is none. When the link cannot be read, the link itself: opening it tells why.
std::filesystem::path InsiemeAttuale(const std::filesystem::path& cartellaAggiornamenti);

// The set the programs of cartellaProgramma use, read through its seal.
struct InsiemeDati {
    std::filesystem::path Cartella;
    std::optional<Sigillo> Sigillato;  // none for a set without a seal
    bool Aggiornamento = false;        // the administrator's update, not the set beside the program
};
// The seal of the chosen set is read here: a damaged one raises ErroreFile, an update
// whose seal cannot be read is chosen all the same, so that its error is told.
InsiemeDati InsiemeInUso(const std::filesystem::path& cartellaProgramma);

}  // namespace brevando::luoghi
