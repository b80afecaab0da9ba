#include "engine/Controllo.h"

#include <array>
#include <ctime>

#include "engine/Calcolo.h"
#include "engine/ControlliCalcolo.h"
#include "engine/Predicati.h"
#include "engine/Tabelle.h"

namespace {

// Texts are Windows-1252: \xE8 is "è", \xF9 is "ù".
constexpr const char* kPrimiSei =
    "I primi sei caratteri del codice\r(COGNOME e NOME)\rdevono essere alfabetici !";
constexpr const char* kAnno =
    "Il settimo e ottavo carattere del codice\r(ANNO DI NASCITA)\rdevono essere numerici !";
constexpr const char* kMese =
    "Il nono carattere del codice\r(MESE DI NASCITA)\rdeve essere alfabetico !";
constexpr const char* kGiorno =
    "Il decimo e undicesimo carattere del codice\r(GIORNO DI NASCITA)\rdevono essere numerici !";
constexpr const char* kControllo =
    "Il sedicesimo carattere del codice\r(CARATTERE DI CONTROLLO)\rdeve essere alfabetico !";
constexpr const char* kMeseErrato =
    "Il MESE DI NASCITA\r(nono carattere del codice)\r\xE8 errato !";
constexpr const char* kGiornoErrato =
    "Il GIORNO DI NASCITA\r(decimo e undicesimo carattere del codice)\r\xE8 errato !";
constexpr const char* kComune =
    "Il COMUNE DI NASCITA\r(caratteri dal 12 al 15 del codice)\rnon esiste nel database dei "
    "comuni !";
constexpr const char* kDifferenziato =
    "Il CODICE FISCALE \xE8 corretto.\rSi tratta di codice differenziato dall'Ufficio "
    "Imposte\rin quanto l'espressione alfanumerica relativa\rai primi quindici caratteri del "
    "codice\r\xE8 risultata comune a due o pi\xF9 soggetti!";

constexpr size_t kLunghezza = 16;

std::string MessaggioControlloErrato(char digitato, char calcolato) {
    std::string testo = "Il sedicesimo carattere * ";
    testo += digitato;
    testo += " *\r(carattere di controllo del codice) \xE8 errato !\rDovrebbe essere * ";
    testo += calcolato;
    testo += " *";
    return testo;
}

bool Maiuscola(char c) {
    return c >= 'A' && c <= 'Z';
}
bool Cifra(char c) {
    return c >= '0' && c <= '9';
}

bool TutteMaiuscole(std::string_view testo) {
    for (char c : testo) {
        if (!Maiuscola(c))
            return false;
    }
    return true;
}

// Undoes the letter-for-digit substitution of codes shared by two persons, from the
// right; the first character that is neither a digit nor a substitute letter ends it.
// Returns true when at least one letter was replaced.
bool AnnullaSostituzioni(std::array<char, kLunghezza>& lavoro) {
    static constexpr std::array<int, 7> kPosizioni = {15, 14, 13, 11, 10, 8, 7};
    bool sostituito = false;
    for (int posizione : kPosizioni) {
        char& c = lavoro[static_cast<size_t>(posizione - 1)];
        if (Cifra(c))
            continue;
        const int k = Posizione(Omocodici, c);
        if (k == 0)
            break;
        c = Cifre[static_cast<size_t>(k - 1)];
        sostituito = true;
    }
    return sostituito;
}

// The first 16 characters of the input; a shorter input is padded with blanks,
// which no check accepts, so it fails with a message like any malformed code.
std::array<char, kLunghezza> PrimiSedici(std::string_view codice) {
    std::array<char, kLunghezza> primi;
    primi.fill(' ');
    for (size_t i = 0; i < primi.size() && i < codice.size(); ++i) primi[i] = codice[i];
    return primi;
}

std::string DueCifre(int n) {
    return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

bool Fallisce(VistaControllo& vista, const char* testo) {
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
    const std::array<char, kLunghezza> digitato = PrimiSedici(codice);
    std::array<char, kLunghezza> lavoro = digitato;
    const bool sostituito = AnnullaSostituzioni(lavoro);
    const std::string_view w(lavoro.data(), lavoro.size());

    if (!TutteMaiuscole(w.substr(0, 6)))
        return Fallisce(vista, kPrimiSei);
    if (!SoloCifre(w.substr(6, 2)))
        return Fallisce(vista, kAnno);
    if (!Maiuscola(w[8]))
        return Fallisce(vista, kMese);
    if (!SoloCifre(w.substr(9, 2)))
        return Fallisce(vista, kGiorno);
    if (!Maiuscola(w[15]))
        return Fallisce(vista, kControllo);

    const std::string cognome(w.substr(0, 3));
    const std::string nome(w.substr(3, 3));
    const std::string anno(w.substr(6, 2));
    const int mese = Posizione(Mesi, w[8]);
    const std::string codiceLuogo(w.substr(11, 4));
    if (mese == 0)
        return Fallisce(vista, kMeseErrato);

    int giorno = (w[9] - '0') * 10 + (w[10] - '0');
    std::string sesso = "M";
    if (giorno > 31) {
        sesso = "F";
        giorno -= 40;
    }
    const int annoPieno = AnnoNelSecolo((w[6] - '0') * 10 + (w[7] - '0'), oggi);
    if (giorno < 1 || giorno > GiorniDelMese(mese, annoPieno))
        return Fallisce(vista, kGiornoErrato);

    const std::optional<int> numero = fonti.CercaCodice(codiceLuogo);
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
        vista.MostraMessaggio(MessaggioControlloErrato(digitato[15], calcolato),
                              TipoMessaggio::Avviso);
        return false;
    }
    if (sostituito)
        vista.MostraMessaggio(kDifferenziato, TipoMessaggio::Avviso);

    vista.MostraDati(cognome, nome, DueCifre(giorno) + "/" + DueCifre(mese) + "/" + anno, sesso);
    // The code stays correct: the warning only tells that its place code belongs to
    // another period.
    const std::string avviso = fonti.AvvisoVigore(*numero, annoPieno * 10000 + mese * 100 + giorno);
    if (!avviso.empty())
        vista.MostraMessaggio(avviso, TipoMessaggio::Avviso);
    return true;
}
