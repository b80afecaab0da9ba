#include "BancaDati.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <variant>

#include "VigoreBanca.h"
#include "places/ErroreFile.h"
#include "places/FileRecord.h"
#include "places/NotaVariazione.h"
#include "places/Record.h"

namespace {

// The window's messages for a missing place file, in the order it tests them.
// Windows-1252: \xE8 is "è".
struct FileRichiesto {
    const char* nome;
    const char* messaggio;
};
constexpr FileRichiesto kRichiesti[] = {
    {"nurvex.loc", "Il file nurvex.loc \xE8 mancante o corrotto!\rApplicazione non eseguibile."},
    {"nurvex.vec", "Il file nurvex.vec \xE8 mancante o corrotto!\rApplicazione non eseguibile."},
    {"nurvex.lox", "Il file nurvex.lox \xE8 mancante o corrotto!\rApplicazione non eseguibile."},
};

constexpr std::size_t kCodiciTabella = 26 * 1000;

bool Cifra(char x) {
    return x >= '0' && x <= '9';
}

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

// A short-string field of a record: a length byte above the capacity reads as the capacity.
std::string_view Testo(const char* campo, std::size_t capacita) {
    const auto lunghezza = std::min<std::size_t>(static_cast<uint8_t>(campo[0]), capacita);
    return {campo + 1, lunghezza};
}

// Names are short: eight bytes at a time, each mixed in with one multiplication.
uint64_t Hash(std::string_view s) {
    constexpr uint64_t kMoltiplicatore = 0xff51afd7ed558ccdULL;
    uint64_t h = s.size() * 0x9E3779B97F4A7C15ULL;
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t w = 0;
        std::memcpy(&w, s.data() + i, 8);
        h = (h ^ w) * kMoltiplicatore;
        h ^= h >> 32;
    }
    if (i < s.size()) {
        uint64_t w = 0;
        std::memcpy(&w, s.data() + i, s.size() - i);
        h = (h ^ w) * kMoltiplicatore;
        h ^= h >> 32;
    }
    return h;
}

}  // namespace

BancaDati::BancaDati(const std::filesystem::path& cartella, bool codici) : luoghi_(cartella) {
    for (const auto& f : kRichiesti) {
        std::error_code errore;
        if (!std::filesystem::exists(cartella / f.nome, errore))
            throw ErroreDati(f.messaggio);
    }
    luoghi_.ApriLocalita();
    loc_ = std::make_unique<FileRecord>(cartella / "nurvex.loc", TLocalita::Dimensione);
    record_ = reinterpret_cast<const char*>(loc_->LeggiTutti().data());
    numLocalita_ = loc_->NumRecord();
    VerificaLocalita();
    if (codici)
        CaricaCodici(cartella);
}

// The places are read whole and used as views from then on: a text that no name
// can hold is refused once here, as the place archive refuses it record by record.
void BancaDati::VerificaLocalita() const {
    for (int n = 1; n <= numLocalita_; ++n) {
        const Luogo l = Localita(n);
        if (!TestoLeggibile(l.Nome) || !TestoLeggibile(l.Provincia) || !TestoLeggibile(l.Codice) ||
            !TestoLeggibile(l.Variazione)) {
            throw ErroreFile(loc_->Nome(), "record numero " + std::to_string(n) +
                                               " corrotto: caratteri di controllo in un testo");
        }
    }
}

BancaDati::~BancaDati() = default;

Luogo BancaDati::Localita(int n) const {
    const char* r = record_ + static_cast<std::size_t>(n - 1) * TLocalita::Dimensione;
    return {Testo(r, 35), Testo(r + 36, 2), Testo(r + 39, 4), Testo(r + 44, 1),
            static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint8_t>(r[46]) |
                                                       (static_cast<uint8_t>(r[47]) << 8)))};
}

// Each name's places are chained in file order from the slot of the name: the walk
// goes from the last place to the first, each place put in front of its chain.
void BancaDati::IndicizzaNomi() const {
    const auto numero = static_cast<std::size_t>(numLocalita_);
    std::size_t slot = 16;
    while (slot < 2 * numero) slot *= 2;
    slotNomi_.assign(slot, 0);
    mascheraNomi_ = slot - 1;
    successivo_.assign(numero, 0);
    for (int n = numLocalita_; n >= 1; --n) {
        const std::string_view nome = Localita(n).Nome;
        std::size_t h = Hash(nome) & mascheraNomi_;
        while (slotNomi_[h] != 0 && Localita(slotNomi_[h]).Nome != nome)
            h = (h + 1) & mascheraNomi_;
        successivo_[static_cast<std::size_t>(n - 1)] = slotNomi_[h];
        slotNomi_[h] = n;
    }
}

// Only codes of a capital and three digits are ever looked up by code.
void BancaDati::IndicizzaCodici() const {
    primoPerCodice_.assign(kCodiciTabella, 0);
    successivoCodice_.assign(static_cast<std::size_t>(numLocalita_), 0);
    for (int n = numLocalita_; n >= 1; --n) {
        if (const auto posto = PostoInTabella(Localita(n).Codice)) {
            successivoCodice_[static_cast<std::size_t>(n - 1)] = primoPerCodice_[*posto];
            primoPerCodice_[*posto] = n;
        }
    }
}

void BancaDati::CaricaCodici(const std::filesystem::path& cartella) {
    auto aperto = ArchivioCodici::ApriCodici(cartella);
    if (auto* messaggio = std::get_if<std::string>(&aperto))
        throw ErroreDati(*messaggio);
    codici_ = std::move(std::get<std::unique_ptr<ArchivioCodici>>(aperto));
    // The answers below are taken from the code file as a whole, with no lookup to
    // stumble on a corrupted record: an empty, cut or garbled file must be a file
    // error, not a list of codes that do not exist.
    codici_->VerificaCodici(NumLocalita());
    risposteTabella_.assign(kCodiciTabella, kNessuno);
    FileRecord cod(cartella / "nurvex.cod", TCodiceLocalita::Dimensione, INT_MAX);
    for (int n = 1; n <= cod.NumRecord(); ++n) {
        const auto b = cod.Leggi<TCodiceLocalita::Dimensione>(n);
        const std::string_view codice = Testo(reinterpret_cast<const char*>(b.data()), 4);
        if (const auto posto = PostoInTabella(codice)) {
            risposteTabella_[*posto] = kNonCercato;
        } else if (const auto k = Chiave4(codice)) {
            altriPresenti_.insert(*k);
        }
    }
}

int BancaDati::PrimoConNome(std::string_view nome) const {
    if (slotNomi_.empty())
        IndicizzaNomi();
    std::size_t h = Hash(nome) & mascheraNomi_;
    for (;;) {
        const int n = slotNomi_[h];
        if (n == 0 || Localita(n).Nome == nome)
            return n;
        h = (h + 1) & mascheraNomi_;
    }
}

std::vector<int> BancaDati::ConNome(std::string_view nome) const {
    std::vector<int> numeri;
    for (int n = PrimoConNome(nome); n != 0; n = Successivo(n)) numeri.push_back(n);
    return numeri;
}

std::vector<int> BancaDati::ConCodice(std::string_view codice) const {
    std::vector<int> numeri;
    if (PostoInTabella(codice)) {
        for (int n = PrimoConCodice(codice); n != 0; n = SuccessivoConCodice(n))
            numeri.push_back(n);
        return numeri;
    }
    // A code of another shape is in no table: every place is looked at.
    for (int n = 1; n <= numLocalita_; ++n) {
        if (Localita(n).Codice == codice)
            numeri.push_back(n);
    }
    return numeri;
}

int BancaDati::PrimoConCodice(std::string_view codice) const {
    if (primoPerCodice_.empty())
        IndicizzaCodici();
    const auto posto = PostoInTabella(codice);
    return posto ? primoPerCodice_[*posto] : 0;
}

const TVariazione& BancaDati::Variazione(int n) {
    auto it = variazioni_.find(n);
    if (it == variazioni_.end())
        it = variazioni_.emplace(n, luoghi_.LeggiVariazione(n)).first;
    return it->second;
}

const std::string& BancaDati::Nota(int n) {
    static const std::string kNessuna;
    if (Localita(n).NumVariazione <= 0)
        return kNessuna;
    if (notaDi_.empty())
        notaDi_.assign(static_cast<std::size_t>(numLocalita_), 0);
    int& indice = notaDi_[static_cast<std::size_t>(n - 1)];
    if (indice == 0) {
        const Luogo l = Localita(n);
        note_.push_back(
            ::NotaVariazione(l.Nome, l.Provincia, l.Variazione, Variazione(l.NumVariazione)));
        indice = static_cast<int>(note_.size());
    }
    return note_[static_cast<std::size_t>(indice - 1)];
}

std::optional<int> BancaDati::CercaCodice(std::string_view codiceLuogo) {
    if (!codici_)
        throw ErroreFile("nurvex.cod", "file non aperto");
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

LuogoControllo BancaDati::LeggiLocalita(int numero) {
    // Out-of-range numbers are the file layer's error, as when the window reads them.
    if (numero < 1 || numero > NumLocalita()) {
        luoghi_.LeggiLocalita(numero);
        throw ErroreFile("nurvex.loc",
                         "record numero " + std::to_string(numero) + " fuori dal file");
    }
    const Luogo r = Localita(numero);
    return {r.Nome, r.Provincia, r.Variazione, r.NumVariazione};
}

std::string_view BancaDati::NotaVariazione(const LuogoControllo& luogo) {
    // A place read here is known by where its name lies in the place file.
    const char* nome = luogo.Nome.data();
    const char* fine = record_ + static_cast<std::size_t>(numLocalita_) * TLocalita::Dimensione;
    const std::less<const char*> prima;
    if (prima(record_, nome) && prima(nome, fine)) {
        const auto n = static_cast<int>((nome - 1 - record_) / TLocalita::Dimensione) + 1;
        const Luogo l = Localita(n);
        if (l.Nome.data() == nome && l.NumVariazione == luogo.NumVariazione &&
            l.Variazione == luogo.Variazione && l.Provincia == luogo.Provincia)
            return Nota(n);
    }
    notaAltrui_ = ::NotaVariazione(luogo.Nome, luogo.Provincia, luogo.Variazione,
                                   Variazione(luogo.NumVariazione));
    return notaAltrui_;
}

std::optional<std::string_view> BancaDati::CercaProvincia(std::string_view sigla) {
    if (sigla.size() == 2 && sigla[0] >= 'A' && sigla[0] <= 'Z' && sigla[1] >= 'A' &&
        sigla[1] <= 'Z') {
        const auto i = static_cast<std::size_t>((sigla[0] - 'A') * 26 + (sigla[1] - 'A'));
        if (!siglaCercata_[i]) {
            provinceSigla_[i] = luoghi_.CercaProvincia(sigla);
            siglaCercata_[i] = true;
        }
        return provinceSigla_[i];
    }
    return luoghi_.CercaProvincia(sigla);
}

std::string BancaDati::AvvisoVigore(int numero, int giorno) {
    VigoreBanca vigore(*this);
    return AvvisoVigoreCodice(vigore, numero, giorno);
}
