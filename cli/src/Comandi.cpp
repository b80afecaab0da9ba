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
#include "LottiCsv.h"
#include "Testo.h"
#include "Verificatore.h"
#include "engine/Omocodia.h"
#include "places/ErroreFile.h"
#include "places/Maiuscole.h"

namespace brevando::cli {

using namespace brevando::motore;
using namespace brevando::luoghi;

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

// The forms in which the file is read and its answer written: the form the file's
// start tells, but for what the options give.
struct Forme {
    FormaCsv ingresso, uscita;
};

// The first block of the file tells its form. A semicolon file whose first block is all
// ASCII, as a spreadsheet with Italian settings may save a list in Windows-1252 whose
// first accented letter comes later, is looked at further for its encoding (up to
// LettoreCsv::MassimoRecord bytes), which costs the memory that holds them: a comma
// file, in the usual form, pays nothing for that.
Forme FormeDelFile(LettoreCsv& lettore, const OpzioniCsv& opzioni) {
    Forme f;
    f.ingresso = lettore.Forma(false);
    if (opzioni.separatore)
        f.ingresso.separatore = *opzioni.separatore;
    if (!opzioni.codifica && f.ingresso.separatore == ';')
        f.ingresso.codifica = lettore.Forma(true).codifica;
    if (opzioni.codifica)
        f.ingresso.codifica = *opzioni.codifica;
    f.uscita = f.ingresso;
    if (opzioni.uscitaUtf8) {
        f.uscita.codifica = CodificaCsv::Utf8;
        f.uscita.bom = true;
    }
    f.uscita.bom = f.uscita.bom && f.uscita.codifica == CodificaCsv::Utf8;
    return f;
}

// Runs corpo, the batch, with the writer; what was written goes out also when the
// input turns out malformed.
template <typename Scrittore, typename Corpo>
int Elabora(Scrittore& scrittore, Corpo corpo) {
    try {
        const int esito = corpo();
        scrittore.Svuota();
        return esito;
    } catch (const ErroreCsv&) {
        scrittore.Svuota();
        throw;
    }
}

// Runs a CSV command; reports a missing file or a malformed input with status 2,
// after writing out the rows done so far. A file whose answer has the usual form goes
// to usuale with the writer of that form, as ever; any other to inForma, with the
// writer of the answer's form and the file's encoding.
template <typename Usuale, typename InForma>
int EseguiCsv(const std::string& percorso, const OpzioniCsv& opzioni, Usuale usuale,
              InForma inForma) {
    Ingresso ingresso(percorso);
    if (ingresso.file == nullptr) {
        ScriviUtf8(stderr, "brevando-cli: impossibile aprire " + percorso);
        return kEsitoErrore;
    }
    try {
        LettoreCsv lettore(ingresso.file);
        const Forme forme = FormeDelFile(lettore, opzioni);
        lettore.Separatore(forme.ingresso.separatore);
        if (forme.uscita == FormaCsv{}) {  // and so the file too
            ScrittoreCsv scrittore(stdout);
            return Elabora(scrittore, [&] { return usuale(lettore, scrittore); });
        }
        ScrittoreCsvScelto scrittore(stdout, FormaScelta(forme.uscita));
        return Elabora(scrittore,
                       [&] { return inForma(lettore, scrittore, forme.ingresso.codifica); });
    } catch (const ErroreCsv& e) {
        ScriviUtf8(stderr, "brevando-cli: CSV non valido, " + std::string(e.what()));
        return kEsitoErrore;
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

int ComandoCalcolaCsv(Archivio& dati, const std::string& percorso, const OpzioniCsv& opzioni) {
    return EseguiCsv(
        percorso, opzioni,
        [&](LettoreCsv& lettore, ScrittoreCsv& scrittore) {
            return LottoCalcola<DaUtf8>(dati, lettore, scrittore);
        },
        [&](LettoreCsv& lettore, ScrittoreCsvScelto& scrittore, CodificaCsv codifica) {
            return CalcolaInForma(dati, lettore, scrittore, codifica);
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

int ComandoControllaCsv(Archivio& dati, const std::string& percorso, const OpzioniCsv& opzioni) {
    return EseguiCsv(
        percorso, opzioni,
        [&](LettoreCsv& lettore, ScrittoreCsv& scrittore) {
            return LottoControlla<DaUtf8>(dati, lettore, scrittore);
        },
        [&](LettoreCsv& lettore, ScrittoreCsvScelto& scrittore, CodificaCsv codifica) {
            return ControllaInForma(dati, lettore, scrittore, codifica);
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

}  // namespace brevando::cli
