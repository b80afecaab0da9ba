// Random codes through the whole check, over the real data files opened by the
// place archive.
//
// Beyond crashes and sanitizer reports, every run must keep the check's promises:
// a correct code shows no error and ends with the decoded data; a refused code
// shows exactly one error or warning and no data. And every run is compared with a
// small reference decoder written here another way (its own tables of weights and
// months, date and sex read from the digits, the place read from the files by the
// fuzzers' own reader, LetturaGrezza.h): the verdict, the letters, the date, the
// sex, the place and the warnings shown must all be the ones it expects.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "CartellaDati.h"
#include "LetturaGrezza.h"
#include "engine/Controllo.h"
#include "places/Archivio.h"

using namespace brevando::motore;
using namespace brevando::luoghi;

namespace {

// Counts what the check shows and keeps the texts of the data and the place.
class VistaContata : public VistaControllo {
public:
    void MostraMessaggio(std::string_view testo, TipoMessaggio tipo) override {
        if (dati > 0) {
            // After the data only the warning that the place code was not in force
            // on the day of birth may come, once.
            if (tipo != TipoMessaggio::Avviso || !avvisoVigore.empty())
                std::abort();
            avvisoVigore = testo;
            return;
        }
        if (tipo == TipoMessaggio::Informazione) {
            ++note;
        } else {
            ++rifiuti;
            avvisi += tipo == TipoMessaggio::Avviso;
        }
    }
    void MostraLuogo(std::string_view nome, std::string_view provincia) override {
        ++luoghi;
        luogo = nome;
        siglaLuogo = provincia;
    }
    void MostraProvincia(std::string_view) override {
        if (luoghi == 0)
            std::abort();  // a province name belongs to a shown place
    }
    void CancellaLuogo() override { ++cancellati; }
    void MostraDati(std::string_view cognome, std::string_view nome, std::string_view data,
                    std::string_view sesso) override {
        ++dati;
        mostrati = {std::string(cognome), std::string(nome), std::string(data), std::string(sesso)};
    }

    int note = 0;
    int rifiuti = 0;  // errors and warnings
    int avvisi = 0;   // of the refusals, the warnings
    int luoghi = 0;
    int cancellati = 0;
    int dati = 0;
    std::array<std::string, 4> mostrati;  // surname letters, name letters, date, sex
    std::string luogo, siglaLuogo;
    std::string avvisoVigore;
};

// The reference decoder. Weights of a character in an odd position (1st, 3rd, ...)
// and in an even one, by the published table: digits weigh as the letter in the
// same place of the alphabet (0 as A, 1 as B, ...).
constexpr int kPesiDispari[26] = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                  20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
constexpr std::string_view kLettereMesi = "ABCDEHLMPRST";
constexpr std::string_view kLettereAlPostoDelleCifre = "LMNPQRSTUV";

std::optional<int> Indice(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    return std::nullopt;
}

// The check character of the first fifteen characters, or none for a character
// that has no weight.
std::optional<char> CarattereAtteso(std::string_view c) {
    int somma = 0;
    for (std::size_t i = 0; i < 15; ++i) {
        const auto k = Indice(c[i]);
        if (!k)
            return std::nullopt;
        // Position i + 1 counted from 1: odd positions are i = 0, 2, 4, ...
        somma += i % 2 == 0 ? kPesiDispari[*k] : *k;
    }
    return static_cast<char>('A' + somma % 26);
}

bool Lettere(std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}
bool Cifre(std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Archivio* gArchivio = nullptr;
grezzo::Dati* gDati = nullptr;

void Verifica(bool condizione, const char* cosa) {
    if (!condizione) {
        std::fprintf(stderr, "The check broke a promise: %s\n", cosa);
        std::abort();
    }
}

// Whether a correct code for place numero, born on giorno, is warned of: the files
// have dates, and the place was not in force that day, nor was any other place with
// its code.
bool AvvisoAtteso(const grezzo::Dati& dati, int numero, int32_t giorno) {
    if (grezzo::VigoreDel(dati.PeriodiDi(numero), giorno) != grezzo::Vigore::Non)
        return false;
    for (const int n : dati.ConCodice(dati.LuogoNumero(numero).codice)) {
        if (n != numero && grezzo::VigoreDel(dati.PeriodiDi(n), giorno) == grezzo::Vigore::In)
            return false;
    }
    return true;
}

struct Atteso {
    bool corretto = false;
    bool differenziato = false;
    std::array<std::string, 4> dati;
    std::optional<int> luogo;  // record of the place, once the code reaches it
    int giorno = 0;            // day of birth as YYYYMMDD, for a correct code
};

// What the check must show for a code, read on 15/06/2026: a person is born before
// today, so a two-digit year is of 16/06/1926 to 15/06/2026, unless the place was in
// force only on the day a century before (from 1800 on, when that day exists). The place is
// the one the code files give for the code's characters 12-15, digits put back.
Atteso Riferimento(std::string_view codice, const grezzo::Dati& dati) {
    std::string c(codice.substr(0, std::min<std::size_t>(codice.size(), 16)));
    c.resize(16, ' ');
    const std::string digitato = c;
    Atteso a;
    // Letters for digits, undone from the right until a character that is neither.
    for (const int posizione : {15, 14, 13, 11, 10, 8, 7}) {
        char& x = c[static_cast<std::size_t>(posizione - 1)];
        if (x >= '0' && x <= '9')
            continue;
        const auto k = kLettereAlPostoDelleCifre.find(x);
        if (k == std::string_view::npos)
            break;
        x = static_cast<char>('0' + k);
        a.differenziato = true;
    }
    const std::string_view w = c;
    if (!Lettere(w.substr(0, 6)) || !Cifre(w.substr(6, 2)) || !Lettere(w.substr(8, 1)) ||
        !Cifre(w.substr(9, 2)) || !Lettere(w.substr(15, 1))) {
        return a;
    }
    const auto mese = kLettereMesi.find(w[8]);
    if (mese == std::string_view::npos)
        return a;
    const int dueCifre = (w[6] - '0') * 10 + (w[7] - '0');
    const int cifreGiorno = (w[9] - '0') * 10 + (w[10] - '0');
    const bool donna = cifreGiorno >= 41;
    const int giorno = donna ? cifreGiorno - 40 : cifreGiorno;
    // Up to today, 15/06/2026: a later day of 26 is of 1926.
    const bool finoAOggi =
        dueCifre < 26 || (dueCifre == 26 && static_cast<int>(mese + 1) * 100 + giorno <= 615);
    const int anno = finoAOggi ? 2000 + dueCifre : 1900 + dueCifre;
    const bool bisestile = anno % 4 == 0 && (anno % 100 != 0 || anno % 400 == 0);
    constexpr int kGiorni[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int ultimo = kGiorni[mese] + (mese == 1 && bisestile ? 1 : 0);
    if (giorno < 1 || giorno > ultimo || (cifreGiorno > 31 && cifreGiorno < 41))
        return a;
    a.luogo = dati.CercaCodice(w.substr(11, 4));
    if (!a.luogo)
        return a;
    if (CarattereAtteso(digitato) != digitato[15])
        return a;
    a.corretto = true;
    const auto giornoDi = [&](int y) {
        return y * 10000 + static_cast<int>(mese + 1) * 100 + giorno;
    };
    const int prima = anno - 100;
    const bool bisestilePrima = prima % 4 == 0 && (prima % 100 != 0 || prima % 400 == 0);
    const bool esistePrima = giorno <= kGiorni[mese] + (mese == 1 && bisestilePrima ? 1 : 0);
    const int annoPieno = AvvisoAtteso(dati, *a.luogo, giornoDi(anno)) && prima >= 1800 &&
                                  esistePrima && !AvvisoAtteso(dati, *a.luogo, giornoDi(prima))
                              ? prima
                              : anno;
    a.giorno = giornoDi(annoPieno);
    char data[16];
    std::snprintf(data, sizeof data, "%02d/%02d/%04d", giorno, static_cast<int>(mese + 1),
                  annoPieno);
    a.dati = {std::string(w.substr(0, 3)), std::string(w.substr(3, 3)), data, donna ? "F" : "M"};
    return a;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    try {
        gArchivio = new Archivio(CartellaDati(), true);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "The data files in %s cannot be opened: %s\n", CartellaDati(),
                     e.what());
        std::abort();
    }
    gDati = new grezzo::Dati(CartellaDati());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    // Any length: fewer than 16 characters must fail cleanly, more are ignored.
    const std::string_view codice(reinterpret_cast<const char*>(dati), dimensione);
    VistaContata vista;
    const DataOggi oggi{2026, 6, 15};
    const bool corretto = ControllaCodice(codice, vista, *gArchivio, oggi);

    Verifica(vista.luoghi <= 1 && vista.cancellati <= 1, "a place shown or cleared twice");
    const Atteso atteso = Riferimento(codice, *gDati);
    Verifica(corretto == atteso.corretto, "the verdict");
    if (atteso.luogo) {
        // The place shown is the one the code files give for the code.
        const grezzo::Luogo l = gDati->LuogoNumero(*atteso.luogo);
        Verifica(vista.luoghi == 1, "no place shown for a place code that exists");
        Verifica(vista.luogo == l.nome && vista.siglaLuogo == l.provincia,
                 "the place shown is not the one the code files give");
    } else {
        Verifica(vista.luoghi == 0, "a place shown for a place code that does not exist");
    }
    if (corretto) {
        Verifica(vista.dati == 1 && vista.cancellati == 0 && vista.luoghi == 1,
                 "a correct code without its data and place");
        Verifica(vista.mostrati == atteso.dati, "the data shown");
        // The warnings of a correct code: letters in place of digits before the data,
        // and after them the one the place files give for the day of birth.
        Verifica(vista.rifiuti == (atteso.differenziato ? 1 : 0) && vista.avvisi == vista.rifiuti,
                 "the warning of letters in place of digits");
        Verifica(vista.avvisoVigore.empty() != AvvisoAtteso(*gDati, *atteso.luogo, atteso.giorno),
                 "the warning of a place not in force");
        Verifica(vista.avvisoVigore == gArchivio->AvvisoVigore(*atteso.luogo, atteso.giorno),
                 "the warning of a place not in force is not the sources' own");
    } else {
        Verifica(vista.dati == 0 && vista.rifiuti == 1, "a refused code with data or no error");
        // A place shown and then refused is cleared first.
        Verifica(vista.luoghi == vista.cancellati, "a place shown and not cleared");
    }
    return 0;
}
