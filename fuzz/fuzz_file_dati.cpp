// Corrupted copies of the data files through the place archive, as every front end
// opens it. A data file may also be missing, or replaced by something that cannot be
// read as one: a folder, a named pipe, a link that loops, a file without read
// permission.
//
// Opening may only succeed or refuse the files with the archive's own errors
// (ErroreFile, ErroreDati); after it, only the file layer's error may come, caught
// step by step as the window goes on after it. Anything else escapes and ends the
// fuzzer as a crash.
//
// When the archive opens, what it answers is compared with a reader of the files
// written here (LetturaGrezza.h): places by record number with their periods, places
// by code through the code files and by the place file, places by name, the prefix
// search; and what opening promises to refuse must indeed not be in the files.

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
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CartellaDati.h"
#include "LetturaGrezza.h"
#include "engine/Calcolo.h"
#include "engine/Controllo.h"
#include "places/Archivio.h"
#include "places/ErroreFile.h"
#include "places/NomiSimili.h"

using namespace brevando::motore;
using namespace brevando::luoghi;

namespace fs = std::filesystem;

namespace {

// Each file with its record size and the offsets, within a record, of its length
// bytes, of its 16-bit numbers and of its days: the fields that lead reads astray.
struct Formato {
    const char* nome;
    size_t dimensione;
    std::vector<size_t> lunghezze;
    std::vector<size_t> numeri;
    std::vector<size_t> giorni;
};

const std::array<Formato, 7> kFormati = {{
    {"nurvex.loc", 48, {0, 36, 39, 44}, {46}, {}},
    {"nurvex.lox", 8, {0}, {6}, {}},
    {"nurvex.vec", 156, {0, 36, 39, 75, 78, 114, 117, 153}, {}, {}},
    {"nurvex.pv", 24, {0, 3}, {}, {}},
    {"nurvex.cod", 8, {0}, {6}, {}},
    {"nurvex.cox", 6, {0}, {4}, {}},
    {"nurvex.per", 12, {}, {0, 10}, {2, 6}},
}};
constexpr size_t kFile = kFormati.size();
constexpr size_t kLuoghi = 0;
constexpr size_t kIndice = 1;
constexpr size_t kPeriodi = kFile - 1;

using Contenuto = std::vector<uint8_t>;

std::array<Contenuto, kFile> gOriginali;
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

// Whether the copy of file n holds what the original does (many corruptions change
// nothing, or another file).
bool ComeOriginale(size_t n) {
    const std::optional<grezzo::File> copia = grezzo::LeggiFile(Copia(n));
    return copia && std::ranges::equal(copia->Byte(), gOriginali[n]);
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
        switch (in.ConsumeIntegralInRange(0, 7)) {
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
            case 6:  // a day of validity, most often one the file may hold
                Giorno(in);
                break;
            default:  // the file is missing
                riscrivi_[n] = true;
                ::unlink(Copia(n).c_str());
                dimensione = 0;
                break;
        }
    }

private:
    // Another day for a place, that keeps the period file sound most of the time: the
    // archive then has dates, and they must be the ones of the right place.
    void Giorno(FuzzedDataProvider& in) {
        const Formato& formato = kFormati[kPeriodi];
        const size_t dimensione = Dimensione(kPeriodi);
        if (dimensione < formato.dimensione)
            return;
        const size_t r = in.ConsumeIntegralInRange<size_t>(0, dimensione / formato.dimensione - 1);
        const size_t campo = formato.giorni[in.ConsumeIntegralInRange<size_t>(0, 1)];
        int32_t giorno = 0;
        switch (in.ConsumeIntegralInRange(0, 3)) {
            case 0:
                giorno = in.ConsumeIntegral<int32_t>();
                break;
            case 1:
                giorno = grezzo::per::kInVigore;
                break;
            case 2:
                break;  // unknown
            default:
                giorno = in.ConsumeIntegralInRange(1000, 9999) * 10000 +
                         in.ConsumeIntegralInRange(1, 12) * 100 + in.ConsumeIntegralInRange(1, 28);
                break;
        }
        std::vector<uint8_t> byte(4);
        for (size_t i = 0; i < 4; ++i)
            byte[i] = static_cast<uint8_t>(static_cast<uint32_t>(giorno) >> (8 * i));
        Sovrascrivi(kPeriodi, r * formato.dimensione + campo, byte);
    }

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

    std::array<std::optional<size_t>, kFile> dimensioni_;
    std::array<bool, kFile> riscrivi_{};
    std::array<bool, kFile> sostituito_{};
    std::array<std::vector<std::pair<size_t, size_t>>, kFile> tratti_;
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

// A broken promise: ends the run, which libFuzzer reports with the input.
void Verifica(bool condizione, const char* cosa) {
    if (!condizione) {
        std::fprintf(stderr, "The archive disagrees with the files: %s\n", cosa);
        std::abort();
    }
}

template <typename F>
void PassoDelProgramma(F&& passo) {
    try {
        passo();
    } catch (const ErroreFile&) {
        // The file layer's error: the program reports it and goes on.
    }
}

bool Uguali(std::span<const int> a, const std::vector<int>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// Place n, as every way of asking the archive for it gives it, against the files.
void ConfrontaLuogo(Archivio& archivio, const grezzo::Dati& dati, int n) {
    const grezzo::Luogo atteso = dati.LuogoNumero(n);
    const Luogo l = std::as_const(archivio).Localita(n);
    Verifica(l.Nome == atteso.nome && l.Provincia == atteso.provincia &&
                 l.Codice == atteso.codice && l.Variazione == atteso.variazione &&
                 l.NumVariazione == atteso.numVariazione,
             "Localita(n) is not record n of nurvex.loc");
    const LuogoControllo c = archivio.LeggiLocalita(n);
    Verifica(c.Nome == atteso.nome && c.Provincia == atteso.provincia &&
                 c.Variazione == atteso.variazione && c.NumVariazione == atteso.numVariazione,
             "LeggiLocalita(n) is not record n of nurvex.loc");
    const std::span<const TPeriodo> p = std::as_const(archivio).Periodi(n);
    const std::span<const int16_t> parti = std::as_const(archivio).Parti(n);
    const auto quanti = static_cast<std::size_t>(dati.NumPeriodi(n));
    Verifica(p.size() == quanti && parti.size() == quanti,
             "periods of validity, or none, unlike nurvex.per");
    for (std::size_t i = 0; i < p.size(); ++i) {
        const grezzo::Periodo atteso = dati.PeriodoDi(n, static_cast<int>(i));
        Verifica(
            p[i].Inizio == atteso.inizio && p[i].Fine == atteso.fine && parti[i] == atteso.parte,
            "Periodi(n) are not the records of place n in nurvex.per");
    }
}

// The copy of place n that the picker keeps (fewer of them: each is four strings).
void ConfrontaRecord(const Archivio& archivio, const grezzo::Dati& dati, int n) {
    const grezzo::Luogo atteso = dati.LuogoNumero(n);
    const TLocalita r = archivio.Record(n);
    Verifica(r.Nome == atteso.nome && r.Provincia == atteso.provincia &&
                 r.Codice == atteso.codice && r.Variazione == atteso.variazione &&
                 r.NumVariazione == atteso.numVariazione,
             "Record(n) is not record n of nurvex.loc");
}

// What opening promises to have refused is not in the files, and the dates come
// whole or not at all.
void ConfrontaApertura(const Archivio& archivio, const grezzo::Dati& dati) {
    Verifica(archivio.NumLocalita() == dati.NumLuoghi(), "not as many places as nurvex.loc");
    Verifica(dati.LuoghiSani(), "opened place files that it should have refused");
    Verifica(archivio.Periodi(0).empty() && archivio.Periodi(dati.NumLuoghi() + 1).empty(),
             "dates for a place outside the file");
}

// The place code's lookups: the code files' answer, and the places that have it.
void ConfrontaCodice(Archivio& archivio, const grezzo::Dati& dati, std::string_view codice) {
    Verifica(archivio.CercaCodice(codice) == dati.CercaCodice(codice),
             "CercaCodice is not the place the code files give");
    Verifica(Uguali(std::as_const(archivio).ConCodice(codice), dati.ConCodice(codice)),
             "ConCodice is not the places of nurvex.loc with the code");
}

void ConfrontaNome(const Archivio& archivio, const grezzo::Dati& dati, std::string_view nome) {
    Verifica(Uguali(archivio.ConNome(nome), dati.ConNome(nome)),
             "ConNome is not the places of nurvex.loc with the name");
}

// The prefix search accepts a beginning of the text and shows a place whose name
// begins with it. Over the place files as built (sorted by name, the index made from
// them) that is the longest beginning any name has, and the first such place.
void ConfrontaRicerca(Archivio& archivio, const grezzo::Dati& dati, std::string_view testo,
                      bool comeCostruiti) {
    const RisultatoRicerca r = archivio.CercaLocalita(testo);
    // Beyond the longest exact beginning, the search may accept a longer text that a
    // name agrees with but for accents, apostrophes and blanks (CANTU' for CANT\xD9).
    const auto simile = [&](int n) {
        return CominciaSimile(dati.LuogoNumero(n).nome, FormaPiana(r.Accettato),
                              Confronto::SenzaAccenti);
    };
    if (comeCostruiti) {
        const auto [accettato, inizio] = dati.RicercaAttesa(testo);
        Verifica((r.Accettato == accettato && r.Inizio == inizio) ||
                     (r.Accettato.size() > accettato.size() && simile(r.Inizio)),
                 "the search is not the first place of the longest beginning of the text");
    }
    Verifica(grezzo::Inizia(testo, r.Accettato), "the search accepted what was not typed");
    if (r.Accettato.empty())
        return;
    Verifica(r.Inizio >= 1 && r.Inizio <= dati.NumLuoghi(), "the search shows no place");
    Verifica(grezzo::Inizia(dati.LuogoNumero(r.Inizio).nome, r.Accettato) || simile(r.Inizio),
             "the search shows a place that does not begin with the text accepted");
}

// The places looked up are drawn from a generator seeded by the whole input: drawn
// from the input's bytes, a short input (most are) would ask for place 1 every time.
using Caso = std::minstd_rand;

int UnLuogo(Caso& caso, const grezzo::Dati& dati) {
    return std::uniform_int_distribution<int>(1, dati.NumLuoghi())(caso);
}

// Whether place n was in force on a few days, the bounds of its periods among them.
void ConfrontaVigore(const Archivio& archivio, const grezzo::Dati& dati, int n, Caso& caso) {
    const std::vector<grezzo::Periodo> periodi = dati.PeriodiDi(n);
    std::vector<int32_t> giorni = {18000101, 19600601, 20991231};
    for (const grezzo::Periodo& p : periodi) {
        for (const int32_t g : {p.inizio, p.fine}) giorni.insert(giorni.end(), {g - 1, g, g + 1});
    }
    giorni.push_back(std::uniform_int_distribution<int32_t>(18000101, 20991231)(caso));
    for (const int32_t g : giorni) {
        const grezzo::Vigore atteso = grezzo::VigoreDel(periodi, g);
        const StatoVigore v = archivio.Vigore(n, g);
        Verifica((atteso == grezzo::Vigore::In) == (v == StatoVigore::InVigore) &&
                     (atteso == grezzo::Vigore::Ignoto) == (v == StatoVigore::Ignoto),
                 "Vigore(n, day) is not what the periods of place n say");
    }
}

void ConfrontaCodici(Archivio& archivio, const grezzo::Dati& dati, FuzzedDataProvider& in,
                     Caso& caso) {
    Verifica(dati.CodiciSani(), "opened code files that it should have refused");
    for (int i = 0; i < 4; ++i)
        ConfrontaCodice(archivio, dati, dati.LuogoNumero(UnLuogo(caso, dati)).codice);
    ConfrontaCodice(archivio, dati, in.ConsumeBytesAsString(4));
    // The whole check: a well-formed code for some place of the file, which may lead to
    // its change record, and a code of random text.
    VistaMuta vista;
    const std::string luogo(dati.LuogoNumero(UnLuogo(caso, dati)).codice);
    const std::string valido = CalcolaCodice("ROSSI", "MARIO", luogo, "70", "01", "01", 0);
    PassoDelProgramma([&] { ControllaCodice(valido, vista, archivio, DataOggi{2026, 6, 15}); });
    const std::string codice = in.ConsumeRandomLengthString(20);
    PassoDelProgramma([&] { ControllaCodice(codice, vista, archivio, DataOggi{2026, 6, 15}); });
}

void ConfrontaAperto(Archivio& archivio, const grezzo::Dati& dati, bool codiciAperti,
                     bool luoghiComeCostruiti, FuzzedDataProvider& in, Caso& caso) {
    ConfrontaApertura(archivio, dati);
    if (dati.NumLuoghi() == 0)
        return;
    // Every place: a fault may touch only some records (a corrupted one, the last one,
    // those past some number).
    for (int n = 1; n <= dati.NumLuoghi(); ++n) ConfrontaLuogo(archivio, dati, n);
    for (int i = 0; i < 8; ++i) ConfrontaRecord(archivio, dati, UnLuogo(caso, dati));
    for (int i = 0; i < 4; ++i) ConfrontaVigore(archivio, dati, UnLuogo(caso, dati), caso);
    for (int i = 0; i < 4; ++i) {
        const grezzo::Luogo l = dati.LuogoNumero(UnLuogo(caso, dati));
        ConfrontaNome(archivio, dati, l.nome);
        const auto lunghezza = std::uniform_int_distribution<size_t>(1, l.nome.size() + 1)(caso);
        ConfrontaRicerca(archivio, dati, l.nome.substr(0, lunghezza), luoghiComeCostruiti);
    }
    const std::string testo = in.ConsumeRandomLengthString(40);
    ConfrontaNome(archivio, dati, testo);
    ConfrontaRicerca(archivio, dati, testo, luoghiComeCostruiti);

    if (!codiciAperti) {
        // The window opens the code files at the first check: a damaged one is refused
        // then, and at every later attempt.
        try {
            if (archivio.ApriCodici())
                return;  // a missing file: its message
        } catch (const ErroreFile&) {
            Verifica(!dati.CodiciSani(), "sound code files refused");
            bool rifiutati = false;
            try {
                archivio.ApriCodici();
            } catch (const ErroreFile&) {
                rifiutati = true;
            }
            Verifica(rifiutati, "code files refused once are taken at the second attempt");
            return;
        }
    }
    ConfrontaCodici(archivio, dati, in, caso);
}

void Esercita(FuzzedDataProvider& in, Caso& caso, bool luoghiComeCostruiti) {
    const bool codici = in.ConsumeBool();
    Archivio archivio(gCartella, Archivio::Righe::UnaRiga);
    bool aperto = false;
    try {
        archivio.Apri(codici);
        aperto = true;
    } catch (const ErroreFile&) {
    } catch (const ErroreDati&) {
    }
    const grezzo::Dati dati(gCartella);
    if (aperto) {
        ConfrontaAperto(archivio, dati, codici, luoghiComeCostruiti, in, caso);
        return;
    }
    Verifica(!dati.Apribili(codici), "sound files refused");
    // Refused whole: no place is kept. The window goes on with its search box, and the
    // code check reports the file error.
    Verifica(archivio.NumLocalita() == 0, "places kept from files refused");
    for (const char* t : {"A", "ROMA", "ROMANO", "SAN GIOVANNI"})
        PassoDelProgramma([&] { archivio.CercaLocalita(t); });
    VistaMuta vista;
    PassoDelProgramma([&] { ControllaCodice("RSSMRA70A01H501S", vista, archivio); });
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
        Caso caso(static_cast<Caso::result_type>(std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(dati), dimensione))));
        Esercita(in, caso, ComeOriginale(kLuoghi) && ComeOriginale(kIndice));
    }
    return 0;
}
