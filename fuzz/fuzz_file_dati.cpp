// Corrupted copies of the six data files through the place archive, the prefix
// search, the code files and the whole check. A data file may also be missing, or
// replaced by something that cannot be read as one: a folder, a named pipe, a
// link that loops, a file without read permission.
//
// Whatever the files hold, the program may only meet the file layer's own error
// (ErroreFile): that one is caught step by step, as the window goes on after it;
// anything else escapes and ends the fuzzer as a crash.

#include <fcntl.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "CartellaDati.h"
#include "engine/Calcolo.h"
#include "engine/Controllo.h"
#include "places/ArchivioCodici.h"
#include "places/ArchivioLuoghi.h"
#include "places/ErroreFile.h"
#include "places/FontiLuoghi.h"

namespace fs = std::filesystem;

namespace {

// Each file with its record size and the offsets, within a record, of its length
// bytes and of its 16-bit numbers: the fields that lead reads astray.
struct Formato {
    const char* nome;
    size_t dimensione;
    std::vector<size_t> lunghezze;
    std::vector<size_t> numeri;
};

const std::array<Formato, 6> kFormati = {{
    {"nurvex.loc", 48, {0, 36, 39, 44}, {46}},
    {"nurvex.lox", 8, {0}, {6}},
    {"nurvex.vec", 156, {0, 36, 39, 75, 78, 114, 117, 153}, {}},
    {"nurvex.pv", 24, {0, 3}, {}},
    {"nurvex.cod", 8, {0}, {6}},
    {"nurvex.cox", 6, {0}, {4}},
}};

using Contenuto = std::vector<uint8_t>;

std::array<Contenuto, 6> gOriginali;
fs::path gCartella;

Contenuto Leggi(const fs::path& percorso) {
    std::ifstream f(percorso, std::ios::binary);
    if (!f) {
        std::fprintf(stderr, "Missing data file %s\n", percorso.c_str());
        std::abort();
    }
    return Contenuto(std::istreambuf_iterator<char>(f), {});
}

// The copy of file n in the work folder; between inputs it equals the original.
fs::path Copia(size_t n) {
    return gCartella / kFormati[n].nome;
}

void ScriviIntero(size_t n) {
    const int fd = ::open(Copia(n).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        std::abort();
    const Contenuto& c = gOriginali[n];
    if (::write(fd, c.data(), c.size()) != static_cast<ssize_t>(c.size()))
        std::abort();
    ::close(fd);
}

void ScriviA(size_t n, size_t posizione, const uint8_t* byte, size_t quanti) {
    // O_NONBLOCK and O_NOFOLLOW: a pipe or a link put in place of the file by an
    // earlier corruption of this input is left alone.
    const int fd = ::open(Copia(n).c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
        return;  // removed or replaced by an earlier corruption of this input
    if (::pwrite(fd, byte, quanti, static_cast<off_t>(posizione)) < 0)
        std::abort();
    ::close(fd);
}

void Cancella() {
    std::error_code e;
    fs::remove_all(gCartella, e);
}

// Corruptions are made in place on the copies, which are large: only the bytes
// changed are written, and put back after the input.
class Corruzioni {
public:
    ~Corruzioni() {
        for (size_t n = 0; n < kFormati.size(); ++n) {
            if (sostituito_[n]) {
                std::error_code e;
                fs::remove_all(Copia(n), e);
            }
            if (riscrivi_[n]) {
                ScriviIntero(n);
            } else {
                for (const auto& [da, quanti] : tratti_[n]) {
                    ScriviA(n, da, gOriginali[n].data() + da, quanti);
                }
            }
        }
    }

    // One corruption of one file, chosen by the input.
    void Una(FuzzedDataProvider& in) {
        const size_t n = in.ConsumeIntegralInRange<size_t>(0, kFormati.size() - 1);
        const Formato& formato = kFormati[n];
        size_t& dimensione = Dimensione(n);
        switch (in.ConsumeIntegralInRange(0, 6)) {
            case 0: {  // overwrite a few bytes anywhere
                if (dimensione == 0)
                    break;
                const size_t da = in.ConsumeIntegralInRange<size_t>(0, dimensione - 1);
                auto byte = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange(1, 16));
                byte.resize(std::min(byte.size(), dimensione - da));
                Sovrascrivi(n, da, byte);
                break;
            }
            case 1:  // cut the file short, often inside a record
                dimensione = in.ConsumeIntegralInRange<size_t>(0, dimensione);
                riscrivi_[n] = true;
                if (::truncate(Copia(n).c_str(), static_cast<off_t>(dimensione)) != 0) {
                    dimensione = 0;  // already removed
                }
                break;
            case 2: {  // append stray bytes
                const auto coda = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange(1, 200));
                riscrivi_[n] = true;
                ScriviA(n, dimensione, coda.data(), coda.size());
                dimensione += coda.size();
                break;
            }
            case 3:    // a length byte of some record
            case 4: {  // a record number, a position, a change reference
                const bool lunghezza = in.ConsumeBool();
                const auto& campi = lunghezza ? formato.lunghezze : formato.numeri;
                if (dimensione < formato.dimensione || campi.empty())
                    break;
                const size_t r =
                    in.ConsumeIntegralInRange<size_t>(0, dimensione / formato.dimensione - 1);
                const size_t campo = campi[in.ConsumeIntegralInRange<size_t>(0, campi.size() - 1)];
                const uint16_t v = in.ConsumeIntegral<uint16_t>();
                std::vector<uint8_t> byte = {static_cast<uint8_t>(v & 0xFF)};
                if (!lunghezza)
                    byte.push_back(static_cast<uint8_t>(v >> 8));
                Sovrascrivi(n, r * formato.dimensione + campo, byte);
                break;
            }
            case 5:  // something that cannot be read as a data file takes its place
                riscrivi_[n] = true;
                sostituito_[n] = true;
                ::unlink(Copia(n).c_str());
                dimensione = 0;
                Sostituisci(Copia(n), in.ConsumeIntegralInRange(0, 3));
                break;
            default:  // the file is missing
                riscrivi_[n] = true;
                ::unlink(Copia(n).c_str());
                dimensione = 0;
                break;
        }
    }

private:
    static void Sostituisci(const fs::path& p, int come) {
        std::error_code e;
        switch (come) {
            case 0:
                fs::create_directory(p, e);
                break;
            case 1:
                ::mkfifo(p.c_str(), 0600);
                break;
            case 2:
                fs::create_symlink(p.filename(), p, e);  // a link to itself
                break;
            default: {
                // Unreadable for an ordinary user (root reads it all the same).
                const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0000);
                if (fd >= 0) {
                    const char byte[64] = {};
                    static_cast<void>(::write(fd, byte, sizeof byte));
                    ::close(fd);
                }
                break;
            }
        }
    }

    size_t& Dimensione(size_t n) {
        if (!dimensioni_[n])
            dimensioni_[n] = gOriginali[n].size();
        return *dimensioni_[n];
    }

    void Sovrascrivi(size_t n, size_t da, const std::vector<uint8_t>& byte) {
        if (byte.empty())
            return;
        ScriviA(n, da, byte.data(), byte.size());
        // Bytes beyond the original size only exist after an append, which rewrites.
        if (da < gOriginali[n].size()) {
            tratti_[n].emplace_back(da, std::min(byte.size(), gOriginali[n].size() - da));
        }
    }

    std::array<std::optional<size_t>, 6> dimensioni_;
    std::array<bool, 6> riscrivi_{};
    std::array<bool, 6> sostituito_{};
    std::array<std::vector<std::pair<size_t, size_t>>, 6> tratti_;
};

class VistaMuta : public VistaControllo {
public:
    void MostraMessaggio(std::string_view, TipoMessaggio) override {}
    void MostraLuogo(std::string_view, std::string_view) override {}
    void MostraProvincia(std::string_view) override {}
    void CancellaLuogo() override {}
    void MostraDati(std::string_view, std::string_view, std::string_view,
                    std::string_view) override {}
};

template <typename F>
void PassoDelProgramma(F&& passo) {
    try {
        passo();
    } catch (const ErroreFile&) {
        // The file layer's error: the program reports it and goes on.
    }
}

void Esercita(FuzzedDataProvider& in) {
    const std::string testo = in.ConsumeRandomLengthString(40);
    const std::string codice = in.ConsumeRandomLengthString(20);
    const int record = in.ConsumeIntegralInRange(1, 20000);

    ArchivioLuoghi luoghi(gCartella);
    PassoDelProgramma([&] { luoghi.ApriLocalita(); });
    // The window goes on after a failed opening, so the searches run on whatever
    // was loaded.
    for (const char* t : {"A", "ROMA", "ROMANO", "SAN GIOVANNI", "ZZZZZZZZ"}) {
        PassoDelProgramma([&] { luoghi.CercaLocalita(t); });
    }
    if (!testo.empty())
        PassoDelProgramma([&] { luoghi.CercaLocalita(testo); });

    PassoDelProgramma([&] {
        auto aperto = ArchivioCodici::ApriCodici(gCartella);
        auto* codici = std::get_if<std::unique_ptr<ArchivioCodici>>(&aperto);
        if (codici == nullptr)
            return;  // a missing file: its message
        PassoDelProgramma([&] { (*codici)->CercaCodice(codice.substr(0, 4)); });
        PassoDelProgramma([&] { (*codici)->CercaCodice("H501"); });
        FontiLuoghi fonti(luoghi, **codici);
        VistaMuta vista;
        PassoDelProgramma([&] { ControllaCodice(codice, vista, fonti, DataOggi{2026, 6, 15}); });
        PassoDelProgramma([&] { ControllaCodice("RSSMRA70A01H501S", vista, fonti); });
        // A well-formed code for some place of the file, which may lead to its
        // change record.
        PassoDelProgramma([&] {
            const std::string luogo = luoghi.LeggiLocalita(record).Codice;
            const std::string valido = CalcolaCodice("ROSSI", "MARIO", luogo, "70", "01", "01", 0);
            ControllaCodice(valido, vista, fonti, DataOggi{2026, 6, 15});
        });
        (*codici)->ChiudiCodici();
    });
}

}  // namespace

// Every input loads the index anew: a smaller quarantine keeps freed memory in use
// instead of touching fresh pages on each run, at little cost to the checks.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16:max_malloc_fill_size=0";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (size_t i = 0; i < kFormati.size(); ++i) {
        gOriginali[i] = Leggi(fs::path(CartellaDati()) / kFormati[i].nome);
    }
    // Every input rewrites files: a folder in memory keeps that cheap. The script
    // that runs the fuzzer names a folder of its own (BREVANDO_FUZZ_LAVORO) and
    // removes it however the run ends: a crash skips the removal below.
    std::error_code e;
    const char* lavoro = std::getenv("BREVANDO_FUZZ_LAVORO");
    const fs::path base = lavoro != nullptr && *lavoro != '\0' ? fs::path(lavoro)
                          : fs::is_directory("/dev/shm", e)    ? fs::path("/dev/shm")
                                                               : fs::temp_directory_path();
    std::string modello = (base / "brevando-fuzz-XXXXXX").string();
    if (mkdtemp(modello.data()) == nullptr)
        std::abort();
    gCartella = modello;
    std::atexit(Cancella);
    for (size_t i = 0; i < kFormati.size(); ++i) ScriviIntero(i);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    FuzzedDataProvider in(dati, dimensione);
    {
        Corruzioni corruzioni;  // puts the copies back when the input is done
        const int quante = in.ConsumeIntegralInRange(1, 4);
        for (int i = 0; i < quante; ++i) corruzioni.Una(in);
        Esercita(in);
    }
    return 0;
}
