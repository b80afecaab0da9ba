#include "Comandi.h"

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>

#include "Calcolatore.h"
#include "Csv.h"
#include "Testo.h"
#include "Verificatore.h"
#include "engine/Calcolo.h"
#include "engine/Tabelle.h"
#include "places/ErroreFile.h"

namespace {

// Windows-1252 message to one line of UTF-8 on standard error.
void Scrivi(std::FILE* f, std::string_view w1252) {
    const std::string riga = InUtf8(SuUnaRiga(w1252)) + "\n";
    std::fwrite(riga.data(), 1, riga.size(), f);
}

void ScriviUtf8(std::FILE* f, std::string_view utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), f);
    std::fputc('\n', f);
}

// Opens a CSV input ("-": standard input); closes it on destruction.
struct Ingresso {
    std::FILE* file = nullptr;
    bool proprio = false;
    explicit Ingresso(const std::string& percorso) {
        if (percorso == "-") {
            file = stdin;
        } else {
            file = std::fopen(percorso.c_str(), "rb");
            proprio = file != nullptr;
        }
    }
    ~Ingresso() {
        if (proprio)
            std::fclose(file);
    }
    Ingresso(const Ingresso&) = delete;
    Ingresso& operator=(const Ingresso&) = delete;
};

std::string Minuscole(std::string_view t) {
    std::string out(SenzaSpaziEsterni(t));
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 0x20);
    }
    return out;
}

// Column positions of the names in the header; throws ErroreCsv for a missing or
// repeated column.
std::vector<std::size_t> Colonne(const std::vector<std::string>& intestazione,
                                 const std::vector<std::string_view>& nomi) {
    std::vector<std::size_t> posizioni;
    for (const auto nome : nomi) {
        std::size_t trovate = 0;
        std::size_t posizione = 0;
        for (std::size_t i = 0; i < intestazione.size(); ++i) {
            if (Minuscole(intestazione[i]) == nome) {
                ++trovate;
                posizione = i;
            }
        }
        if (trovate == 0)
            throw ErroreCsv(1, "manca la colonna " + std::string(nome));
        if (trovate > 1)
            throw ErroreCsv(1, "la colonna " + std::string(nome) + " compare due volte");
        posizioni.push_back(posizione);
    }
    return posizioni;
}

// Reads the header of a CSV input; throws ErroreCsv for an empty input.
std::vector<std::string> Intestazione(LettoreCsv& lettore) {
    std::vector<std::string> intestazione;
    if (!lettore.Leggi(intestazione))
        throw ErroreCsv(1, "manca la riga di intestazione");
    return intestazione;
}

void VerificaCampi(const LettoreCsv& lettore, std::size_t attesi) {
    const std::size_t campi = lettore.Campi().size();
    if (campi != attesi) {
        throw ErroreCsv(lettore.RigaRecord(), "il record ha " + std::to_string(campi) +
                                                  " campi, l'intestazione " +
                                                  std::to_string(attesi));
    }
}

// Runs a CSV command; reports a missing file or a malformed input with status 2,
// after writing out the rows done so far.
template <typename Corpo>
int EseguiCsv(const std::string& percorso, Corpo corpo) {
    Ingresso ingresso(percorso);
    if (ingresso.file == nullptr) {
        ScriviUtf8(stderr, "brevando-cli: impossibile aprire " + percorso);
        return kEsitoErrore;
    }
    ScrittoreCsv scrittore(stdout);
    try {
        LettoreCsv lettore(ingresso.file);
        const int esito = corpo(lettore, scrittore);
        scrittore.Svuota();
        return esito;
    } catch (const ErroreCsv& e) {
        scrittore.Svuota();
        ScriviUtf8(stderr, "brevando-cli: CSV non valido, " + std::string(e.what()));
        return kEsitoErrore;
    }
}

// The columns pos of a record as the input has them, when they stand next to one
// another in this order and without quotes: then they are already what the writer
// would put out. The reader's views of two unquoted fields are one separator apart,
// while quotes around either put them further apart; an unquoted field holds no byte
// that the writer would quote.
std::optional<std::string_view> Contigui(std::span<const std::string_view> riga,
                                         const std::vector<std::size_t>& pos) {
    for (std::size_t k = 0; k + 1 < pos.size(); ++k) {
        const std::string_view a = riga[pos[k]];
        const char* const fine = a.data() + a.size();
        if (fine + 1 != riga[pos[k + 1]].data() || *fine != ',')
            return std::nullopt;
    }
    const std::string_view primo = riga[pos.front()];
    const std::string_view ultimo = riga[pos.back()];
    return std::string_view(primo.data(),
                            static_cast<std::size_t>(ultimo.data() + ultimo.size() - primo.data()));
}

// The messages of a check, for the messaggio column (views into esito).
void Messaggi(const EsitoControllo& esito, std::vector<std::string_view>& out) {
    out.clear();
    for (std::size_t i = 0; i < esito.NumMessaggi; ++i) out.push_back(esito.Messaggi[i].second);
}

// The nota column: the change note and the warning on dates of validity, those of
// them there are, joined as the messages of a check are.
void NotaEAvviso(const EsitoCalcolo& esito, ScrittoreCsv& scrittore) {
    std::array<std::string_view, 2> parti;
    std::size_t n = 0;
    if (!esito.Nota.empty())
        parti[n++] = esito.Nota;
    if (!esito.Avviso.empty())
        parti[n++] = esito.Avviso;
    scrittore.CampoMessaggi({parti.data(), n});
}

const char* NomeTipo(TipoMessaggio tipo) {
    switch (tipo) {
        case TipoMessaggio::Errore:
            return "Errore";
        case TipoMessaggio::Informazione:
            return "Nota";
        case TipoMessaggio::Avviso:
            return "Avviso";
    }
    return "";
}

}  // namespace

int ComandoCalcola(BancaDati& dati, const std::vector<std::string>& campi) {
    const auto campo = [&](std::size_t i) {
        return i < campi.size() ? std::string_view(campi[i]) : std::string_view();
    };
    const DatiPersona persona{campo(0), campo(1), campo(2), campo(3), campo(4), campo(5)};
    Calcolatore calcolatore(dati, DataOggi::Corrente());
    EsitoCalcolo esito;
    calcolatore.Calcola(persona, esito);
    if (!esito.Errore.empty()) {
        Scrivi(stderr, esito.Errore);
        return kEsitoNonValido;
    }
    if (!esito.Nota.empty())
        Scrivi(stderr, esito.Nota);
    if (!esito.Avviso.empty())
        Scrivi(stderr, esito.Avviso);
    Scrivi(stdout, esito.Codice);
    return kEsitoValido;
}

int ComandoCalcolaCsv(BancaDati& dati, const std::string& percorso) {
    return EseguiCsv(percorso, [&](LettoreCsv& lettore, ScrittoreCsv& scrittore) {
        static const std::vector<std::string_view> kColonne = {"cognome", "nome",  "sesso",
                                                               "data",    "luogo", "provincia"};
        const std::vector<std::string> intestazione = Intestazione(lettore);
        const std::vector<std::size_t> pos = Colonne(intestazione, kColonne);
        for (const auto nome : kColonne) scrittore.Campo(nome);
        for (const char* nome : {"codice", "nota", "errore"}) scrittore.Campo(nome);
        scrittore.FineRiga();

        Calcolatore calcolatore(dati, DataOggi::Corrente());
        EsitoCalcolo esito;
        int risultato = kEsitoValido;
        while (lettore.Leggi()) {
            VerificaCampi(lettore, intestazione.size());
            const std::span<const std::string_view> riga = lettore.Campi();
            const DatiPersona persona{riga[pos[0]], riga[pos[1]], riga[pos[2]],
                                      riga[pos[3]], riga[pos[4]], riga[pos[5]]};
            calcolatore.Calcola(persona, esito);
            if (const auto tratto = Contigui(riga, pos)) {
                scrittore.CampiCsv(*tratto);
            } else {
                for (std::size_t p : pos) scrittore.Campo(riga[p]);
            }
            scrittore.CampoW1252(esito.Codice);
            NotaEAvviso(esito, scrittore);
            scrittore.CampoMessaggio(esito.Errore);
            scrittore.FineRiga();
            if (!esito.Errore.empty())
                risultato = kEsitoNonValido;
        }
        return risultato;
    });
}

int ComandoControlla(BancaDati& dati, const std::vector<std::string>& codici) {
    Verificatore verificatore(dati, DataOggi::Corrente());
    EsitoControllo esito;
    int risultato = kEsitoValido;
    std::string out;
    for (std::size_t i = 0; i < codici.size(); ++i) {
        verificatore.Controlla(codici[i], esito);
        if (!esito.Corretto)
            risultato = kEsitoNonValido;
        if (i > 0)
            out += '\n';
        out += InUtf8(Verificatore::CodiceDelCampo(codici[i]));
        out += esito.Corretto ? ": corretto\n" : ": errato\n";
        if (esito.DatiMostrati) {
            out += "  Cognome: " + esito.Cognome + "\n";
            out += "  Nome: " + esito.Nome + "\n";
            out += "  Data di nascita: " + esito.Data + "\n";
            out += "  Sesso: " + esito.Sesso + "\n";
        }
        if (esito.LuogoMostrato) {
            out += "  Luogo di nascita: " + InUtf8(esito.Luogo) + " (" + esito.Provincia + ")\n";
            if (!esito.NomeProvincia.empty()) {
                out += "  Provincia: " + InUtf8(esito.NomeProvincia) + "\n";
            }
        }
        for (std::size_t m = 0; m < esito.NumMessaggi; ++m) {
            const auto& [tipo, testo] = esito.Messaggi[m];
            out += std::string("  ") + NomeTipo(tipo) + ": " + InUtf8(SuUnaRiga(testo)) + "\n";
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return risultato;
}

int ComandoControllaCsv(BancaDati& dati, const std::string& percorso) {
    return EseguiCsv(percorso, [&](LettoreCsv& lettore, ScrittoreCsv& scrittore) {
        const std::vector<std::string> intestazione = Intestazione(lettore);
        const std::size_t colonna = Colonne(intestazione, {"codice"})[0];
        for (const char* nome : {"codice", "esito", "cognome", "nome", "data", "sesso", "luogo",
                                 "provincia", "messaggio"}) {
            scrittore.Campo(nome);
        }
        scrittore.FineRiga();

        Verificatore verificatore(dati, DataOggi::Corrente());
        EsitoControllo esito;
        std::vector<std::string_view> messaggi;
        int risultato = kEsitoValido;
        while (lettore.Leggi()) {
            VerificaCampi(lettore, intestazione.size());
            const std::string_view codice = lettore.Campi()[colonna];
            verificatore.Controlla(codice, esito);
            scrittore.Campo(codice);
            scrittore.Campo(esito.Corretto ? "corretto" : "errato");
            const bool mostrati = esito.DatiMostrati;
            scrittore.Campo(mostrati ? std::string_view(esito.Cognome) : std::string_view());
            scrittore.Campo(mostrati ? std::string_view(esito.Nome) : std::string_view());
            scrittore.Campo(mostrati ? std::string_view(esito.Data) : std::string_view());
            scrittore.Campo(mostrati ? std::string_view(esito.Sesso) : std::string_view());
            const bool luogo = esito.LuogoMostrato;
            scrittore.CampoW1252(luogo ? std::string_view(esito.Luogo) : std::string_view());
            scrittore.CampoW1252(luogo ? std::string_view(esito.Provincia) : std::string_view());
            Messaggi(esito, messaggi);
            scrittore.CampoMessaggi(messaggi);
            scrittore.FineRiga();
            if (!esito.Corretto)
                risultato = kEsitoNonValido;
        }
        return risultato;
    });
}

int ComandoLuoghi(BancaDati& dati, const std::string& prefisso, int righe) {
    std::string testo;
    InWindows1252(prefisso, testo);
    Maiuscole(testo);
    if (testo.empty()) {
        ScriviUtf8(stderr, "brevando-cli: indicare l'inizio del nome di un luogo");
        return kEsitoErrore;
    }
    const RisultatoRicerca r = dati.Luoghi().CercaLocalita(testo);
    if (r.Accettato.empty()) {
        Scrivi(stderr, "Nessun luogo comincia con " + testo);
        return kEsitoNonValido;
    }
    if (r.Accettato != testo) {
        Scrivi(stderr, "Nessun luogo comincia con " + testo + ": elenco da " + r.Accettato);
    }
    // The index is checked when the files are opened; a group that still lies
    // outside the place file is a file error, never an empty list.
    if (r.Inizio < 1 || r.Inizio > dati.NumLocalita())
        throw ErroreFile("nurvex.lox", "gruppo fuori da nurvex.loc");
    std::string out;
    for (int k = 0; k < righe && r.Inizio + k <= dati.NumLocalita(); ++k) {
        const Luogo l = dati.Localita(r.Inizio + k);
        const std::string_view tipo = l.NumVariazione > 0 ? l.Variazione : "-";
        std::string riga(l.Nome);
        riga.append("\t").append(l.Provincia).append("\t").append(l.Codice).append("\t");
        riga.append(tipo);
        out += InUtf8(riga) + "\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return r.Accettato == testo ? kEsitoValido : kEsitoNonValido;
}

int ComandoVarianti(BancaDati& dati, const std::string& codice) {
    Verificatore verificatore(dati, DataOggi::Corrente());
    EsitoControllo esito;
    verificatore.Controlla(codice, esito);
    if (!esito.Corretto) {
        for (std::size_t m = 0; m < esito.NumMessaggi; ++m) {
            if (esito.Messaggi[m].first != TipoMessaggio::Informazione) {
                Scrivi(stderr, esito.Messaggi[m].second);
            }
        }
        return kEsitoNonValido;
    }
    // The same positions, in the same order, as the check undoes them.
    static constexpr std::size_t kPosizioni[] = {15, 14, 13, 11, 10, 8, 7};
    std::string base = Verificatore::CodiceDelCampo(codice);
    for (std::size_t p : kPosizioni) {
        char& c = base[p - 1];
        if (c >= '0' && c <= '9')
            continue;
        const int k = Posizione(Omocodici, c);
        if (k == 0)
            break;
        c = Cifre[static_cast<std::size_t>(k - 1)];
    }
    base[15] = CarattereControllo(base);
    std::string out = base + "\n";
    std::string variante = base;
    for (std::size_t p : kPosizioni) {
        char& c = variante[p - 1];
        if (c < '0' || c > '9')
            continue;
        c = Omocodici[static_cast<std::size_t>(c - '0')];
        variante[15] = CarattereControllo(variante);
        out += variante + "\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return kEsitoValido;
}
