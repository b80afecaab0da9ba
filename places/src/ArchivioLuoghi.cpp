#include "places/ArchivioLuoghi.h"
#include "places/FileDati.h"

#include <algorithm>
#include <cstring>

#include "engine/ControlliCalcolo.h"
#include "places/ErroreFile.h"
#include "places/FileRecord.h"
#include "places/NomiSimili.h"
#include "places/ScritturaDati.h"

namespace brevando::luoghi {

using namespace brevando::motore;

struct ArchivioLuoghi::File : FileRecord {
    using FileRecord::FileRecord;
};

namespace {

constexpr std::size_t kLunghezzaChiave = 5;
// Records read at once from the province file, which is loaded whole (in pieces of
// this size when it is larger than any that 16-bit record numbers can describe).
constexpr int kTuttoIlFile = 32768;

// x begins with y: y not empty, not longer than x, and the first bytes equal.
bool IniziaCon(std::string_view x, std::string_view y) {
    return !y.empty() && y.size() <= x.size() && std::memcmp(x.data(), y.data(), y.size()) == 0;
}

// x begins with y, y possibly empty.
bool Comincia(std::string_view x, std::string_view y) {
    return y.size() <= x.size() && std::memcmp(x.data(), y.data(), y.size()) == 0;
}

// The name of a place record, read straight from its bytes (valid as long as they are).
std::string_view NomeNelRecord(std::span<const std::byte, TLocalita::Dimensione> b) {
    constexpr CampoRecord kNome = TracciatoLocalita::Nome;
    const std::size_t lunghezza =
        std::min<std::size_t>(std::to_integer<uint8_t>(b[kNome.Posto]), kNome.Capacita);
    return {reinterpret_cast<const char*>(b.data() + kNome.Posto + 1), lunghezza};
}

const char* const kCaratteriNonAmmessi = "caratteri di controllo in un testo";

std::string RecordCorrotto(int n, const std::string& cosa) {
    return "record numero " + std::to_string(n) + " corrotto: " + cosa;
}

// A day as the builder writes it: 0 (unknown), TPeriodo::kInVigore, or an existing
// day YYYYMMDD of a four-digit year. Every place has two: days up to the 28th need
// no calendar.
bool GiornoScritto(int32_t g) {
    if (g == 0 || g == TPeriodo::kInVigore)
        return true;
    if (g < 10000000 || g > 99999999)
        return false;
    const int annoMese = g / 100;
    const int giorno = g - annoMese * 100;
    const int anno = annoMese / 100;
    const int mese = annoMese - anno * 100;
    if (giorno < 1)
        return false;
    return giorno <= 28 ? mese >= 1 && mese <= 12 : giorno <= GiorniDelMese(mese, anno);
}

bool PeriodoScritto(const TPeriodo& p) {
    if (!GiornoScritto(p.Inizio) || !GiornoScritto(p.Fine) || p.Inizio == TPeriodo::kInVigore)
        return false;
    return p.Inizio == 0 || p.Fine == 0 || p.Inizio <= p.Fine;
}

// Period b follows period a of the same place: a ended on a known day and b starts
// on a known day after it.
bool Segue(const TPeriodo& a, const TPeriodo& b) {
    return a.Fine != 0 && a.Fine != TPeriodo::kInVigore && b.Inizio > a.Fine;
}

}  // namespace

ArchivioLuoghi::ArchivioLuoghi(std::filesystem::path cartella) : cartella_(std::move(cartella)) {}

ArchivioLuoghi::~ArchivioLuoghi() = default;

void ArchivioLuoghi::ApriLocalita() {
    ApriLocalita({});
}

void ArchivioLuoghi::ApriLocalita(const NomeLuogo& nome) {
    loc_.reset();
    vec_.reset();
    numLocalita_ = 0;
    chiavi_.clear();
    chiaviPiane_.clear();
    elencoPosizioni_.clear();
    elencoSigle_.clear();
    elencoProvince_.clear();
    primiCaratteri_.clear();
    periodi_.clear();
    parti_.clear();
    primoPeriodo_.clear();

    loc_ = std::make_unique<File>(cartella_ / file_dati::Localita, TLocalita::Dimensione);
    FileRecord lox(cartella_ / file_dati::IndiceLocalita, TIndiceLocalita::Dimensione);
    // Change records are only ever read one at a time, by number.
    vec_ = std::make_unique<File>(cartella_ / file_dati::Variazioni, TVariazione::Dimensione, 1);

    CaricaProvince();
    numLocalita_ = loc_->NumRecord();
    if (nome) {
        CaricaIndice(lox, nome);
    } else {
        // The name of a group's first place, straight from its record's bytes.
        CaricaIndice(
            lox, [this](int n) { return NomeNelRecord(loc_->Leggi<TLocalita::Dimensione>(n)); });
        // The checks read the place file: leave it as freshly opened.
        loc_->Riavvolgi();
    }
    CaricaPeriodi();
}

void ArchivioLuoghi::CaricaProvince() {
    // The province file is optional: without it place choices carry no province
    // name. One that cannot be used (unreadable, a folder, a corrupted record) is
    // treated the same way, so that it never takes the place search down with it.
    const auto percorsoPv = cartella_ / file_dati::Province;
    std::error_code errore;
    if (!std::filesystem::exists(percorsoPv, errore))
        return;
    try {
        FileRecord pv(percorsoPv, TProvincia::Dimensione, kTuttoIlFile);
        for (int n = 1; n <= pv.NumRecord(); ++n) {
            TProvincia p = DecodificaProvincia(pv.Leggi<TProvincia::Dimensione>(n));
            if (!TestoLeggibile(p.Sigla) || !TestoLeggibile(p.Nome))
                throw ErroreFile(pv.Nome(), RecordCorrotto(n, kCaratteriNonAmmessi));
            elencoSigle_.push_back(std::move(p.Sigla));
            elencoProvince_.push_back(std::move(p.Nome));
        }
    } catch (const ErroreFile&) {
        elencoSigle_.clear();
        elencoProvince_.clear();
    }
}

void ArchivioLuoghi::CaricaIndice(FileRecord& lox, const NomeLuogo& nome) {
    // Every group must lie inside the place file, after the group before it, and
    // start with a place that begins with its key: an index that breaks this would
    // send the search to the wrong places or outside the file. It is refused whole.
    std::vector<Chiave> chiavi;
    std::vector<int> posizioni;
    std::string primi;
    const auto numero = static_cast<std::size_t>(lox.NumRecord());
    chiavi.reserve(numero);
    posizioni.reserve(numero);
    primi.reserve(numero);
    // Only the keys stay: the file is walked in pieces.
    lox.Scorri<TIndiceLocalita::Dimensione>([&](int n, auto b) {
        const VistaIndiceLocalita i = VediIndiceLocalita(b);
        const int p = i.Posizione;
        if (!TestoLeggibile(i.Chiave))
            throw ErroreFile(lox.Nome(), RecordCorrotto(n, kCaratteriNonAmmessi));
        if (p < 1 || p > numLocalita_) {
            throw ErroreFile(lox.Nome(), RecordCorrotto(n, "posizione " + std::to_string(p) +
                                                               " fuori da nurvex.loc (1.." +
                                                               std::to_string(numLocalita_) + ")"));
        }
        if (!posizioni.empty() && p <= posizioni.back()) {
            throw ErroreFile(lox.Nome(), RecordCorrotto(n, "posizione " + std::to_string(p) +
                                                               " non successiva alla precedente"));
        }
        if (!Comincia(nome(p), i.Chiave)) {
            throw ErroreFile(lox.Nome(),
                             RecordCorrotto(n, "il luogo numero " + std::to_string(p) +
                                                   " non comincia con la chiave del gruppo"));
        }
        primi += i.Chiave.empty() ? '\0' : i.Chiave.front();
        Chiave& chiave = chiavi.emplace_back();
        chiave.lunghezza = static_cast<uint8_t>(i.Chiave.size());
        std::copy(i.Chiave.begin(), i.Chiave.end(), chiave.testo.begin());
        posizioni.push_back(p);
    });
    chiavi_ = std::move(chiavi);
    elencoPosizioni_ = std::move(posizioni);
    primiCaratteri_ = std::move(primi);
}

void ArchivioLuoghi::CaricaPeriodi() {
    const auto percorso = cartella_ / file_dati::Periodi;
    std::error_code errore;
    if (!std::filesystem::exists(percorso, errore))
        return;
    // A file that cannot describe these places (a place left out or out of order,
    // periods that overlap, a day or a change record that cannot be) belongs to other
    // place files or is damaged: the dates are left out, with no message, since the
    // program works as well without them.
    try {
        FileRecord per(percorso, TPeriodoLuogo::Dimensione);
        if (per.Troncato() || per.NumRecord() < numLocalita_)
            return;
        const int numVariazioni = vec_->NumRecord();
        std::vector<TPeriodo> periodi;
        std::vector<int16_t> parti;
        std::vector<int32_t> primo;
        periodi.reserve(static_cast<std::size_t>(per.NumRecord()));
        parti.reserve(static_cast<std::size_t>(per.NumRecord()));
        primo.reserve(static_cast<std::size_t>(numLocalita_) + 1);
        bool sani = true;
        per.Scorri<TPeriodoLuogo::Dimensione>([&](int, auto b) {
            const TPeriodoLuogo r = DecodificaPeriodo(b);
            const int luogo = static_cast<int>(primo.size());  // the place of the record before
            if (r.Luogo == luogo + 1) {
                // A place's first period: the place before it has ended its own.
                sani = sani && (parti.empty() || parti.back() == 0);
                primo.push_back(static_cast<int32_t>(periodi.size()));
            } else {
                sani = sani && luogo > 0 && r.Luogo == luogo && Segue(periodi.back(), r.Periodo);
            }
            sani = sani && PeriodoScritto(r.Periodo) && r.Parte >= 0 && r.Parte <= numVariazioni;
            if (!sani)
                return;
            periodi.push_back(r.Periodo);
            parti.push_back(r.Parte);
        });
        if (!sani || primo.size() != static_cast<std::size_t>(numLocalita_) ||
            (!parti.empty() && parti.back() != 0))
            return;
        primo.push_back(static_cast<int32_t>(periodi.size()));
        periodi_ = std::move(periodi);
        parti_ = std::move(parti);
        primoPeriodo_ = std::move(primo);
    } catch (const ErroreFile&) {
    }
}

std::vector<std::string> ArchivioLuoghi::ElencoChiavi() const {
    std::vector<std::string> elenco;
    elenco.reserve(chiavi_.size());
    for (const Chiave& c : chiavi_) elenco.emplace_back(c.Testo());
    return elenco;
}

std::vector<int> ArchivioLuoghi::ConNome(std::string_view nome) {
    std::vector<int> numeri;
    const std::string chiave = ChiaveLocalita(std::string(nome));
    for (std::size_t i = 0; i < chiavi_.size(); ++i) {
        if (chiavi_[i].Testo() != chiave)
            continue;
        const int ultimo =
            i + 1 < elencoPosizioni_.size() ? elencoPosizioni_[i + 1] - 1 : numLocalita_;
        for (int n = std::max(elencoPosizioni_[i], 1); n <= std::min(ultimo, numLocalita_); ++n) {
            if (LeggiLocalita(n).Nome == nome)
                numeri.push_back(n);
        }
        break;
    }
    return numeri;
}

TLocalita ArchivioLuoghi::LeggiLocalita(int numero) {
    if (!loc_)
        throw ErroreFile(file_dati::Localita, "file non aperto");
    TLocalita r = DecodificaLocalita(loc_->Leggi<TLocalita::Dimensione>(numero));
    if (!TestoLeggibile(r.Nome) || !TestoLeggibile(r.Provincia) || !TestoLeggibile(r.Codice) ||
        !TestoLeggibile(r.Variazione)) {
        throw ErroreFile(loc_->Nome(), RecordCorrotto(numero, kCaratteriNonAmmessi));
    }
    return r;
}

const FileRecord* ArchivioLuoghi::FileVariazioni() const {
    return vec_.get();
}

TVariazione ArchivioLuoghi::LeggiVariazione(int numero) {
    if (!vec_)
        throw ErroreFile(file_dati::Variazioni, "file non aperto");
    TVariazione r = DecodificaVariazione(vec_->Leggi<TVariazione::Dimensione>(numero));
    for (const std::string* t : {&r.Nome1, &r.Provincia1, &r.Nome2, &r.Provincia2, &r.Nome3,
                                 &r.Provincia3, &r.Nome4, &r.Provincia4}) {
        if (!TestoLeggibile(*t))
            throw ErroreFile(vec_->Nome(), RecordCorrotto(numero, kCaratteriNonAmmessi));
    }
    return r;
}

std::optional<std::string_view> ArchivioLuoghi::CercaProvincia(std::string_view sigla) const {
    for (std::size_t i = 0; i < elencoSigle_.size(); ++i) {
        if (IniziaCon(elencoSigle_[i], sigla))
            return elencoProvince_[i];
    }
    return std::nullopt;
}

RisultatoRicerca ArchivioLuoghi::CercaLocalita(std::string_view testo) {
    RisultatoRicerca esatta = CercaEsatta(testo);
    // The exact search keeps the longest beginning of the text that some name has;
    // a longer beginning can only be found in the plain forms.
    for (std::size_t n = testo.size(); n > esatta.Accettato.size(); --n) {
        const std::string_view t = testo.substr(0, n);
        if (const int primo = PrimoSimile(t))
            return {std::string(t), primo};
    }
    return esatta;
}

int ArchivioLuoghi::PrimoSimile(std::string_view testo) {
    const std::string piano = FormaPiana(testo);
    if (piano.empty())
        return 0;
    // The names that keep the text's accents come first: FORLI' is FORL\xCC before
    // FORLIMPOPOLI.
    if (chiaviPiane_.size() != chiavi_.size()) {
        chiaviPiane_.clear();
        chiaviPiane_.reserve(chiavi_.size());
        std::string piana;
        for (const Chiave& c : chiavi_) {
            piana.clear();
            AggiungiFormaPiana(c.Testo(), piana);
            Chiave& p = chiaviPiane_.emplace_back();
            p.lunghezza = static_cast<uint8_t>(std::min(piana.size(), p.testo.size()));
            std::copy_n(piana.begin(), p.lunghezza, p.testo.begin());
        }
    }
    for (const Confronto confronto : {Confronto::AccentiDelTesto, Confronto::SenzaAccenti}) {
        for (std::size_t i = 0; i < chiavi_.size(); ++i) {
            // Every name of a group begins with its key, so the plain forms too: only a
            // group whose key's plain form agrees with the text's can hold a match.
            const std::string_view chiave = chiaviPiane_[i].Testo();
            const std::size_t comune = std::min(chiave.size(), piano.size());
            if (comune > 0 &&
                !CominciaSimilePiano(chiave, std::string_view(piano).substr(0, comune),
                                     Confronto::SenzaAccenti))
                continue;
            const int ultimo =
                i + 1 < elencoPosizioni_.size() ? elencoPosizioni_[i + 1] - 1 : numLocalita_;
            for (int n = elencoPosizioni_[i]; n <= ultimo; ++n) {
                if (!loc_)
                    throw ErroreFile(file_dati::Localita, "file non aperto");
                if (CominciaSimile(NomeNelRecord(loc_->Leggi<TLocalita::Dimensione>(n)), piano,
                                   confronto))
                    return n;
            }
        }
    }
    return 0;
}

RisultatoRicerca ArchivioLuoghi::CercaEsatta(std::string_view testo) {
    std::string t(testo);
    while (!t.empty()) {
        const std::string_view p = std::string_view(t).substr(0, kLunghezzaChiave);

        // The first key in index order that begins with p. Only keys whose first
        // byte equals p's can match, and memchr finds those quickly.
        std::size_t i = 0;
        bool trovata = false;
        const char* primi = primiCaratteri_.data();
        const std::size_t totale = primiCaratteri_.size();
        while (i < totale) {
            const void* q = std::memchr(primi + i, p.front(), totale - i);
            if (q == nullptr)
                break;
            i = static_cast<std::size_t>(static_cast<const char*>(q) - primi);
            if (IniziaCon(chiavi_[i].Testo(), p)) {
                trovata = true;
                break;
            }
            ++i;
        }
        if (!trovata) {
            // No key begins with p: the text becomes p less its last character.
            t = std::string(p.substr(0, p.size() - 1));
            continue;
        }

        const int primo = elencoPosizioni_[i];
        if (t.size() <= kLunghezzaChiave)
            return {t, primo};

        const int ultimo =
            i + 1 < elencoPosizioni_.size() ? elencoPosizioni_[i + 1] - 1 : numLocalita_;
        for (int n = primo; n <= ultimo; ++n) {
            if (!loc_)
                throw ErroreFile(file_dati::Localita, "file non aperto");
            // Only the name is needed: compare it straight from the record's bytes.
            if (IniziaCon(NomeNelRecord(loc_->Leggi<TLocalita::Dimensione>(n)), t))
                return {t, n};
        }
        t.pop_back();
    }
    return {};
}

}  // namespace brevando::luoghi
