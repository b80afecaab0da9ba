#include "places/ArchivioCodici.h"
#include "places/FileDati.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "places/ErroreFile.h"
#include "places/FileRecord.h"
#include "places/Record.h"

namespace brevando::luoghi {

struct ArchivioCodici::Stato {
    std::unique_ptr<FileRecord> cod;
    // IndiceCodici: the keys and positions of nurvex.cox in file order, plus the
    // first byte of each key so that the walk skips quickly to possible matches.
    // Keys of three characters at most are held as the file holds them, not as a
    // string apiece (eight times the memory).
    struct Chiave {
        uint8_t lunghezza;
        std::array<char, 3> testo;
        std::string_view Testo() const { return {testo.data(), lunghezza}; }
    };
    std::vector<Chiave> chiavi;
    std::vector<int> posizioni;
    std::string primiCaratteri;
};

namespace {

// Texts in Windows-1252: 0xE8 is the e with grave accent.
const char* const kMancaCod =
    "Il file nurvex.cod \xE8 mancante!\rNon \xE8 possibile eseguire il Controllo del Codice "
    "Fiscale.";
const char* const kMancaCox =
    "Il file nurvex.cox \xE8 mancante o corrotto!\rNon \xE8 possibile eseguire il Controllo del "
    "Codice Fiscale.";

// Records read at once: the whole of the code files as built (a code file of more
// records than a 16-bit position can name is read in pieces of this size).
constexpr int kTuttoIlFile = 32768;

bool Esiste(const std::filesystem::path& percorso) {
    std::error_code errore;
    return std::filesystem::exists(percorso, errore);
}

}  // namespace

ArchivioCodici::ArchivioCodici() : stato_(std::make_unique<Stato>()) {}

ArchivioCodici::~ArchivioCodici() {
    ChiudiCodici();
}

std::variant<std::unique_ptr<ArchivioCodici>, std::string> ArchivioCodici::ApriCodici(
    const std::filesystem::path& cartella) {
    if (!Esiste(cartella / file_dati::Codici))
        return std::string(kMancaCod);
    if (!Esiste(cartella / file_dati::IndiceCodici))
        return std::string(kMancaCox);

    // Owned from here on: an error while loading closes what was opened.
    std::unique_ptr<ArchivioCodici> archivio(new ArchivioCodici());
    Stato& s = *archivio->stato_;
    // Both files are small (a few ten kilobytes). nurvex.cod is read whole at its
    // first lookup, so that a lookup costs no further reads of the disk; nurvex.cox
    // is walked once, here, and only its keys and positions stay.
    s.cod = std::make_unique<FileRecord>(cartella / file_dati::Codici, TCodiceLocalita::Dimensione,
                                         kTuttoIlFile);
    FileRecord cox(cartella / file_dati::IndiceCodici, TIndiceCodice::Dimensione);
    const auto numero = static_cast<std::size_t>(cox.NumRecord());
    s.chiavi.reserve(numero);
    s.posizioni.reserve(numero);
    s.primiCaratteri.reserve(numero);
    cox.Scorri<TIndiceCodice::Dimensione>([&s](int, auto b) {
        const TIndiceCodice i = DecodificaIndiceCodice(b);
        s.primiCaratteri += i.Chiave.empty() ? '\0' : i.Chiave.front();
        Stato::Chiave& chiave = s.chiavi.emplace_back();
        chiave.lunghezza = static_cast<uint8_t>(i.Chiave.size());
        std::copy(i.Chiave.begin(), i.Chiave.end(), chiave.testo.begin());
        s.posizioni.push_back(i.Posizione);
    });
    // The index is read to the end of the file: a last record cut short cannot be
    // read whole.
    if (cox.Troncato()) {
        throw ErroreFile(cox.Nome(), "impossibile leggere per intero il record numero " +
                                         std::to_string(cox.NumRecord() + 1));
    }
    return archivio;
}

std::optional<int> ArchivioCodici::CercaCodice(std::string_view codice) {
    Stato& s = *stato_;
    if (!s.cod)
        throw ErroreFile(file_dati::Codici, "file non aperto");
    if (codice.empty())
        return std::nullopt;

    // The first non-empty key that the code begins with.
    const std::size_t totale = s.primiCaratteri.size();
    std::size_t i = 0;
    bool trovata = false;
    while (i < totale) {
        const void* q = std::memchr(s.primiCaratteri.data() + i, codice.front(), totale - i);
        if (q == nullptr)
            break;
        i = static_cast<std::size_t>(static_cast<const char*>(q) - s.primiCaratteri.data());
        const std::string_view chiave = s.chiavi[i].Testo();
        if (!chiave.empty() && chiave.size() <= codice.size() &&
            std::memcmp(chiave.data(), codice.data(), chiave.size()) == 0) {
            trovata = true;
            break;
        }
        ++i;
    }
    if (!trovata)
        return std::nullopt;

    const int p = s.posizioni[i];
    const bool haQ = i + 1 < totale;
    const int q = haQ ? s.posizioni[i + 1] : 0;
    // From record P until the end of the file, or until record Q + 1 has been
    // read. An index whose next entry lies before P (Q + 1 < P) never reaches
    // record Q + 1: the end of the file bounds that scan. A P outside the file
    // cannot be read and raises ErroreFile.
    for (int n = p;; ++n) {
        const auto b = s.cod->Leggi<TCodiceLocalita::Dimensione>(n);
        // Equal: the same length and the same characters (a length byte above 4
        // reads as 4).
        const std::size_t lunghezza = std::min<std::size_t>(std::to_integer<uint8_t>(b[0]), 4);
        if (lunghezza == codice.size() &&
            std::memcmp(b.data() + 1, codice.data(), lunghezza) == 0) {
            return DecodificaCodiceLocalita(b).Posizione;
        }
        if (n >= s.cod->NumRecord())
            return std::nullopt;
        if (haQ && n == q + 1)
            return std::nullopt;
    }
}

void ArchivioCodici::VerificaCodici(int numLocalita, const OgniCodice& ogniCodice) {
    Stato& s = *stato_;
    if (!s.cod)
        throw ErroreFile(file_dati::Codici, "file non aperto");
    FileRecord& cod = *s.cod;
    const auto corrotto = [&](const std::string& nome, int n, const std::string& cosa) {
        return ErroreFile(nome, "record numero " + std::to_string(n) + " corrotto: " + cosa);
    };
    if (cod.Troncato())
        throw corrotto(cod.Nome(), cod.NumRecord() + 1, "record incompleto in coda al file");
    for (std::size_t i = 0; i < s.posizioni.size(); ++i) {
        if (s.posizioni[i] < 1 || s.posizioni[i] > cod.NumRecord()) {
            throw corrotto(
                file_dati::IndiceCodici, static_cast<int>(i + 1),
                "posizione " + std::to_string(s.posizioni[i]) + " fuori da " + cod.Nome());
        }
    }
    // The file is walked in pieces through memory at hand, not through the lookups'
    // copy of it: a run that looks nothing up never needs that copy.
    cod.Scorri<TCodiceLocalita::Dimensione>([&](int n, auto b) {
        const VistaCodiceLocalita r = VediCodiceLocalita(b);
        if (!TestoLeggibile(r.Codice))
            throw corrotto(cod.Nome(), n, "caratteri di controllo nel codice");
        if (r.Posizione < 1 || r.Posizione > numLocalita) {
            throw corrotto(cod.Nome(), n,
                           "posizione " + std::to_string(r.Posizione) + " fuori da nurvex.loc");
        }
        if (ogniCodice)
            ogniCodice(r.Codice);
    });
}

std::vector<int> ArchivioCodici::PosizioniCodice(std::string_view codice) {
    std::vector<int> posizioni;
    const std::optional<int> primo = CercaCodice(codice);
    if (!primo)
        return posizioni;
    posizioni.push_back(*primo);
    // nurvex.cod is sorted by code: the places of one code lie together, from the
    // record just read on.
    FileRecord& cod = *stato_->cod;
    for (int n = cod.Posizione() + 1; n <= cod.NumRecord(); ++n) {
        const TCodiceLocalita r =
            DecodificaCodiceLocalita(cod.Leggi<TCodiceLocalita::Dimensione>(n));
        if (r.Codice != codice)
            break;
        posizioni.push_back(r.Posizione);
    }
    return posizioni;
}

void ArchivioCodici::ChiudiCodici() {
    if (!stato_)
        return;
    stato_->chiavi.clear();
    stato_->posizioni.clear();
    stato_->primiCaratteri.clear();
    stato_->cod.reset();
}

bool ArchivioCodici::Aperto() const {
    return stato_ && stato_->cod != nullptr;
}

}  // namespace brevando::luoghi
