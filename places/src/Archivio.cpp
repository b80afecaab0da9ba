#include "places/Archivio.h"
#include "places/FileDati.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <new>
#include <variant>

#include <sys/mman.h>
#include <unistd.h>

#include "engine/Predicati.h"
#include "places/ErroreFile.h"
#include "places/FileRecord.h"
#include "places/NotaVariazione.h"
#include "places/Record.h"
#include "places/Righe.h"
#include "places/Sigillo.h"
#include "places/Vigore.h"
#include "places/Windows1252.h"

namespace brevando::luoghi {

using namespace brevando::motore;

namespace {

// The files without which no place can be chosen, in the order they are looked for.
constexpr const char* kRichiesti[] = {file_dati::Localita, file_dati::Variazioni,
                                      file_dati::IndiceLocalita};

constexpr std::size_t kCodiciTabella = 26 * 1000;

// Place in the table of a code made of a capital and three digits.
std::optional<std::size_t> PostoInTabella(std::string_view c) {
    if (c.size() != 4 || c[0] < 'A' || c[0] > 'Z' || !Cifra(c[1]) || !Cifra(c[2]) || !Cifra(c[3]))
        return std::nullopt;
    return static_cast<std::size_t>(c[0] - 'A') * 1000 +
           static_cast<std::size_t>((c[1] - '0') * 100 + (c[2] - '0') * 10 + (c[3] - '0'));
}

// A four-byte code as one number; shorter codes are padded with zero bytes, which
// no code file holds within a code.
std::optional<uint32_t> Chiave4(std::string_view codice) {
    if (codice.size() != 4)
        return std::nullopt;
    uint32_t k = 0;
    std::memcpy(&k, codice.data(), 4);
    return k;
}

// Names are short: eight bytes at a time, each mixed in with one multiplication. The
// last group overlaps the one before, and a name under eight bytes is read in two
// overlapping pieces (gruppi::LeggiCorto): over names of every length in random order,
// a branch on each length bit would often be guessed wrong.
uint64_t Hash(std::string_view s) {
    using namespace gruppi;
    const auto mescola = [](uint64_t h, uint64_t w) {
        h = (h ^ w) * 0xff51afd7ed558ccdULL;
        return h ^ (h >> 32);
    };
    const char* const c = s.data();
    const std::size_t n = s.size();
    const uint64_t h = n * 0x9E3779B97F4A7C15ULL;
    if (n < 8)
        return mescola(h, LeggiCorto(c, n));
    uint64_t g = h;
    for (std::size_t i = 0; i + 8 < n; i += 8) g = mescola(g, Carica(c + i));
    return mescola(g, Carica(c + n - 8));
}

// The bits of a name's hash above those that pick its slot (fewer than 2^32 slots).
uint32_t Impronta(uint64_t hash) {
    return static_cast<uint32_t>(hash >> 32);
}

// Asks the kernel to map the whole pages of fresh memory about to be written in one
// call, in place of one fault a page: over the place lines that halves the time their
// memory costs. Only a hint: where it is not known, the pages come as they are touched.
void MappaSubito(void* memoria, std::size_t byte) {
#ifdef MADV_POPULATE_WRITE
    const auto pagina = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto inizio = (reinterpret_cast<std::uintptr_t>(memoria) + pagina - 1) & ~(pagina - 1);
    const auto fine = (reinterpret_cast<std::uintptr_t>(memoria) + byte) & ~(pagina - 1);
    if (fine > inizio)
        ::madvise(reinterpret_cast<void*>(inizio), fine - inizio, MADV_POPULATE_WRITE);
#else
    (void)memoria;
    (void)byte;
#endif
}

// The message for the first required file missing from this very folder.
std::optional<std::string> MancanteIn(const std::filesystem::path& cartella) {
    for (const char* nome : kRichiesti) {
        std::error_code errore;
        if (!std::filesystem::is_regular_file(cartella / nome, errore)) {
            // Windows-1252: \xE8 is "Ã¨".
            return std::string("Il file ") + nome +
                   " \xE8 mancante o corrotto!\rApplicazione non eseguibile.";
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FileLuoghiMancante(const std::filesystem::path& cartella) {
    std::filesystem::path inUso = cartella;
    try {
        inUso = InsiemeInUso(cartella).Cartella;
    } catch (const ErroreFile&) {
        // A seal that cannot be read is told when the set is opened.
    }
    return MancanteIn(inUso);
}

Archivio::Archivio(const std::filesystem::path& cartella, Righe righe)
    : cartellaProgramma_(cartella),
      insieme_{cartella, {}, false},
      luoghi_(cartella),
      righe_(righe) {}

Archivio::Archivio(const std::filesystem::path& cartella, bool codici, Righe righe)
    : Archivio(cartella, righe) {
    Apri(codici);
}

void Archivio::Apri(bool codici) {
    try {
        Carica(codici);
    } catch (...) {
        // A set that could not be opened whole is not used in part.
        numLocalita_ = 0;
        conPeriodi_ = false;
        piuPeriodi_.clear();
        seguiti_.clear();
        schede_.clear();
        codici_.reset();
        verificati_.clear();
        throw;
    }
}

void Archivio::Carica(bool codici) {
    verificati_.clear();
    variazioniVerificate_ = false;
    avvisoSenzaSigillo_.clear();
    insieme_ = InsiemeInUso(cartellaProgramma_);
    const std::filesystem::path& cartella = insieme_.Cartella;
    luoghi_.CambiaCartella(cartella);
    if (auto mancante = MancanteIn(cartella))
        throw ErroreDati(*mancante);
    // Every file is checked whole before any of it is used: the place file on the bytes
    // read of it (CaricaLocalita), the code files when they are opened, the change
    // file, read a record at a time, at the first note; the others now. A set is used
    // as one, or not at all. What is read afterwards is confirmed to be what was
    // checked.
    if (insieme_.Sigillato) {
        constexpr const char* kLettiDopo[] = {file_dati::Localita, file_dati::Variazioni,
                                              file_dati::Codici, file_dati::IndiceCodici};
        verificati_ = VerificaSigillo(cartella, *insieme_.Sigillato, kLettiDopo);
    } else {
        const std::string utf8 = cartella.string();
        avvisoSenzaSigillo_ = "Avviso: i file dei dati in " +
                              Windows1252DaUtf8(utf8, true).value_or(utf8) +
                              " non hanno il sigillo nurvex.sig e sono letti senza verifica; "
                              "brevando-dati li ricostruisce con il sigillo.";
    }
    // nurvex.loc is read once, whole, into the lines, and the place archive checks its
    // index against the names held there. Should the reading fail, the archive opens
    // the files on its own and tells first what it finds wrong, as it would have
    // before the places were read.
    std::exception_ptr letturaFallita;
    FileLetto letto;
    try {
        letto = CaricaLocalita(cartella);
    } catch (const ErroreFile&) {
        letturaFallita = std::current_exception();
    }
    if (letturaFallita) {
        luoghi_.ApriLocalita();
        std::rethrow_exception(letturaFallita);
    }
    if (insieme_.Sigillato)
        VerificaLetto(cartella, *insieme_.Sigillato, file_dati::Localita, letto.Byte,
                      letto.Impronta);
    luoghi_.ApriLocalita([this](int n) {
        // The archive counts the records of its own opening of the file: should the
        // file have grown in between, the places past those read here have no name.
        return n <= numLocalita_ ? Localita(n).Nome : std::string_view{};
    });
    // A sealed set is, byte for byte, what the builder wrote after reading every text
    // back: only a set without a seal is scanned for texts no name can hold.
    if (!insieme_.Sigillato)
        VerificaLocalita(file_dati::Localita);
    // The periods describe the places the place archive counted: should the file have
    // grown in between, they belong to other places than those read here.
    conPeriodi_ = luoghi_.ConPeriodi() && luoghi_.NumLocalita() == numLocalita_;
    seguiti_.clear();
    for (AvvisoTenuto& a : avvisi_) a.numero = 0;
    piuPeriodi_.assign(conPeriodi_ ? (static_cast<std::size_t>(numLocalita_) + 63) / 64 : 0, 0);
    for (int n = 1; conPeriodi_ && n <= numLocalita_; ++n) {
        const std::span<const TPeriodo> periodi = luoghi_.Periodi(n);
        Scheda(n).periodo = periodi.front();
        const auto i = static_cast<std::size_t>(n - 1);
        if (periodi.size() > 1)
            piuPeriodi_[i / 64] |= uint64_t{1} << (i % 64);
    }
    ConfermaVerificati(cartella, verificati_);
    if (codici)
        CaricaCodici();
}

bool Archivio::DatiCambiati() const {
    try {
        const InsiemeDati ora = InsiemeInUso(cartellaProgramma_);
        const auto id = [](const InsiemeDati& i) { return i.Sigillato ? i.Sigillato->Id : ""; };
        return ora.Cartella != insieme_.Cartella || id(ora) != id(insieme_);
    } catch (const ErroreFile&) {
        return true;
    }
}

void Archivio::Riapri() {
    const bool codici = codici_ != nullptr;
    // The new set is opened apart first: one that cannot be opened leaves this one.
    {
        Archivio prova(cartellaProgramma_, righe_);
        prova.Apri(codici);
    }
    // Then opened again into a fresh archive in this very place. Every table, cache and
    // view of an archive belongs to the set it opened, and members are added over time:
    // building the archive anew is the one way that leaves nothing of the old set,
    // while whoever holds a reference to it keeps holding the archive.
    const std::filesystem::path cartella = cartellaProgramma_;
    const Righe righe = righe_;
    this->~Archivio();
    new (this) Archivio(cartella, righe);
    Apri(codici);
}

std::string Archivio::AvvisoDatiAggiornati() const {
    std::string testo = "Dati dei luoghi aggiornati: " + std::to_string(numLocalita_) + " luoghi";
    if (insieme_.Sigillato && insieme_.Sigillato->DataFonti > 0)
        testo += ", fonti al " + TestoGiorno(insieme_.Sigillato->DataFonti);
    if (insieme_.Sigillato)
        testo += " (sigillo " + insieme_.Sigillato->Id + ")";
    return testo + ".";
}

std::optional<std::string> Archivio::ApriCodici() {
    if (codici_)
        return std::nullopt;
    try {
        CaricaCodici();
    } catch (const ErroreDati& e) {
        return e.what();
    }
    return std::nullopt;
}

TLocalita Archivio::Record(int n) const {
    if (n < 1 || n > numLocalita_)
        throw ErroreFile(file_dati::Localita,
                         "record numero " + std::to_string(n) + " fuori dal file");
    const Luogo l = Localita(n);
    return {std::string(l.Nome), std::string(l.Provincia), std::string(l.Codice),
            std::string(l.Variazione), l.NumVariazione};
}

std::string Archivio::Impagina(std::string testo) const {
    return righe_ == Righe::UnaRiga ? SuUnaRiga(testo) : testo;
}

Archivio::FileLetto Archivio::CaricaLocalita(const std::filesystem::path& cartella) {
    FileRecord loc(cartella / file_dati::Localita, TLocalita::Dimensione);
    numLocalita_ = loc.NumRecord();
    const std::size_t numero = static_cast<std::size_t>(numLocalita_);
    schede_.reserve(numero);
    MappaSubito(schede_.data(), numero * sizeof(SchedaLuogo));
    schede_.resize(numero);
    // Fresh memory is costly to touch, a page at a time: the file is read straight
    // into the end of the lines' own memory, and each record is then moved forward
    // to its line. Line i ends before record i + 1 starts, so nothing is overwritten
    // before it has been moved.
    auto* const memoria = reinterpret_cast<std::byte*>(schede_.data());
    const std::size_t file = numero * TLocalita::Dimensione;
    const std::size_t inizioFile = numero * sizeof(SchedaLuogo) - file;
    loc.LeggiTuttiIn({memoria + inizioFile, file});
    // A seal is checked on the very bytes read, before they are moved.
    const FileLetto letto{loc.Byte(),
                          insieme_.Sigillato ? Impronta64({memoria + inizioFile, file}) : 0};
    for (std::size_t i = 0; i < numero; ++i) {
        std::array<char, TLocalita::Dimensione> r;
        std::memcpy(r.data(), memoria + inizioFile + i * TLocalita::Dimensione, r.size());
        for (const CampoRecord c : TracciatoLocalita::Testi)
            r[c.Posto] = static_cast<char>(
                std::min<std::size_t>(static_cast<uint8_t>(r[c.Posto]), c.Capacita));
        schede_[i] = SchedaLuogo{r, {}, 0, 0};
    }
    return letto;
}

// The places are read whole and used as views from then on: a text that no name
// can hold is refused once here, as the place archive refuses it record by record.
void Archivio::VerificaLocalita(const std::string& file) const {
    for (int n = 1; n <= numLocalita_; ++n) {
        if (!LocalitaLeggibile(std::as_bytes(std::span(Scheda(n).record)))) {
            throw ErroreFile(file, "record numero " + std::to_string(n) +
                                       " corrotto: caratteri di controllo in un testo");
        }
    }
}

Archivio::~Archivio() = default;

// Each name is a group: a slot per name, found as a lookup finds it, then the places
// of each name laid out together.
void Archivio::IndicizzaNomi() const {
    const auto numero = static_cast<std::size_t>(numLocalita_);
    std::size_t slot = 16;
    while (slot < 2 * numero) slot *= 2;
    slotNomi_.assign(slot, {});
    mascheraNomi_ = slot - 1;
    std::vector<int> gruppoDi(numero);
    std::vector<int> gruppoDelPrimo(numero);
    int gruppi = 0;
    for (int n = 1; n <= numLocalita_; ++n) {
        const std::string_view nome = Localita(n).Nome;
        const uint64_t h = Hash(nome);
        SlotNome& s = slotNomi_[SlotDi(nome, h)];
        if (s.primo == 0) {
            s = {n, Impronta(h)};
            gruppoDelPrimo[static_cast<std::size_t>(n - 1)] = gruppi++;
        }
        gruppoDi[static_cast<std::size_t>(n - 1)] =
            gruppoDelPrimo[static_cast<std::size_t>(s.primo - 1)];
    }
    perNome_ = Raggruppa(gruppoDi, static_cast<std::size_t>(gruppi));
    const std::vector<int> successivo = Successivi(perNome_, numero);
    for (std::size_t i = 0; i < numero; ++i) schede_[i].successivo = successivo[i];
    SegnaListe(perNome_, gruppoDi, &ListeLuogo::nomi, &ListeLuogo::numNomi);
}

// The slot of nome (h: its hash): the one that holds it, else the free one where it
// would go. The place of a slot is read only when its mark matches: names seldom
// share one.
std::size_t Archivio::SlotDi(std::string_view nome, uint64_t h) const {
    const uint32_t impronta = Impronta(h);
    for (std::size_t i = h & mascheraNomi_;; i = (i + 1) & mascheraNomi_) {
        const SlotNome& s = slotNomi_[i];
        if (s.primo == 0 ||
            (s.impronta == impronta && gruppi::StessoTesto(Localita(s.primo).Nome, nome)))
            return i;
    }
}

// A group per code: those of a capital and three digits by their place in the table,
// the others (none in the real files) numbered after them.
void Archivio::IndicizzaCodici() const {
    const auto numero = static_cast<std::size_t>(numLocalita_);
    std::vector<int> gruppoDi(numero);
    std::size_t gruppi = kCodiciTabella;
    for (int n = 1; n <= numLocalita_; ++n) {
        const std::string_view codice = Localita(n).Codice;
        std::size_t gruppo = 0;
        if (const auto posto = PostoInTabella(codice)) {
            gruppo = *posto;
        } else {
            const auto [it, nuovo] = altriCodici_.try_emplace(codice, gruppi);
            gruppo = it->second;
            gruppi += nuovo ? 1 : 0;
        }
        gruppoDi[static_cast<std::size_t>(n - 1)] = static_cast<int>(gruppo);
    }
    perCodice_ = Raggruppa(gruppoDi, gruppi);
    successivoCodice_ = Successivi(perCodice_, numero);
    SegnaListe(perCodice_, gruppoDi, &ListeLuogo::codici, &ListeLuogo::numCodici);
}

void Archivio::SegnaListe(const Gruppi& gruppi, const std::vector<int>& gruppoDi,
                          int32_t ListeLuogo::*primo, int32_t ListeLuogo::*quanti) const {
    liste_.resize(gruppoDi.size());
    for (std::size_t i = 0; i < gruppoDi.size(); ++i) {
        const auto g = static_cast<std::size_t>(gruppoDi[i]);
        ListeLuogo& l = liste_[i];
        l.*quanti = gruppi.inizio[g + 1] - gruppi.inizio[g];
        l.*primo = l.*quanti == 1 ? static_cast<int32_t>(i + 1) : gruppi.inizio[g];
    }
}

// A counting sort of the places by group: stable, so each group keeps file order.
Archivio::Gruppi Archivio::Raggruppa(const std::vector<int>& gruppoDi, std::size_t numGruppi) {
    Gruppi g;
    g.inizio.assign(numGruppi + 1, 0);
    for (const int gruppo : gruppoDi) ++g.inizio[static_cast<std::size_t>(gruppo) + 1];
    for (std::size_t i = 1; i <= numGruppi; ++i) g.inizio[i] += g.inizio[i - 1];
    g.numeri.resize(gruppoDi.size());
    std::vector<int> libero(g.inizio.begin(), g.inizio.end() - 1);
    for (std::size_t i = 0; i < gruppoDi.size(); ++i) {
        int& posto = libero[static_cast<std::size_t>(gruppoDi[i])];
        g.numeri[static_cast<std::size_t>(posto++)] = static_cast<int>(i + 1);
    }
    return g;
}

std::vector<int> Archivio::Successivi(const Gruppi& gruppi, std::size_t numLocalita) {
    std::vector<int> successivo(numLocalita, 0);
    for (std::size_t g = 0; g + 1 < gruppi.inizio.size(); ++g) {
        const std::span<const int> d = gruppi.Di(g);
        for (std::size_t i = 1; i < d.size(); ++i)
            successivo[static_cast<std::size_t>(d[i - 1] - 1)] = d[i];
    }
    return successivo;
}

void Archivio::CaricaCodici() {
    // Opened later than the others, perhaps long after: checked against the seal of the
    // set open first, then, once open, confirmed to be the files checked, as the others.
    std::vector<FileVerificato> verificati = verificati_;
    // A missing code file is told by its own message, below.
    std::error_code errore;
    const bool presenti =
        std::filesystem::exists(luoghi_.Cartella() / file_dati::Codici, errore) &&
        std::filesystem::exists(luoghi_.Cartella() / file_dati::IndiceCodici, errore);
    if (insieme_.Sigillato && presenti) {
        std::vector<const char*> altri;
        for (const char* nome : file_dati::Dati) {
            if (std::find(std::begin(file_dati::DatiCodici), std::end(file_dati::DatiCodici),
                          std::string_view(nome)) == std::end(file_dati::DatiCodici))
                altri.push_back(nome);
        }
        const auto codici = VerificaSigillo(luoghi_.Cartella(), *insieme_.Sigillato, altri);
        verificati.insert(verificati.end(), codici.begin(), codici.end());
    }
    auto aperto = ArchivioCodici::ApriCodici(luoghi_.Cartella());
    if (auto* messaggio = std::get_if<std::string>(&aperto))
        throw ErroreDati(*messaggio);
    auto codici = std::move(std::get<std::unique_ptr<ArchivioCodici>>(aperto));
    ConfermaVerificati(luoghi_.Cartella(), verificati);
    // The answers below are taken from the code file as a whole, with no lookup to
    // stumble on a corrupted record: an empty, cut or garbled file must be a file
    // error, not a list of codes that do not exist.
    risposteTabella_.assign(kCodiciTabella, kNessuno);
    altriPresenti_.clear();
    altreRisposte_.clear();
    codici->VerificaCodici(NumLocalita(), [this](std::string_view codice) {
        if (const auto posto = PostoInTabella(codice)) {
            risposteTabella_[*posto] = kNonCercato;
        } else if (const auto k = Chiave4(codice)) {
            altriPresenti_.insert(*k);
        }
    });
    // Kept only once checked: the window opens the code files at every check until
    // they are open, and a damaged file must be refused every time, not taken at the
    // second attempt.
    codici_ = std::move(codici);
    verificati_ = std::move(verificati);
}

uint64_t Archivio::AnticipaNome(std::string_view nome) const {
    if (slotNomi_.empty())
        IndicizzaNomi();
    const uint64_t h = Hash(nome);
    __builtin_prefetch(&slotNomi_[h & mascheraNomi_]);
    return h;
}

void Archivio::AnticipaPrimo(uint64_t hash) const {
    const SlotNome& s = slotNomi_[hash & mascheraNomi_];
    if (s.primo != 0 && s.impronta == Impronta(hash))
        __builtin_prefetch(&Scheda(s.primo));
}

void Archivio::AnticipaLuogo(int n) const {
    const auto i = static_cast<std::size_t>(n - 1);
    if (i < liste_.size())
        __builtin_prefetch(&liste_[i]);
    if (const int32_t nota = Scheda(n).nota; nota != 0)
        __builtin_prefetch(note_.Dove(nota));
}

void Archivio::AnticipaVigore(int n, int32_t giorno) const {
    const auto i = static_cast<std::size_t>(n - 1);
    if (!conPeriodi_ || giorno <= 0 ||
        VigoreIl(Scheda(n).periodo, giorno) != StatoVigore::NonInVigore || i >= liste_.size())
        return;
    const ListeLuogo& l = liste_[i];
    for (const int m : Lista(l.nomi, l.numNomi, perNome_)) __builtin_prefetch(&Scheda(m));
    for (const int m : Lista(l.codici, l.numCodici, perCodice_)) __builtin_prefetch(&Scheda(m));
}

int Archivio::PrimoConNome(std::string_view nome) const {
    return PrimoConNome(nome, Hash(nome));
}

int Archivio::PrimoConNome(std::string_view nome, uint64_t hash) const {
    if (slotNomi_.empty())
        IndicizzaNomi();
    return slotNomi_[SlotDi(nome, hash)].primo;
}

int Archivio::PrimoConCodice(std::string_view codice) const {
    if (!PostoInTabella(codice))
        return 0;
    const std::span<const int> numeri = ConCodice(codice);
    return numeri.empty() ? 0 : numeri.front();
}

std::span<const int> Archivio::ConNome(std::string_view nome) const {
    const int primo = PrimoConNome(nome);
    return primo == 0 ? std::span<const int>{} : OmonimiDi(primo);
}

std::span<const int> Archivio::ConCodice(std::string_view codice) const {
    if (perCodice_.inizio.empty())
        IndicizzaCodici();
    if (const auto posto = PostoInTabella(codice))
        return perCodice_.Di(*posto);
    const auto it = altriCodici_.find(codice);
    return it == altriCodici_.end() ? std::span<const int>{} : perCodice_.Di(it->second);
}

std::span<const int> Archivio::OmonimiDi(int n) const {
    if (slotNomi_.empty())
        IndicizzaNomi();
    const ListeLuogo& l = liste_[static_cast<std::size_t>(n - 1)];
    return Lista(l.nomi, l.numNomi, perNome_);
}

std::span<const int> Archivio::StessoCodiceDi(int n) const {
    if (perCodice_.inizio.empty())
        IndicizzaCodici();
    const ListeLuogo& l = liste_[static_cast<std::size_t>(n - 1)];
    return Lista(l.codici, l.numCodici, perCodice_);
}

const TVariazione& Archivio::Variazione(int n) {
    const auto i = static_cast<std::size_t>(n);
    if (n > 0 && i < variazioni_.size() && variazioni_[i])
        return *variazioni_[i];
    if (insieme_.Sigillato && !variazioniVerificate_)
        VerificaVariazioni();
    // Raises ErroreFile for a number outside the file: only numbers it has are kept.
    auto letta = std::make_unique<TVariazione>(luoghi_.LeggiVariazione(n));
    if (i >= variazioni_.size())
        variazioni_.resize(i + 1);
    variazioni_[i] = std::move(letta);
    return *variazioni_[i];
}

// The change file is the largest, and most runs read a note or none: it is checked
// whole when the first note is read, and the file held open since the opening must be
// the very file checked.
void Archivio::VerificaVariazioni() {
    std::vector<const char*> altri;
    for (const char* nome : file_dati::Dati) {
        if (std::string_view(nome) != file_dati::Variazioni)
            altri.push_back(nome);
    }
    const std::filesystem::path& cartella = luoghi_.Cartella();
    const auto visti = VerificaSigillo(cartella, *insieme_.Sigillato, altri);
    const FileRecord* aperto = luoghi_.FileVariazioni();
    if (aperto == nullptr || visti.size() != 1 || visti[0].Dispositivo != aperto->Dispositivo() ||
        visti[0].Nodo != aperto->Nodo()) {
        throw ErroreFile(file_dati::Variazioni,
                         "sostituito o cambiato dopo l'apertura dei dati: riaprirli");
    }
    variazioniVerificate_ = true;
}

std::string_view Archivio::Nota(int n) {
    const Luogo l = Localita(n);
    if (l.NumVariazione <= 0)
        return {};
    int32_t& numero = Scheda(n).nota;
    if (numero == 0)
        numero = note_.Aggiungi(Impagina(ComponiNota(n)));
    return note_.Testo(numero);
}

std::string Archivio::ComponiNota(int n) {
    const Luogo l = Localita(n);
    const TVariazione& v = Variazione(l.NumVariazione);
    // A place merged into, or renamed as, a place of its own name and province (SOVIZZO
    // into the new SOVIZZO): the note tells the two apart by their codes. The other is
    // the namesake under another code that started first after this one ended.
    if (l.Variazione != "C" && gruppi::StessoTesto(v.Nome1, l.Nome) &&
        gruppi::StessoTesto(v.Provincia1, l.Provincia)) {
        const int32_t fine = Estremi(n).Fine;
        int altro = 0;
        int primo = 0;
        int32_t inizioAltro = 0;
        for (const int m : OmonimiDi(n)) {
            const Luogo o = Localita(m);
            if (m == n || !gruppi::StessoTesto(o.Provincia, l.Provincia) ||
                gruppi::StessoTesto(o.Codice, l.Codice))
                continue;
            primo = primo == 0 ? m : primo;
            const int32_t inizio = Estremi(m).Inizio;
            if (inizio > fine && (altro == 0 || inizio < inizioAltro)) {
                altro = m;
                inizioAltro = inizio;
            }
        }
        altro = altro == 0 ? primo : altro;
        if (altro != 0)
            return luoghi::NotaVariazione(l.Nome, l.Provincia, l.Variazione, v, l.Codice,
                                          Localita(altro).Codice);
    }
    return luoghi::NotaVariazione(l.Nome, l.Provincia, l.Variazione, v);
}

std::optional<int> Archivio::CercaCodice(std::string_view codiceLuogo) {
    // Answers are places, counted from 1; the table holds them once found.
    if (const auto posto = PostoInTabella(codiceLuogo); posto && *posto < risposteTabella_.size()) {
        if (const int risposta = risposteTabella_[*posto]; risposta > 0)
            return risposta;
    }
    return CercaCodiceNuovo(codiceLuogo);
}

// Every code but those CercaCodice answers on its own.
[[gnu::noinline]] std::optional<int> Archivio::CercaCodiceNuovo(std::string_view codiceLuogo) {
    if (!codici_)
        throw ErroreFile(file_dati::Codici, "file non aperto");
    if (const auto posto = PostoInTabella(codiceLuogo)) {
        int& risposta = risposteTabella_[*posto];
        if (risposta == kNonCercato)
            risposta = codici_->CercaCodice(codiceLuogo).value_or(kNessuno);
        if (risposta == kNessuno)
            return std::nullopt;
        return risposta;
    }
    const auto k = Chiave4(codiceLuogo);
    // A code that no record holds cannot be found, whatever the index says.
    if (!k || !altriPresenti_.contains(*k))
        return std::nullopt;
    auto it = altreRisposte_.find(*k);
    if (it == altreRisposte_.end())
        it = altreRisposte_.emplace(*k, codici_->CercaCodice(codiceLuogo)).first;
    return it->second;
}

LuogoControllo Archivio::LeggiLocalita(int numero) {
    // Out-of-range numbers are the file layer's error, as when the window reads them.
    if (numero < 1 || numero > NumLocalita()) {
        luoghi_.LeggiLocalita(numero);
        throw ErroreFile(file_dati::Localita,
                         "record numero " + std::to_string(numero) + " fuori dal file");
    }
    const Luogo r = Localita(numero);
    return {r.Nome, r.Provincia, r.Variazione, r.NumVariazione};
}

std::string_view Archivio::NotaVariazione(const LuogoControllo& luogo) {
    // A place read here is known by where its texts lie among the records held.
    if (const int n = LuogoDeiTesti(luogo.Nome, luogo.Provincia); n != 0) {
        const Luogo l = Localita(n);
        if (l.NumVariazione == luogo.NumVariazione && l.Variazione == luogo.Variazione) {
            ultimaNota_ = Nota(n);
            return ultimaNota_;
        }
    }
    notaAltrui_ = Impagina(luoghi::NotaVariazione(luogo.Nome, luogo.Provincia, luogo.Variazione,
                                                  Variazione(luogo.NumVariazione)));
    return notaAltrui_;
}

std::optional<std::string_view> Archivio::CercaProvincia(std::string_view sigla) {
    std::optional<std::string_view> nome;
    if (const std::size_t i = PostoSigla(sigla); i != kSenzaPosto) {
        if (!siglaCercata_[i]) {
            provinceSigla_[i] = luoghi_.CercaProvincia(sigla);
            siglaCercata_[i] = true;
        }
        nome = provinceSigla_[i];
    } else {
        nome = luoghi_.CercaProvincia(sigla);
    }
    ultimaProvincia_ = nome.value_or(std::string_view());
    return nome;
}

int Archivio::Seguito(int numero) {
    if (seguiti_.empty())
        seguiti_.assign(static_cast<std::size_t>(numLocalita_), -1);
    int32_t& seguito = seguiti_[static_cast<std::size_t>(numero - 1)];
    if (seguito < 0)
        seguito = SeguitoDi(*this, numero);
    return seguito;
}

bool Archivio::SenzaAvvisoVigore(int numero, int giorno) {
    return numero < 1 || numero > numLocalita_ ||
           Vigore(numero, giorno) != StatoVigore::NonInVigore ||
           SenzaAvvisoVigoreCodice(*this, numero, giorno);
}

std::string_view Archivio::AvvisoVigore(int numero, int giorno) {
    // Nearly every code: its place was in force that day, or has no known dates.
    if (numero < 1 || numero > numLocalita_ || Vigore(numero, giorno) != StatoVigore::NonInVigore) {
        avvisoDato_ = {};
        return {};
    }
    for (const AvvisoTenuto& a : avvisi_) {
        if (a.numero == numero && a.giorno == giorno) {
            avvisoDato_ = a.testo;
            return avvisoDato_;
        }
    }
    ultimoAvviso_ ^= 1;
    AvvisoTenuto& a = avvisi_[ultimoAvviso_];
    AvvisoVigoreCodice(*this, numero, giorno, a.testo, static_cast<char>(righe_));
    a.numero = numero;
    a.giorno = giorno;
    avvisoDato_ = a.testo;
    return avvisoDato_;
}

}  // namespace brevando::luoghi
