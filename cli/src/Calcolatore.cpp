#include "Calcolatore.h"

#include <algorithm>

#include "Testo.h"
#include "engine/Calcolo.h"
#include "engine/Predicati.h"
#include "places/NomiSimili.h"
#include "places/Record.h"

namespace brevando::cli {

using namespace brevando::motore;
using namespace brevando::luoghi;

namespace {

// Windows-1252: \xE8 is "è", \xF9 is "ù".
constexpr std::string_view kSessoErrato = "Il Sesso deve essere M o F !";

bool CodiceLuogo(std::string_view t) {
    return t.size() == 4 && t[0] >= 'A' && t[0] <= 'Z' && Cifra(t[1]) && Cifra(t[2]) && Cifra(t[3]);
}

// A group of one or two digits, as a number; -1 otherwise.
int Numero(std::string_view g, std::size_t massimo) {
    if (g.empty() || g.size() > massimo)
        return -1;
    int n = 0;
    for (char c : g) {
        if (!Cifra(c))
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

void Campo(std::string_view utf8, std::string& out) {
    InMaiuscole(SenzaSpaziEsterni(utf8), out);
}

// The usual forms GG/MM/AAAA and GG/MM/AA, read at their fixed places into the
// field's text (emptied for a day that the four-digit year does not have), and the
// four-digit year into anno. False when the text has another form.
bool DataConSeparatoriFissi(std::string_view t, std::string& data, int& anno) {
    if ((t.size() != 10 && t.size() != 8) || t[2] != '/' || t[5] != '/' || !Cifra(t[0]) ||
        !Cifra(t[1]) || !Cifra(t[3]) || !Cifra(t[4]) || !Cifra(t[6]) || !Cifra(t[7]))
        return false;
    if (t.size() == 10) {
        if (!Cifra(t[8]) || !Cifra(t[9]))
            return false;
        const int giorno = (t[0] - '0') * 10 + (t[1] - '0');
        const int mese = (t[3] - '0') * 10 + (t[4] - '0');
        anno = (t[6] - '0') * 1000 + (t[7] - '0') * 100 + (t[8] - '0') * 10 + (t[9] - '0');
        if (giorno < 1 || giorno > GiorniDelMese(mese, anno)) {
            data.clear();
            return true;
        }
    }
    // The year as written: the form's check refuses one before 1800 or a future day.
    data.assign(t);
    return true;
}

}  // namespace

Calcolatore::Calcolatore(Archivio& dati, const DataOggi& oggi)
    : dati_(dati), oggi_(oggi), calcolo_(dati, oggi) {}

void Calcolatore::DataDelCampo(std::string_view testo, std::string& data) {
    int anno4 = 0;
    if (DataConSeparatoriFissi(testo, data, anno4))
        return;
    data.clear();
    const auto b1 = testo.find('/');
    const auto b2 = b1 == std::string_view::npos ? b1 : testo.find('/', b1 + 1);
    if (b2 == std::string_view::npos)
        return;
    const std::string_view anno = testo.substr(b2 + 1);
    const int giorno = Numero(testo.substr(0, b1), 2);
    const int mese = Numero(testo.substr(b1 + 1, b2 - b1 - 1), 2);
    if (giorno < 0 || mese < 0 || (anno.size() != 2 && anno.size() != 4) || Numero(anno, 4) < 0)
        return;
    // A full year is checked as it stands (29/02/1900 does not exist) and kept whole.
    anno4 = anno.size() == 4 ? Numero(anno, 4) : 0;
    if (anno.size() == 4 && (giorno < 1 || giorno > GiorniDelMese(mese, anno4)))
        return;
    data = "00/00/";
    data[0] = static_cast<char>('0' + giorno / 10);
    data[1] = static_cast<char>('0' + giorno % 10);
    data[3] = static_cast<char>('0' + mese / 10);
    data[4] = static_cast<char>('0' + mese % 10);
    data.append(anno);
}

void Calcolatore::AltreGrafie(std::string_view nome, std::string_view provincia) {
    const auto chiave = [](std::string_view testo, std::string& fuori) {
        fuori.clear();
        AggiungiFormaPiana(testo, fuori);
        for (char& c : fuori) {
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        }
    };
    if (perGrafia_.empty()) {
        std::string k;
        for (int n = 1; n <= dati_.NumLocalita(); ++n) {
            chiave(dati_.Localita(n).Nome, k);
            perGrafia_[k].push_back(n);
        }
    }
    std::string k;
    chiave(nome, k);
    const auto it = perGrafia_.find(k);
    if (it == perGrafia_.end())
        return;
    // PATERNO' is PATERN\xD2, and never PATERNO: an accent typed, with its letter or
    // as an apostrophe after the vowel, counts first. FORLI finds FORL\xCC either way.
    const std::string testoPiano = FormaPiana(nome);
    for (const Confronto confronto : {Confronto::AccentiDelTesto, Confronto::SenzaAccenti}) {
        for (const int n : it->second) {
            const std::string piano = FormaPiana(dati_.Localita(n).Nome);
            if (piano.size() == testoPiano.size() &&
                CominciaSimilePiano(piano, testoPiano, confronto) && NellaProvincia(n, provincia))
                candidati_.push_back(n);
        }
        if (!candidati_.empty())
            return;
    }
}

bool Calcolatore::NellaProvincia(int n, std::string_view provincia) const {
    return provincia.empty() || gruppi::StessoTesto(dati_.Localita(n).Provincia, provincia);
}

int Calcolatore::RisolviLuogo(std::string_view luogo, uint64_t hash, std::string_view provincia,
                              std::string& errore) {
    const bool perCodice = CodiceLuogo(luogo);
    int primo = perCodice ? dati_.PrimoConCodice(luogo) : dati_.PrimoConNome(luogo, hash);
    // The place files keep the first 35 characters of a name: the few longer official
    // names (CASTELVECCHIO DI SANTA MARIA MAGGIORE ...) are found by those, as the
    // window's list finds them when such a name is typed or pasted whole.
    std::string_view nomeCercato = luogo;
    if (primo == 0 && !perCodice && luogo.size() > TLocalita::LunghezzaNome) {
        nomeCercato = SenzaSpaziEsterni(luogo.substr(0, TLocalita::LunghezzaNome));
        primo = dati_.PrimoConNome(nomeCercato);
    }
    const auto successivo = [&](int n) {
        return perCodice ? dati_.SuccessivoConCodice(n) : dati_.Successivo(n);
    };
    // The usual case, a name that one place holds: nothing to gather.
    if (primo != 0 && successivo(primo) == 0 && NellaProvincia(primo, provincia))
        return primo;
    std::vector<int>& candidati = candidati_;
    candidati.clear();
    for (int n = primo; n != 0; n = successivo(n)) {
        if (NellaProvincia(n, provincia))
            candidati.push_back(n);
    }
    // The name as written wins; when no place of the province given bears it, the
    // places whose names differ from it in accents, apostrophes or blanks only.
    if (candidati.empty() && !perCodice)
        AltreGrafie(nomeCercato, provincia);
    // The place as the messages name it.
    const auto nome = [&] {
        std::string testo(luogo);
        if (!provincia.empty())
            testo.append(" (").append(provincia).append(")");
        return testo;
    };
    if (candidati.empty()) {
        errore = "Il Luogo di Nascita " + nome() + " non esiste nel database dei comuni !";
        return 0;
    }
    // Places that share the code give the same fiscal code (FORL\xCC of FC and of FO, a
    // name and its other names): take the one without a change note (the place as it
    // is now), else the first.
    const Luogo primoCandidato = dati_.Localita(candidati[0]);
    bool stessoCodice = true;
    bool stessoNome = true;
    for (int n : candidati) {
        const Luogo l = dati_.Localita(n);
        stessoCodice = stessoCodice && l.Codice == primoCandidato.Codice;
        stessoNome =
            stessoNome && l.Nome == primoCandidato.Nome && l.Provincia == primoCandidato.Provincia;
    }
    if (stessoCodice) {
        for (int n : candidati) {
            if (dati_.Localita(n).NumVariazione <= 0)
                return n;
        }
        return candidati[0];
    }
    // One name and province under several codes: the day of birth decides, when only
    // one of them was in force then or, none being, one was nearest to it.
    if (!perCodice && stessoNome) {
        // The day of birth is read here only: few names need it.
        const int32_t nascita = GiornoDiNascita(campi_.Data, oggi_);
        if (const auto n =
                LuogoInVigoreTra(dati_, primoCandidato.Nome, primoCandidato.Provincia, nascita)) {
            return *n;
        }
    }
    errore = "Il Luogo di Nascita " + nome() + " corrisponde a pi\xF9 localit\xE0:";
    for (int n : candidati) {
        const Luogo l = dati_.Localita(n);
        errore.append("\r")
            .append(l.Nome)
            .append(" (")
            .append(l.Provincia)
            .append(") ")
            .append(l.Codice);
    }
    errore += "\rIndicare la provincia o il codice del luogo !";
    return 0;
}

void Calcolatore::Calcola(const DatiPersona& persona, EsitoCalcolo& esito) {
    // The place first: its lookup waits on memory, so it is asked for early and the
    // other fields are read meanwhile.
    Campo(persona.Luogo, campi_.Luogo);
    const bool perNome = !campi_.Luogo.empty() && !CodiceLuogo(campi_.Luogo);
    const uint64_t hash = perNome ? dati_.AnticipaNome(campi_.Luogo) : 0;
    Campo(persona.Cognome, campi_.Cognome);
    Campo(persona.Nome, campi_.Nome);
    if (perNome)
        dati_.AnticipaPrimo(hash);
    Campo(persona.Sesso, campi_.Sesso);
    Campo(persona.Provincia, provincia_);
    DataDelCampo(SenzaSpaziEsterni(persona.Data), campi_.Data);

    // The window's sex field takes only M or F; anything else would have been
    // emptied there, so it fails where the empty field fails, with its own message.
    const bool sessoErrato = !campi_.Sesso.empty() && campi_.Sesso != "M" && campi_.Sesso != "F";
    if (sessoErrato)
        campi_.Sesso.clear();

    int numero = 0;
    erroreLuogo_.clear();
    if (!campi_.Luogo.empty())
        numero = RisolviLuogo(campi_.Luogo, hash, provincia_, erroreLuogo_);
    campi_.LuogoScelto = numero > 0;
    if (numero > 0)
        dati_.AnticipaLuogo(numero);

    calcolo_.Calcola(campi_, numero, esito);
    // The command line names what the window's fields would not let through.
    if (!esito.Errore.empty()) {
        if (esito.CampoErrato == CampoCalcolo::Sesso && sessoErrato)
            esito.Errore = kSessoErrato;
        else if (esito.CampoErrato == CampoCalcolo::Luogo && !erroreLuogo_.empty())
            esito.Errore = erroreLuogo_;
    }
}

}  // namespace brevando::cli
