#include "engine/Controllo.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "Classi.h"
#include "Otto.h"
#include "engine/Calcolo.h"
#include "engine/ControlliCalcolo.h"
#include "engine/DueCifre.h"
#include "engine/Predicati.h"
#include "engine/Tabelle.h"

namespace brevando::motore {

namespace {

// Texts are Windows-1252: \xE8 is "è", \xF9 is "ù".
constexpr std::string_view kPrimiSei =
    "I primi sei caratteri del codice\r(COGNOME e NOME)\rdevono essere alfabetici !";
constexpr std::string_view kAnno =
    "Il settimo e ottavo carattere del codice\r(ANNO DI NASCITA)\rdevono essere numerici !";
constexpr std::string_view kMese =
    "Il nono carattere del codice\r(MESE DI NASCITA)\rdeve essere alfabetico !";
constexpr std::string_view kGiorno =
    "Il decimo e undicesimo carattere del codice\r(GIORNO DI NASCITA)\rdevono essere numerici !";
constexpr std::string_view kControllo =
    "Il sedicesimo carattere del codice\r(CARATTERE DI CONTROLLO)\rdeve essere alfabetico !";
constexpr std::string_view kMeseErrato =
    "Il MESE DI NASCITA\r(nono carattere del codice)\r\xE8 errato !";
constexpr std::string_view kGiornoErrato =
    "Il GIORNO DI NASCITA\r(decimo e undicesimo carattere del codice)\r\xE8 errato !";
constexpr std::string_view kComune =
    "Il COMUNE DI NASCITA\r(caratteri dal 12 al 15 del codice)\rnon esiste nel database dei "
    "comuni !";
constexpr std::string_view kDifferenziato =
    "Il CODICE FISCALE \xE8 corretto.\rSi tratta di codice differenziato dall'Ufficio "
    "Imposte\rin quanto l'espressione alfanumerica relativa\rai primi quindici caratteri del "
    "codice\r\xE8 risultata comune a due o pi\xF9 soggetti!";

constexpr size_t kLunghezza = 16;
using Codice16 = std::array<char, kLunghezza>;

// M9: the typed sixteenth character and the computed one set into the message.
constexpr std::string_view kControlloErrato =
    "Il sedicesimo carattere * ? *\r(carattere di controllo del codice) \xE8 errato !\r"
    "Dovrebbe essere * ? *";
constexpr size_t kPostoDigitato = 26;
constexpr size_t kPostoCalcolato = kControlloErrato.size() - 3;
static_assert(kControlloErrato[kPostoDigitato] == '?' && kControlloErrato[kPostoCalcolato] == '?');

bool Maiuscola(char c) {
    return c >= 'A' && c <= 'Z';
}

bool TutteMaiuscole(std::string_view testo) {
    for (char c : testo) {
        if (!Maiuscola(c))
            return false;
    }
    return true;
}

using otto::Cifre;
using otto::kAlto;
using otto::Maiuscole;
using otto::Otto;

// Which bytes must be what, in the first eight characters and in the last eight.
constexpr uint64_t kLettereBasse = 0x0000808080808080ULL;   // 1-6: surname and name
constexpr uint64_t kCifreBasse = 0x8080000000000000ULL;     // 7-8: year
constexpr uint64_t kLettereAlte = 0x8000000000000080ULL;    // 9: month, 16: check
constexpr uint64_t kCifreAlte = 0x0000000000808000ULL;      // 10-11: day
constexpr uint64_t kOmocodiceAlte = 0x0080808000808000ULL;  // 10-11, 13-15

// Which of the sixteen characters are capitals and which are digits.
struct Classi16 {
    uint64_t maiuscoleBasse, cifreBasse, maiuscoleAlte, cifreAlte;
};

Classi16 Classifica(const Codice16& w) {
    const uint64_t basse = Otto(w.data());
    const uint64_t alte = Otto(w.data() + 8);
    return {Maiuscole(basse), Cifre(basse), Maiuscole(alte), Cifre(alte)};
}

// Every place that a substitute letter may take holds a digit: nothing to undo, as
// in nearly every code.
bool CifreAlPosto(const Classi16& c) {
    return (c.cifreBasse & kCifreBasse) == kCifreBasse &&
           (c.cifreAlte & kOmocodiceAlte) == kOmocodiceAlte;
}

// Undoes the letter-for-digit substitution of codes shared by two persons, from the
// right; the first character that is neither a digit nor a substitute letter ends it.
// Returns true when at least one letter was replaced.
bool AnnullaSostituzioni(Codice16& lavoro) {
    bool sostituito = false;
    for (const std::size_t posizione : PosizioniOmocodia) {
        char& c = lavoro[posizione];
        if (Cifra(c))
            continue;
        const char cifra = classi::k.cifraOmocodice[classi::Byte(c)];
        if (cifra == '\0')
            break;
        c = cifra;
        sostituito = true;
    }
    return sostituito;
}

// The first 16 characters of the input; a shorter input is padded with blanks,
// which no check accepts, so it fails with a message like any malformed code.
Codice16 PrimiSedici(std::string_view codice) {
    Codice16 primi;
    if (codice.size() >= kLunghezza) {
        std::memcpy(primi.data(), codice.data(), kLunghezza);
        return primi;
    }
    primi.fill(' ');
    std::memcpy(primi.data(), codice.data(), codice.size());
    return primi;
}

// The layout of a code: letters, year digits, month letter, day digits, check letter.
// Answered eight characters at a time, for the common case of a well-formed code;
// the checks below, in the order of their messages, run only when this says no.
bool BenFormato(const Classi16& c) {
    return (c.maiuscoleBasse & kLettereBasse) == kLettereBasse &&
           (c.cifreBasse & kCifreBasse) == kCifreBasse &&
           (c.maiuscoleAlte & kLettereAlte) == kLettereAlte &&
           (c.cifreAlte & kCifreAlte) == kCifreAlte;
}

bool Fallisce(VistaControllo& vista, std::string_view testo) {
    vista.MostraMessaggio(testo, TipoMessaggio::Errore);
    return false;
}

}  // namespace

DataOggi DataOggi::Corrente() {
    const std::time_t adesso = std::time(nullptr);
    std::tm locale{};
    localtime_r(&adesso, &locale);
    return {locale.tm_year + 1900, locale.tm_mon + 1, locale.tm_mday};
}

bool ControllaCodice(std::string_view codice, VistaControllo& vista, FontiControllo& fonti,
                     const DataOggi& oggi) {
    const Codice16 digitato = PrimiSedici(codice);
    Codice16 lavoro = digitato;
    Classi16 classi = Classifica(lavoro);
    bool sostituito = false;
    if (!CifreAlPosto(classi)) {
        sostituito = AnnullaSostituzioni(lavoro);
        classi = Classifica(lavoro);
    }
    const std::string_view w(lavoro.data(), lavoro.size());

    if (!BenFormato(classi)) {
        if (!TutteMaiuscole(w.substr(0, 6)))
            return Fallisce(vista, kPrimiSei);
        if (!SoloCifre(w.substr(6, 2)))
            return Fallisce(vista, kAnno);
        if (!Maiuscola(w[8]))
            return Fallisce(vista, kMese);
        if (!SoloCifre(w.substr(9, 2)))
            return Fallisce(vista, kGiorno);
        return Fallisce(vista, kControllo);
    }

    const int mese = classi::k.mese[classi::Byte(w[8])];
    if (mese == 0)
        return Fallisce(vista, kMeseErrato);

    int giorno = (w[9] - '0') * 10 + (w[10] - '0');
    std::string_view sesso = "M";
    if (giorno > 31) {
        sesso = "F";
        giorno -= 40;
    }
    int annoPieno = AnnoNelSecolo((w[6] - '0') * 10 + (w[7] - '0'), oggi);
    // A person is born before today: a day of this year still to come is of the
    // century before (on 18/12/2026 a code of 31/12/26 is of 1926).
    if (annoPieno == oggi.anno && mese * 100 + giorno > oggi.mese * 100 + oggi.giorno)
        annoPieno -= 100;
    if (giorno < 1 || giorno > GiorniDelMese(mese, annoPieno))
        return Fallisce(vista, kGiornoErrato);

    const std::optional<int> numero = fonti.CercaCodice(std::string_view(w.data() + 11, 4));
    if (!numero)
        return Fallisce(vista, kComune);

    const LuogoControllo luogo = fonti.LeggiLocalita(*numero);
    vista.MostraLuogo(luogo.Nome, luogo.Provincia);
    if (luogo.NumVariazione > 0) {
        vista.MostraMessaggio(fonti.NotaVariazione(luogo), TipoMessaggio::Informazione);
    }
    // An empty abbreviation names no province.
    if (!luogo.Provincia.empty()) {
        if (const auto nomeProvincia = fonti.CercaProvincia(luogo.Provincia)) {
            vista.MostraProvincia(*nomeProvincia);
        }
    }

    // The check character is computed on the code as typed, substitute letters included.
    const char calcolato = CarattereControllo(std::string_view(digitato.data(), 15));
    if (calcolato != digitato[15]) {
        vista.CancellaLuogo();
        std::array<char, kControlloErrato.size()> testo;
        kControlloErrato.copy(testo.data(), testo.size());
        testo[kPostoDigitato] = digitato[15];
        testo[kPostoCalcolato] = calcolato;
        vista.MostraMessaggio(std::string_view(testo.data(), testo.size()), TipoMessaggio::Avviso);
        return false;
    }
    if (sostituito)
        vista.MostraMessaggio(kDifferenziato, TipoMessaggio::Avviso);

    // The code stays correct: the warning only tells that its place code belongs to
    // another period. The year has two digits: when the place was in force on the day
    // a century before, and not on the day of today's rule, the code is of that
    // century (a LONGARONE code of 20 is of 1920: in 2020 LONGARONE was no more).
    const auto giornoDi = [&](int anno) { return anno * 10000 + mese * 100 + giorno; };
    std::string_view avviso = fonti.AvvisoVigore(*numero, giornoDi(annoPieno));
    if (!avviso.empty()) {
        const int primaAnno = annoPieno - 100;
        if (primaAnno >= PrimoAnnoNascita && giorno <= GiorniDelMese(mese, primaAnno) &&
            fonti.SenzaAvvisoVigore(*numero, giornoDi(primaAnno))) {
            annoPieno = primaAnno;
            avviso = {};
        } else {
            // The second question spent the first answer's view.
            avviso = fonti.AvvisoVigore(*numero, giornoDi(annoPieno));
        }
    }

    // "dd/MM/yyyy"
    char data[10] = {'0', '0', '/', '0', '0', '/', '0', '0', w[6], w[7]};
    ScriviDueCifre(data, static_cast<unsigned>(giorno));
    ScriviDueCifre(data + 3, static_cast<unsigned>(mese));
    ScriviDueCifre(data + 6, static_cast<unsigned>(annoPieno / 100));
    vista.MostraDati(std::string_view(w.data(), 3), std::string_view(w.data() + 3, 3),
                     std::string_view(data, sizeof data), sesso);
    if (!avviso.empty())
        vista.MostraMessaggio(avviso, TipoMessaggio::Avviso);
    return true;
}

bool ControllaDigitato(std::string_view codice, VistaControllo& vista, FontiControllo& fonti,
                       const DataOggi& oggi) {
    // Windows-1252: \xE8 is "Ã¨".
    if (codice.empty()) {
        vista.MostraMessaggio("Manca il Codice Fiscale da controllare !", TipoMessaggio::Errore);
        return false;
    }
    // The window's field holds at most 16 characters; a longer code cannot be typed
    // there, and elsewhere it is refused rather than silently cut.
    if (codice.size() != 16) {
        vista.MostraMessaggio(
            "La lunghezza del Codice Fiscale \xE8 errata !\rDeve essere di sedici caratteri.",
            TipoMessaggio::Errore);
        return false;
    }
    return ControllaCodice(codice, vista, fonti, oggi);
}

}  // namespace brevando::motore
