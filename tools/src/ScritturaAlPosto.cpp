/*
 * Installs a newly built data set into its destination folder so that readers see either the old
 * set whole or the new one whole. Installa checks or creates the destination and holds an
 * exclusive flock on its lock file for the whole run. It clears leftovers of stopped runs and has
 * the caller write into a temporary folder named after the process id. It then seals the files,
 * makes them world-readable and syncs them to disk, lets the caller verify them, and moves them
 * into place. In an update folder each set gets its own folder and a symlink is switched to it by
 * rename; beside a program, the seal and the files are renamed one by one.
 */
#include "tools/ScritturaAlPosto.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "places/FileDati.h"

namespace brevando::costruzione {

using namespace brevando::luoghi;

namespace fs = std::filesystem;

namespace {

// Every error names the path, what failed and TestoErrore's text for the number. The error_code
// overload passes its value, which is read as an errno number.
[[noreturn]] void Errore(const std::string& cosa, const fs::path& percorso, int numero) {
    throw std::runtime_error(percorso.string() + ": " + cosa + " (" + TestoErrore(numero) + ")");
}
[[noreturn]] void Errore(const std::string& cosa, const fs::path& percorso,
                         const std::error_code& errore) {
    Errore(cosa, percorso, errore.value());
}

bool IniziaCon(std::string_view testo, std::string_view inizio) {
    // substr clamps to the text's length, so a text shorter than inizio simply compares unequal.
    return testo.substr(0, inizio.size()) == inizio;
}

// A data file is the seal or one of the names listed in file_dati::Dati.
bool FileDeiDati(std::string_view nome) {
    return nome == file_dati::Sigillo ||
           std::find(std::begin(file_dati::Dati), std::end(file_dati::Dati), nome) !=
               std::end(file_dati::Dati);
}

// What a run leaves only when it is stopped half-way.
bool Provvisorio(std::string_view nome) {
    return IniziaCon(nome, file_dati::PrefissoProvvisorio) ||
           IniziaCon(nome, file_dati::PrefissoLinkProvvisorio);
}

// Lists bare file names, not paths, one level deep. An error while opening or stepping the folder
// throws, so a half-read listing is never returned.
std::vector<std::string> Voci(const fs::path& cartella) {
    std::vector<std::string> voci;
    std::error_code errore;
    for (fs::directory_iterator it(cartella, errore), fine; !errore && it != fine;
         it.increment(errore))
        voci.push_back(it->path().filename().string());
    if (errore)
        Errore("impossibile leggere la cartella", cartella, errore);
    return voci;
}

// An update folder holds only what the builder puts there; anything else means a
// destination that is not one (a mistyped path, a program folder).
void VerificaDestinazione(const fs::path& cartella) {
    bool dati = false;
    bool altro = false;
    // The lock file, the current link, leftovers and set folders are expected. Anything else is
    // sorted as a data file or as something else, and the data-file message wins when both occur.
    for (const std::string& nome : Voci(cartella)) {
        if (nome == file_dati::Blocco || nome == file_dati::Attuale || Provvisorio(nome) ||
            IniziaCon(nome, file_dati::PrefissoInsieme))
            continue;
        (FileDeiDati(nome) ? dati : altro) = true;
    }
    if (dati) {
        throw std::runtime_error(
            cartella.string() +
            ": contiene i file dei dati accanto a un programma (quelli del pacchetto o di "
            "un'installazione), che un aggiornamento non sostituisce: gli aggiornamenti vanno "
            "nella loro cartella (/var/lib/brevando per il pacchetto); nulla è stato scritto");
    }
    if (altro) {
        throw std::runtime_error(cartella.string() +
                                 ": la cartella non è vuota e non contiene dati di Brevando; "
                                 "nulla è stato scritto");
    }
}

// Holds the destination's lock for the whole run.
class Blocco {
public:
    // A non-blocking attempt comes first, so attesa is called only when another run holds the
    // lock. The constructor then blocks, retrying on EINTR. O_NOFOLLOW refuses a lock file that is
    // a symlink. The descriptor is closed by hand on each failure, because the destructor does not
    // run when the constructor throws.
    Blocco(const fs::path& cartella, const std::function<void()>& attesa) {
        const fs::path percorso = cartella / file_dati::Blocco;
        fd_ = ::open(percorso.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd_ < 0)
            Errore("impossibile aprire il file di blocco", percorso, errno);
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
            return;
        // EWOULDBLOCK means another holder; any other errno is a failure to lock.
        if (errno != EWOULDBLOCK) {
            const int numero = errno;
            ::close(fd_);
            Errore("impossibile bloccare la cartella", percorso, numero);
        }
        if (attesa)
            attesa();
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                const int numero = errno;
                ::close(fd_);
                Errore("impossibile bloccare la cartella", percorso, numero);
            }
        }
    }
    // Closing the descriptor releases the flock. Copying is deleted so that only one object closes
    // it.
    ~Blocco() { ::close(fd_); }
    Blocco(const Blocco&) = delete;
    Blocco& operator=(const Blocco&) = delete;

private:
    int fd_ = -1;
};

// fsync on a file flushes its contents; on a folder opened with O_DIRECTORY it makes its entries,
// such as a rename, durable. errno is saved before close, which may change it.
void Sincronizza(const fs::path& percorso, bool cartella) {
    const int fd = ::open(percorso.c_str(), O_RDONLY | O_CLOEXEC | (cartella ? O_DIRECTORY : 0));
    if (fd < 0)
        Errore("impossibile aprire per scrivere su disco", percorso, errno);
    if (::fsync(fd) != 0) {
        const int numero = errno;
        ::close(fd);
        Errore("impossibile scrivere su disco", percorso, numero);
    }
    ::close(fd);
}

void Permessi(const fs::path& percorso, mode_t modo) {
    // Modes are set explicitly, so they do not depend on the umask at creation.
    if (::chmod(percorso.c_str(), modo) != 0)
        Errore("impossibile dare i permessi di lettura", percorso, errno);
}

// Readable by every user of the program, on the disk before anything points at it.
void Prepara(const fs::path& cartella) {
    // The files come first, then the folder itself, each synced, so the contents are on disk
    // before the rename that publishes them.
    for (const std::string& nome : Voci(cartella)) {
        Permessi(cartella / nome, 0644);
        Sincronizza(cartella / nome, false);
    }
    Permessi(cartella, 0755);
    Sincronizza(cartella, true);
}

void Rinomina(const Installazione& i, const fs::path& da, const fs::path& a) {
    // PrimaDiRinominare, when set, sees each source and target just before the rename. Within one
    // file system, rename replaces an existing target in one step.
    if (i.PrimaDiRinominare)
        i.PrimaDiRinominare(da, a);
    if (::rename(da.c_str(), a.c_str()) != 0)
        Errore("impossibile spostare al suo posto " + da.filename().string(), a, errno);
}

void Togli(const fs::path& percorso) {
    // Removal errors are ignored: an item that cannot be removed stays and nothing is reported.
    std::error_code ignorato;
    fs::remove_all(percorso, ignorato);
}

// What a stopped run left, and in an update folder the sets no longer in use.
void TogliAvanzi(const fs::path& cartella, Disposizione modo, const fs::path& inUso) {
    for (const std::string& nome : Voci(cartella)) {
        // Only in an update folder are set folders other than the one in use removed. When inUso
        // is empty, its file name is empty, so every set folder goes.
        const bool insiemeVecchio = modo == Disposizione::Aggiornamento &&
                                    IniziaCon(nome, file_dati::PrefissoInsieme) &&
                                    nome != inUso.filename().string();
        if (Provvisorio(nome) || insiemeVecchio)
            Togli(cartella / nome);
    }
}

// Whether the set of cartella is whole and the one sealed with this id.
bool GiaInstallato(const fs::path& cartella, const std::string& id) {
    // A missing seal or a different id means not installed, and so does any exception while
    // reading or verifying the seal.
    try {
        const auto sigillo = LeggiSigillo(cartella);
        if (!sigillo || sigillo->Id != id)
            return false;
        VerificaSigillo(cartella, *sigillo);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

EsitoInstallazione InAggiornamenti(const Installazione& i, const fs::path& destinazione,
                                   const fs::path& nuova, const Sigillo& sigillo,
                                   const fs::path& inUso) {
    const std::string nome = std::string(file_dati::PrefissoInsieme) + sigillo.Id;
    // When the set in use already carries this id and verifies, the new folder is discarded and
    // the result is marked unchanged.
    if (!inUso.empty() && inUso.filename() == nome && GiaInstallato(inUso, sigillo.Id)) {
        Togli(nuova);
        return {inUso, sigillo, true};
    }
    // A folder of that name that is not the set in use whole (a run stopped before its
    // switch, or a damaged set) is replaced by a folder of another name, so that the
    // link never points at a folder being changed.
    fs::path insieme = destinazione / nome;
    std::error_code errore;
    // symlink_status counts even a dangling link as taken. The names tried are the prefix plus the
    // id, then the same with -1, -2 and so on appended.
    for (int n = 1; fs::symlink_status(insieme, errore).type() != fs::file_type::not_found; ++n)
        insieme = destinazione / (nome + "-" + std::to_string(n));
    Rinomina(i, nuova, insieme);
    // The set's new name is made durable before any link points at it.
    Sincronizza(destinazione, true);
    // The link is created under a temporary name carrying the pid and then renamed over Attuale,
    // which replaces the old link in one step. Any stale link with the same pid is removed first.
    const fs::path link =
        destinazione / (file_dati::PrefissoLinkProvvisorio + std::to_string(::getpid()));
    Togli(link);
    fs::create_symlink(insieme.filename(), link, errore);
    if (errore)
        Errore("impossibile creare il collegamento ai nuovi dati", link, errore);
    Rinomina(i, link, destinazione / file_dati::Attuale);
    Sincronizza(destinazione, true);
    // Only now, after the switch, are the older sets other than the new one removed.
    TogliAvanzi(destinazione, i.Modo, insieme);
    return {insieme, sigillo, false};
}

EsitoInstallazione AccantoAlProgramma(const Installazione& i, const fs::path& destinazione,
                                      const fs::path& nuova, const Sigillo& sigillo) {
    // The seal first: from then on the folder is either the new set or files that do
    // not match its seal, which the programs refuse by name.
    Rinomina(i, nuova / file_dati::Sigillo, destinazione / file_dati::Sigillo);
    // A data file that the seal does not list is removed from the destination. fs::remove on a
    // name that does not exist returns false without an error.
    for (const char* nome : file_dati::Dati) {
        if (sigillo.Di(nome) != nullptr) {
            Rinomina(i, nuova / nome, destinazione / nome);
        } else {
            std::error_code errore;
            fs::remove(destinazione / nome, errore);
            if (errore)
                Errore("impossibile togliere un file dei dati precedenti", destinazione / nome,
                       errore);
        }
    }
    Sincronizza(destinazione, true);
    // The temporary folder still holds whatever was not moved, and it is removed with it.
    Togli(nuova);
    return {destinazione, sigillo, false};
}

}  // namespace

EsitoInstallazione Installa(const Installazione& i) {
    // A path ending in a separator normalises to an empty file name, so parent_path turns "a/b/"
    // into "a/b".
    fs::path destinazione = fs::absolute(i.Destinazione).lexically_normal();
    if (!destinazione.has_filename())
        destinazione = destinazione.parent_path();
    std::error_code errore;
    const fs::file_status stato = fs::status(destinazione, errore);
    // A missing destination is created only when CreaDestinazione is set. An existing path that is
    // not a folder is refused.
    if (stato.type() == fs::file_type::not_found) {
        if (!i.CreaDestinazione)
            throw std::runtime_error(destinazione.string() +
                                     ": la cartella non esiste; nulla è stato scritto");
        fs::create_directories(destinazione, errore);
        if (errore)
            Errore("impossibile creare la cartella", destinazione, errore);
        Permessi(destinazione, 0755);
    } else if (errore) {
        Errore("impossibile leggere la cartella", destinazione, errore);
    } else if (stato.type() != fs::file_type::directory) {
        throw std::runtime_error(destinazione.string() + ": non è una cartella");
    }
    // Only an update folder is checked for foreign content and given mode 0755.
    if (i.Modo == Disposizione::Aggiornamento) {
        VerificaDestinazione(destinazione);
        // Every user of the programs looks into it, whoever made it and how.
        Permessi(destinazione, 0755);
    }

    // The lock is taken before the set in use is read and leftovers are cleared. This way, a
    // concurrent run's temporary folder is never removed while that run is writing into it.
    const Blocco blocco(destinazione, i.Attesa);
    // Beside a program, the destination counts as in use when it holds the places file. An error
    // from exists gives an empty path.
    const fs::path inUso =
        i.Modo == Disposizione::Aggiornamento
            ? InsiemeAttuale(destinazione)
            : (fs::exists(destinazione / file_dati::Localita, errore) ? destinazione : fs::path());
    TogliAvanzi(destinazione, i.Modo, inUso);

    const fs::path nuova =
        destinazione / (file_dati::PrefissoProvvisorio + std::to_string(::getpid()));
    // create_directory returns false when the name already exists. A stale folder with this pid
    // was just removed by TogliAvanzi.
    if (!fs::create_directory(nuova, errore))
        Errore("impossibile creare una cartella provvisoria", nuova, errore);
    try {
        i.Scrivi(nuova);
        // The seal is made after writing and before the permissions and sync. Verifica sees the
        // sealed folder and the set it will replace.
        const Sigillo sigillo = SigillaCartella(nuova, i.DataFonti);
        Prepara(nuova);
        if (i.Verifica)
            i.Verifica(nuova, inUso);
        return i.Modo == Disposizione::Aggiornamento
                   ? InAggiornamenti(i, destinazione, nuova, sigillo, inUso)
                   : AccantoAlProgramma(i, destinazione, nuova, sigillo);
    } catch (...) {
        Togli(nuova);
        throw;
    }
}

// Gives Italian texts for common errno values, with EMFILE and ENFILE sharing one. Any other
// number is shown by its value.
std::string TestoErrore(int numero) {
    switch (numero) {
        case ENOENT:
            return "file o cartella inesistente";
        case EACCES:
            return "permesso negato";
        case EPERM:
            return "operazione non permessa";
        case ENOSPC:
            return "spazio esaurito sul dispositivo";
        case EDQUOT:
            return "quota del disco superata";
        case EROFS:
            return "file system in sola lettura";
        case EEXIST:
            return "esiste già";
        case ENOTDIR:
            return "non è una cartella";
        case EISDIR:
            return "è una cartella";
        case ENOTEMPTY:
            return "la cartella non è vuota";
        case EXDEV:
            return "su un altro file system";
        case EIO:
            return "errore di lettura o scrittura del dispositivo";
        case EBUSY:
            return "risorsa occupata";
        case EBADF:
            return "descrittore di file non valido";
        case EPIPE:
            return "il lettore ha chiuso il canale";
        case ENAMETOOLONG:
            return "nome troppo lungo";
        case ELOOP:
            return "troppi collegamenti simbolici";
        case EMFILE:
        case ENFILE:
            return "troppi file aperti";
        case ENOMEM:
            return "memoria esaurita";
        default:
            return "errore di sistema " + std::to_string(numero);
    }
}

}  // namespace brevando::costruzione
