#include "Comandi.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <span>

#include "Calcolatore.h"
#include "Csv.h"
#include "Testo.h"
#include "Verificatore.h"
#include "engine/Omocodia.h"
#include "places/ErroreFile.h"
#include "places/Maiuscole.h"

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
        if (trovate == 0) {
            std::string cosa = "manca la colonna " + std::string(nome);
            // A spreadsheet set to Italian saves its CSV with semicolons.
            if (intestazione.size() == 1 && intestazione[0].find(';') != std::string::npos)
                cosa += ": le colonne vanno separate da virgole, non da punti e virgola";
            throw ErroreCsv(1, cosa);
        }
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

// The high bit of each byte of w that is ASCII and above the comma, which is itself
// above the quote and the line breaks: the writer puts such bytes out as they are.
// Each byte is tested on its low seven bits, where no sum carries into the next byte.
constexpr uint64_t SopraLaVirgola(uint64_t w) {
    return ((w & ~gruppi::kAlto) + gruppi::kUno * (0x80 - ',' - 1)) & ~w & gruppi::kAlto;
}
static_assert(SopraLaVirgola(0x2C2D7F80FF2E7A22ULL) == 0x0080800000808000ULL);

// The columns codice, esito, cognome, nome, data and sesso of a check. A code is
// letters and digits, and so are the data decoded from it but for the slashes of
// the date: none of them asks for quotes, and the six fields go to the writer laid
// out in one piece, once a look at all their bytes has found none that might. Any
// other code is written field by field.
void CodiceEDati(std::string_view codice, const EsitoControllo& esito, ScrittoreCsv& scrittore) {
    constexpr std::size_t kCodice = 16;  // the usual length, copied as one piece
    // Both padded to eight bytes, for a copy of one size.
    const std::string_view risultato =
        esito.Corretto ? "corretto" : std::string_view("errato\0", 8);
    const std::size_t lunghezzaRisultato = esito.Corretto ? 8 : 6;
    if (codice.size() <= kCodice) {
        // Each piece is copied whole with some bytes past it, which the next one
        // overwrites; the separators go in last, so that the look sees only the texts.
        std::array<char, 64> riga;
        std::array<char*, 5> separatori;
        char* p = riga.data();
        if (codice.size() == kCodice)
            std::memcpy(p, codice.data(), kCodice);
        else
            std::memcpy(p, codice.data(), codice.size());
        p += codice.size();
        separatori[0] = p++;
        std::memcpy(p, risultato.data(), 8);
        p += lunghezzaRisultato;
        separatori[1] = p++;
        if (esito.DatiMostrati) {
            p = esito.Cognome.CopiaIn(p);
            separatori[2] = p++;
            p = esito.Nome.CopiaIn(p);
            separatori[3] = p++;
            p = esito.Data.CopiaIn(p);
            separatori[4] = p++;
            p = esito.Sesso.CopiaIn(p);
        } else {
            for (std::size_t k = 2; k < separatori.size(); ++k) separatori[k] = p++;
        }
        for (char* s : separatori) *s = '-';
        const auto n = static_cast<std::size_t>(p - riga.data());
        std::memset(p, '-', 8);  // the last group's bytes past the end pass the look
        uint64_t sopra = gruppi::kAlto;
        for (std::size_t i = 0; i < n; i += 8) sopra &= SopraLaVirgola(gruppi::Carica(&riga[i]));
        if (sopra == gruppi::kAlto) {
            for (char* s : separatori) *s = ',';
            scrittore.CampiCsv({riga.data(), n});
            return;
        }
    }
    scrittore.Campo(codice);
    scrittore.Campo(risultato.substr(0, lunghezzaRisultato));
    const bool mostrati = esito.DatiMostrati;
    scrittore.Campo(mostrati ? esito.Cognome.Vista() : std::string_view());
    scrittore.Campo(mostrati ? esito.Nome.Vista() : std::string_view());
    scrittore.Campo(mostrati ? esito.Data.Vista() : std::string_view());
    scrittore.Campo(mostrati ? esito.Sesso.Vista() : std::string_view());
}

// The luogo and provincia columns of a check. Nearly every place's name and
// abbreviation are ASCII, which is the same in Windows-1252 and in UTF-8: those are
// written as they are, with no conversion.
void LuogoEProvincia(std::string_view luogo, std::string_view provincia, ScrittoreCsv& scrittore) {
    if (SoloAscii(luogo) && SoloAscii(provincia)) {
        scrittore.Campo(luogo);
        scrittore.Campo(provincia);
    } else {
        scrittore.CampoW1252(luogo);
        scrittore.CampoW1252(provincia);
    }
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

int ComandoCalcola(Archivio& dati, const std::vector<std::string>& campi) {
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

int ComandoCalcolaCsv(Archivio& dati, const std::string& percorso) {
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

int ComandoControlla(Archivio& dati, const std::vector<std::string>& codici) {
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
            out.append("  Cognome: ").append(esito.Cognome.Vista()) += '\n';
            out.append("  Nome: ").append(esito.Nome.Vista()) += '\n';
            out.append("  Data di nascita: ").append(esito.Data.Vista()) += '\n';
            out.append("  Sesso: ").append(esito.Sesso.Vista()) += '\n';
        }
        if (esito.LuogoMostrato) {
            out += "  Luogo di nascita: " + InUtf8(esito.Luogo) + " (";
            out.append(esito.Provincia) += ")\n";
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

int ComandoControllaCsv(Archivio& dati, const std::string& percorso) {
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
            CodiceEDati(codice, esito, scrittore);
            const bool luogo = esito.LuogoMostrato;
            LuogoEProvincia(luogo ? esito.Luogo : std::string_view(),
                            luogo ? esito.Provincia : std::string_view(), scrittore);
            if (esito.NumMessaggi == 0) {  // most rows: an empty field
                scrittore.Campo({});
            } else {
                Messaggi(esito, messaggi);
                scrittore.CampoMessaggi(messaggi);
            }
            scrittore.FineRiga();
            if (!esito.Corretto)
                risultato = kEsitoNonValido;
        }
        return risultato;
    });
}

int ComandoLuoghi(Archivio& dati, const std::string& prefisso, int righe) {
    std::string testo;
    InWindows1252(prefisso, testo);
    MaiuscoleWindows1252(testo);
    if (testo.empty()) {
        ScriviUtf8(stderr, "brevando-cli: indicare l'inizio del nome di un luogo");
        return kEsitoErrore;
    }
    const RisultatoRicerca r = dati.CercaLocalita(testo);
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

int ComandoVarianti(Archivio& dati, const std::string& codice) {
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
    std::string out;
    for (const std::string& variante : VariantiOmocodia(Verificatore::CodiceDelCampo(codice)))
        out += variante + "\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return kEsitoValido;
}
