#include "places/Sigillo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <new>

#include <xxhash.h>

#include "places/ErroreFile.h"
#include "places/FileDati.h"
#include "places/Windows1252.h"

namespace brevando::luoghi {

namespace fs = std::filesystem;

namespace {

// A seal is a few hundred bytes; anything much larger is not one.
constexpr std::size_t kMassimoSigillo = 64 * 1024;
constexpr std::string_view kIntestazione = "brevando-sigillo ";

std::string Esadecimale(uint64_t v) {
    constexpr char kCifre[] = "0123456789abcdef";
    std::string testo(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4) testo[static_cast<std::size_t>(i)] = kCifre[v & 0xF];
    return testo;
}

// A folder as a message shows it: messages are Windows-1252, folders UTF-8.
std::string CartellaNelMessaggio(const fs::path& cartella) {
    const std::string utf8 = cartella.string();
    return Windows1252DaUtf8(utf8, true).value_or(utf8);
}

[[noreturn]] void Rifiuta(const fs::path& cartella, const std::string& nome,
                          const std::string& cosa) {
    throw ErroreFile(nome, cosa + " (cartella " + CartellaNelMessaggio(cartella) + ")");
}

[[noreturn]] void SigilloIlleggibile(const std::string& cosa) {
    throw ErroreFile(file_dati::Sigillo, "sigillo illeggibile: " + cosa);
}

// The seal's lines: the id's line only with conId. Written with plain strings: the
// programs read a seal at every start, and the streams' first use costs more than
// the rest of the check.
std::string Righe(const Sigillo& s, bool conId) {
    std::string testo = std::string(kIntestazione) + std::to_string(Sigillo::kVersione) + "\n";
    if (conId)
        testo += "id " + s.Id + "\n";
    testo += "fonti " + std::to_string(s.DataFonti) + "\n";
    for (const FileSigillato& f : s.File) {
        testo += "file " + f.Nome + " " + std::to_string(f.Dimensione) + " " +
                 Esadecimale(f.Impronta) + "\n";
    }
    return testo;
}

// The id: the checksum of everything the seal says but the id itself.
std::string IdDi(const Sigillo& s) {
    const std::string t = Righe(s, false);
    return Esadecimale(Impronta64(std::as_bytes(std::span(t.data(), t.size()))));
}

// A data file's name as a seal may list it: nurvex. and an extension of letters.
bool NomeDiFileDati(std::string_view nome) {
    constexpr std::string_view kRadice = "nurvex.";
    if (nome.size() <= kRadice.size() || nome.size() > kRadice.size() + 8 ||
        nome.substr(0, kRadice.size()) != kRadice)
        return false;
    return std::all_of(nome.begin() + static_cast<std::ptrdiff_t>(kRadice.size()), nome.end(),
                       [](char c) { return c >= 'a' && c <= 'z'; });
}

template <class T>
bool Numero(std::string_view testo, T& valore, int base = 10) {
    const char* fine = testo.data() + testo.size();
    const auto [dove, errore] = std::from_chars(testo.data(), fine, valore, base);
    return !testo.empty() && errore == std::errc() && dove == fine;
}

struct FileLetto {
    uint64_t Impronta = 0;
    FileVerificato Visto;
};

// A file of the set, read once and hashed; none when it is not there.
std::optional<FileLetto> LeggiFile(const fs::path& cartella, const std::string& nome) {
    const fs::path percorso = cartella / nome;
    // O_NONBLOCK: a named pipe in place of a data file must not block; it is refused
    // below as any file that is not a regular one.
    const int fd = ::open(percorso.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        Rifiuta(cartella, nome, "impossibile aprire il file in lettura");
    }
    struct Chiudi {
        int fd;
        ~Chiudi() { ::close(fd); }
    } chiudi{fd};
    struct stat s {};
    if (::fstat(fd, &s) != 0)
        Rifiuta(cartella, nome, "impossibile leggere la dimensione del file");
    if (!S_ISREG(s.st_mode))
        Rifiuta(cartella, nome, "il percorso non indica un file ordinario");
    FileLetto letto;
    letto.Visto = {nome, s.st_dev, s.st_ino, s.st_size,
                   static_cast<int64_t>(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec};
    // Read through a small buffer on the stack, not into memory of the file's size:
    // fresh memory costs a fault per page, more than reading and hashing its bytes.
    std::array<std::byte, 16 * 1024> pezzo;
    Impronta64Continua impronta;
    for (off_t posto = 0;;) {
        const ssize_t r = ::pread(fd, pezzo.data(), pezzo.size(), posto);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            Rifiuta(cartella, nome, "impossibile leggere il file");
        if (r == 0)
            break;
        impronta.Aggiungi(std::span(pezzo).first(static_cast<std::size_t>(r)));
        posto += r;
    }
    letto.Impronta = impronta.Valore();
    return letto;
}

[[noreturn]] void Mancante(const fs::path& cartella, const std::string& nome) {
    Rifiuta(cartella, nome, "mancante: il sigillo nurvex.sig lo elenca tra i file dei dati");
}

[[noreturn]] void Estraneo(const fs::path& cartella, const std::string& nome) {
    Rifiuta(cartella, nome, "non appartiene a questi dati: il sigillo nurvex.sig non lo elenca");
}

void Confronta(const fs::path& cartella, const FileSigillato& f, uint64_t dimensione,
               uint64_t impronta) {
    if (dimensione != f.Dimensione) {
        Rifiuta(cartella, f.Nome,
                std::string(dimensione < f.Dimensione ? "troncato" : "allungato") + ": " +
                    std::to_string(dimensione) + " byte invece dei " +
                    std::to_string(f.Dimensione) + " del sigillo nurvex.sig");
    }
    if (impronta != f.Impronta) {
        Rifiuta(cartella, f.Nome,
                "danneggiato o di un'altra costruzione dei dati: il contenuto non "
                "corrisponde al sigillo nurvex.sig");
    }
}

int64_t Modifica(const struct stat& s) {
    return static_cast<int64_t>(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec;
}

}  // namespace

// libxxhash's state, made and freed by the library: only it knows its layout, which
// may change from one of its versions to the next.
struct Impronta64Continua::Stato {
    XXH64_state_t* xxh = XXH64_createState();
    ~Stato() { XXH64_freeState(xxh); }
};

void Impronta64Continua::Libera::operator()(Stato* stato) const {
    delete stato;
}

Impronta64Continua::Impronta64Continua() : stato_(new Stato) {
    if (!stato_->xxh)
        throw std::bad_alloc();
    XXH64_reset(stato_->xxh, 0);
}

void Impronta64Continua::Aggiungi(std::span<const std::byte> dati) {
    XXH64_update(stato_->xxh, dati.data(), dati.size());
}

uint64_t Impronta64Continua::Valore() const {
    return XXH64_digest(stato_->xxh);
}

uint64_t Impronta64(std::span<const std::byte> dati) {
    return XXH64(dati.data(), dati.size(), 0);
}

const FileSigillato* Sigillo::Di(std::string_view nome) const {
    for (const FileSigillato& f : File) {
        if (f.Nome == nome)
            return &f;
    }
    return nullptr;
}

std::string TestoSigillo(const Sigillo& s) {
    return Righe(s, true);
}

Sigillo LeggiTestoSigillo(std::string_view testo) {
    if (testo.empty() || testo.back() != '\n')
        SigilloIlleggibile("non finisce con una riga intera");
    std::vector<std::string_view> righe;
    for (std::size_t inizio = 0; inizio < testo.size();) {
        const std::size_t fine = testo.find('\n', inizio);
        righe.push_back(testo.substr(inizio, fine - inizio));
        inizio = fine + 1;
    }
    const auto parole = [](std::string_view riga) {
        std::vector<std::string_view> p;
        for (std::size_t i = 0; i <= riga.size();) {
            const std::size_t spazio = std::min(riga.find(' ', i), riga.size());
            p.push_back(riga.substr(i, spazio - i));
            i = spazio + 1;
        }
        return p;
    };
    int versione = 0;
    const auto prima = parole(righe[0]);
    if (prima.size() != 2 || std::string(prima[0]) + " " != kIntestazione ||
        !Numero(prima[1], versione))
        SigilloIlleggibile("la prima riga non \xE8 quella di un sigillo di Brevando");
    if (versione != Sigillo::kVersione) {
        throw ErroreFile(file_dati::Sigillo, "sigillo della versione " + std::to_string(versione) +
                                                 ", che questo programma non conosce (conosce la " +
                                                 std::to_string(Sigillo::kVersione) +
                                                 "): aggiornare il programma");
    }
    Sigillo s;
    if (righe.size() < 3)
        SigilloIlleggibile("mancano l'id e la data delle fonti");
    const auto id = parole(righe[1]);
    uint64_t numero = 0;
    if (id.size() != 2 || id[0] != "id" || id[1].size() != 16 || !Numero(id[1], numero, 16))
        SigilloIlleggibile("riga 2: manca l'id");
    s.Id = std::string(id[1]);
    const auto fonti = parole(righe[2]);
    if (fonti.size() != 2 || fonti[0] != "fonti" || !Numero(fonti[1], s.DataFonti) ||
        s.DataFonti < 0)
        SigilloIlleggibile("riga 3: manca la data delle fonti");
    for (std::size_t r = 3; r < righe.size(); ++r) {
        const auto f = parole(righe[r]);
        FileSigillato file;
        if (f.size() != 4 || f[0] != "file" || !NomeDiFileDati(f[1]) ||
            !Numero(f[2], file.Dimensione) || f[3].size() != 16 || !Numero(f[3], file.Impronta, 16))
            SigilloIlleggibile("riga " + std::to_string(r + 1) + ": non descrive un file");
        file.Nome = std::string(f[1]);
        if (s.Di(file.Nome) != nullptr)
            SigilloIlleggibile("riga " + std::to_string(r + 1) + ": " + file.Nome +
                               " elencato due volte");
        s.File.push_back(std::move(file));
    }
    if (IdDi(s) != s.Id)
        SigilloIlleggibile("l'id non corrisponde al contenuto (sigillo danneggiato)");
    return s;
}

std::optional<Sigillo> LeggiSigillo(const fs::path& cartella) {
    const fs::path percorso = cartella / file_dati::Sigillo;
    const int fd = ::open(percorso.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        Rifiuta(cartella, file_dati::Sigillo, "impossibile aprire il file in lettura");
    }
    std::string testo;
    struct stat s {};
    bool letto = ::fstat(fd, &s) == 0 && S_ISREG(s.st_mode) &&
                 static_cast<std::size_t>(s.st_size) <= kMassimoSigillo;
    if (letto) {
        testo.resize(static_cast<std::size_t>(s.st_size));
        letto = ::pread(fd, testo.data(), testo.size(), 0) == static_cast<ssize_t>(testo.size());
    }
    ::close(fd);
    if (!letto)
        Rifiuta(cartella, file_dati::Sigillo, "impossibile leggere il sigillo");
    try {
        return LeggiTestoSigillo(testo);
    } catch (const ErroreFile& e) {
        // What the reader tells, after its "nurvex.sig: ", and the folder.
        Rifiuta(cartella, file_dati::Sigillo,
                std::string(e.what()).substr(std::string_view(file_dati::Sigillo).size() + 2));
    }
}

Sigillo SigillaCartella(const fs::path& cartella, int32_t dataFonti) {
    Sigillo s;
    s.DataFonti = dataFonti;
    for (const char* nome : file_dati::Dati) {
        if (const auto letto = LeggiFile(cartella, nome)) {
            s.File.push_back(
                {nome, static_cast<uint64_t>(letto->Visto.Dimensione), letto->Impronta});
        }
    }
    s.Id = IdDi(s);
    std::ofstream uscita(cartella / file_dati::Sigillo, std::ios::binary | std::ios::trunc);
    uscita << TestoSigillo(s);
    uscita.close();
    if (!uscita)
        throw ErroreFile(file_dati::Sigillo, "impossibile scrivere il sigillo");
    return s;
}

std::vector<FileVerificato> VerificaSigillo(const fs::path& cartella, const Sigillo& sigillo,
                                            std::span<const char* const> tranne) {
    const auto escluso = [&](std::string_view nome) {
        return std::find(tranne.begin(), tranne.end(), nome) != tranne.end();
    };
    std::vector<FileVerificato> verificati;
    for (const FileSigillato& f : sigillo.File) {
        if (escluso(f.Nome))
            continue;
        const auto letto = LeggiFile(cartella, f.Nome);
        if (!letto)
            Mancante(cartella, f.Nome);
        Confronta(cartella, f, static_cast<uint64_t>(letto->Visto.Dimensione), letto->Impronta);
        verificati.push_back(letto->Visto);
    }
    for (const char* nome : file_dati::Dati) {
        struct stat s {};
        if (!escluso(nome) && sigillo.Di(nome) == nullptr &&
            ::lstat((cartella / nome).c_str(), &s) == 0)
            Estraneo(cartella, nome);
    }
    return verificati;
}

void VerificaLetto(const fs::path& cartella, const Sigillo& sigillo, const char* nome,
                   uint64_t dimensione, uint64_t impronta) {
    const FileSigillato* f = sigillo.Di(nome);
    if (f == nullptr)
        Estraneo(cartella, nome);
    Confronta(cartella, *f, dimensione, impronta);
}

void ConfermaVerificati(const fs::path& cartella, const std::vector<FileVerificato>& verificati) {
    for (const FileVerificato& v : verificati) {
        struct stat s {};
        if (::stat((cartella / v.Nome).c_str(), &s) != 0 || s.st_dev != v.Dispositivo ||
            s.st_ino != v.Nodo || s.st_size != v.Dimensione || Modifica(s) != v.Modifica) {
            Rifiuta(cartella, v.Nome,
                    "sostituito o cambiato mentre i dati venivano aperti: riaprirli");
        }
    }
}

// Plain text work on the folders' names, no path algebra: every start of a program
// asks, and the library's path code is more to load than the question is worth.
fs::path CartellaAggiornamenti(const fs::path& cartellaProgramma) {
    constexpr std::string_view kProgramma = "/lib/brevando";
    std::string_view programma = cartellaProgramma.native();
    while (programma.size() > 1 && programma.back() == '/') programma.remove_suffix(1);
    if (!programma.ends_with(kProgramma))
        return {};
    const std::string_view prefisso = programma.substr(0, programma.size() - kProgramma.size());
    if (prefisso.empty() || prefisso == "/usr")
        return "/var/lib/brevando";
    return std::string(prefisso) + "/var/lib/brevando";
}

fs::path InsiemeAttuale(const fs::path& cartellaAggiornamenti) {
    if (cartellaAggiornamenti.empty())
        return {};
    const std::string link = cartellaAggiornamenti.native() + "/" + file_dati::Attuale;
    char destinazione[4096];
    const ssize_t n = ::readlink(link.c_str(), destinazione, sizeof destinazione);
    if (n < 0 && (errno == ENOENT || errno == ENOTDIR))
        return {};
    // An update that is there but cannot be read (a folder closed to the user, a
    // folder in place of the link) is opened all the same, so that it is told rather
    // than passed over for the older set.
    if (n <= 0 || static_cast<std::size_t>(n) == sizeof destinazione)
        return link;
    // The link names its folder by a bare name; anything else is taken as it is, so
    // that a link made by hand still shows where it leads.
    const std::string_view nome(destinazione, static_cast<std::size_t>(n));
    return nome.front() == '/' ? fs::path(nome)
                               : fs::path(cartellaAggiornamenti.native() + "/" + std::string(nome));
}

InsiemeDati InsiemeInUso(const fs::path& cartellaProgramma) {
    const fs::path aggiornamento = InsiemeAttuale(CartellaAggiornamenti(cartellaProgramma));
    if (aggiornamento.empty())
        return {cartellaProgramma, LeggiSigillo(cartellaProgramma), false};
    std::optional<Sigillo> sigilloAggiornamento = LeggiSigillo(aggiornamento);
    // The set beside the program matters only when it is newer: a damaged seal of its
    // own does not keep the update from being used.
    std::optional<Sigillo> sigilloProgramma;
    try {
        sigilloProgramma = LeggiSigillo(cartellaProgramma);
    } catch (const ErroreFile&) {
    }
    if (sigilloProgramma &&
        (!sigilloAggiornamento || sigilloProgramma->DataFonti > sigilloAggiornamento->DataFonti))
        return {cartellaProgramma, std::move(sigilloProgramma), false};
    return {aggiornamento, std::move(sigilloAggiornamento), true};
}

}  // namespace brevando::luoghi
