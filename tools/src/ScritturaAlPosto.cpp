#include "tools/ScritturaAlPosto.h"

#include <unistd.h>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// "cartella/" names the same folder as "cartella": the name is what the
// temporary folder beside it is called after.
fs::path SenzaBarraFinale(const fs::path& p) {
    fs::path assoluto = fs::absolute(p).lexically_normal();
    if (!assoluto.has_filename())
        assoluto = assoluto.parent_path();
    return assoluto;
}

// A hidden folder of the same parent, made with the usual permissions (not
// the 0700 of mkdtemp): when it becomes the destination, the program's users
// must be able to read it.
fs::path CreaCartellaAccanto(const fs::path& destinazione) {
    fs::create_directories(destinazione.parent_path());
    std::string base = ".";
    base += destinazione.filename().string();
    base += ".nuovi-";
    base += std::to_string(::getpid());
    base += '-';
    for (int n = 0; n < 1000; ++n) {
        const fs::path provvisoria = destinazione.parent_path() / (base + std::to_string(n));
        if (fs::create_directory(provvisoria))
            return provvisoria;
    }
    throw std::runtime_error(destinazione.parent_path().string() +
                             ": impossibile creare una cartella provvisoria");
}

void Sposta(const fs::path& da, const fs::path& a) {
    std::error_code errore;
    fs::rename(da, a, errore);
    if (errore)
        throw std::runtime_error(a.string() + ": impossibile scrivere (" + errore.message() + ")");
}

}  // namespace

void ScriviAlPosto(const fs::path& destinazione,
                   const std::function<void(const fs::path&)>& scrivi) {
    const fs::path cartella = SenzaBarraFinale(destinazione);
    if (fs::exists(cartella) && !fs::is_directory(cartella))
        throw std::runtime_error(cartella.string() + ": non è una cartella");

    const fs::path provvisoria = CreaCartellaAccanto(cartella);
    try {
        scrivi(provvisoria);
        if (!fs::exists(cartella)) {
            Sposta(provvisoria, cartella);
            return;
        }
        // Each rename replaces one file at once: a program that has the old
        // file open goes on reading it, the next start reads the new one.
        for (const fs::directory_entry& voce : fs::directory_iterator(provvisoria))
            Sposta(voce.path(), cartella / voce.path().filename());
        fs::remove(provvisoria);
    } catch (...) {
        std::error_code ignorato;
        fs::remove_all(provvisoria, ignorato);
        throw;
    }
}
