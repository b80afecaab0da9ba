#include "BancaDati.h"

#include <cstring>
#include <variant>

#include "VigoreBanca.h"
#include "places/ErroreFile.h"
#include "places/FileRecord.h"
#include "places/NotaVariazione.h"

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

// Place in the table of a code made of a capital and three digits.
std::optional<std::size_t> PostoInTabella(std::string_view c) {
    const auto cifra = [](char x) { return x >= '0' && x <= '9'; };
    if (c.size() != 4 || c[0] < 'A' || c[0] > 'Z' || !cifra(c[1]) || !cifra(c[2]) || !cifra(c[3])) {
        return std::nullopt;
    }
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

}  // namespace

BancaDati::BancaDati(const std::filesystem::path& cartella, bool codici) : luoghi_(cartella) {
    for (const auto& f : kRichiesti) {
        std::error_code errore;
        if (!std::filesystem::exists(cartella / f.nome, errore))
            throw ErroreDati(f.messaggio);
    }
    luoghi_.ApriLocalita();
    localita_.reserve(static_cast<std::size_t>(luoghi_.NumLocalita()));
    for (int n = 1; n <= luoghi_.NumLocalita(); ++n) {
        localita_.push_back(luoghi_.LeggiLocalita(n));
        const TLocalita& l = localita_.back();
        perNome_[l.Nome].push_back(n);
        perCodice_[l.Codice].push_back(n);
    }
    if (codici)
        CaricaCodici(cartella);
}

BancaDati::~BancaDati() = default;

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
    FileRecord cod(cartella / "nurvex.cod", TCodiceLocalita::Dimensione);
    for (int n = 1; n <= cod.NumRecord(); ++n) {
        const TCodiceLocalita r =
            DecodificaCodiceLocalita(cod.Leggi<TCodiceLocalita::Dimensione>(n));
        if (const auto posto = PostoInTabella(r.Codice)) {
            risposteTabella_[*posto] = kNonCercato;
        } else if (const auto k = Chiave4(r.Codice)) {
            altriPresenti_.insert(*k);
        }
    }
}

const std::vector<int>* BancaDati::ConNome(std::string_view nome) const {
    const auto it = perNome_.find(nome);
    return it == perNome_.end() ? nullptr : &it->second;
}

const std::vector<int>* BancaDati::ConCodice(std::string_view codice) const {
    const auto it = perCodice_.find(codice);
    return it == perCodice_.end() ? nullptr : &it->second;
}

const TVariazione& BancaDati::Variazione(int n) {
    auto it = variazioni_.find(n);
    if (it == variazioni_.end())
        it = variazioni_.emplace(n, luoghi_.LeggiVariazione(n)).first;
    return it->second;
}

std::string BancaDati::Nota(const TLocalita& luogo) {
    if (luogo.NumVariazione <= 0)
        return {};
    return ::NotaVariazione(luogo.Nome, luogo.Provincia, luogo.Variazione,
                            Variazione(luogo.NumVariazione));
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
    if (it == altreRisposte_.end()) {
        it = altreRisposte_.emplace(*k, codici_->CercaCodice(codiceLuogo)).first;
    }
    return it->second;
}

LuogoControllo BancaDati::LeggiLocalita(int numero) {
    // Out-of-range numbers are the file layer's error, as when the window reads them.
    if (numero < 1 || numero > NumLocalita()) {
        return [&] {
            TLocalita r = luoghi_.LeggiLocalita(numero);
            return LuogoControllo{r.Nome, r.Provincia, r.Variazione, r.NumVariazione};
        }();
    }
    const TLocalita& r = Localita(numero);
    return {r.Nome, r.Provincia, r.Variazione, r.NumVariazione};
}

std::string BancaDati::NotaVariazione(const LuogoControllo& luogo) {
    return ::NotaVariazione(luogo.Nome, luogo.Provincia, luogo.Variazione,
                            Variazione(luogo.NumVariazione));
}

std::optional<std::string> BancaDati::CercaProvincia(std::string_view sigla) {
    auto it = province_.find(sigla);
    if (it == province_.end())
        it = province_.emplace(sigla, luoghi_.CercaProvincia(sigla)).first;
    return it->second;
}

std::string BancaDati::AvvisoVigore(int numero, int giorno) {
    VigoreBanca vigore(*this);
    return AvvisoVigoreCodice(vigore, numero, giorno);
}
