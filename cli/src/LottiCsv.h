#pragma once
// The row loops of the CSV batches, as templates over the way the fields of the file
// are decoded (DaUtf8, DaW1252) and the writer of the answer (ScrittoreCsv for the
// usual form, ScrittoreCsvScelto for any other). Comandi.cpp has them for the usual
// form and LottiCsv.cpp for the others, each compiled apart: the code of the others,
// in the same file, would weigh on how the compiler builds the usual batches, and stop
// it from putting the writer's small functions inline in their loops. Private to the
// two files, which each have their own copy of what is here (internal linkage, as the
// batches' functions have always had).

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Calcolatore.h"
#include "Comandi.h"
#include "Csv.h"
#include "Testo.h"
#include "Verificatore.h"
#include "places/Archivio.h"

namespace brevando::cli {

using namespace brevando::luoghi;

// The batches over the records of a file whose answer is written in another form
// than the usual one; codifica is the file's encoding. In LottiCsv.cpp.
int CalcolaInForma(Archivio& dati, LettoreCsv& lettore, ScrittoreCsvScelto& scrittore,
                   CodificaCsv codifica);
int ControllaInForma(Archivio& dati, LettoreCsv& lettore, ScrittoreCsvScelto& scrittore,
                     CodificaCsv codifica);

namespace {

std::string Minuscole(std::string_view t) {
    std::string out(SenzaSpaziEsterni(t));
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 0x20);
    }
    return out;
}

// Column positions of the names in the header, whose fields the separator parted;
// throws ErroreCsv for a missing or repeated column.
std::vector<std::size_t> Colonne(const std::vector<std::string>& intestazione,
                                 const std::vector<std::string_view>& nomi, char separatore) {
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
            // The other separator in the header: a separator given that the file does not
            // use, or a header with both.
            const char altro = separatore == ',' ? ';' : ',';
            const bool conAltro = std::any_of(
                intestazione.begin(), intestazione.end(),
                [&](const std::string& c) { return c.find(altro) != std::string::npos; });
            if (conAltro && intestazione.size() == 1) {
                cosa += separatore == ','
                            ? ": le colonne vanno separate da virgole, non da punti e "
                              "virgola"
                            : ": le colonne vanno separate da punti e virgola, non da "
                              "virgole";
            } else if (conAltro) {
                cosa +=
                    ": l'intestazione ha sia virgole sia punti e virgola (--separatore indica "
                    "quale separa le colonne)";
            }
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

// The two ways the fields of a record become the UTF-8 text that the computation and
// the check take, and are written back into the answer: the person in the columns pos
// of a record, the code in a field. From a UTF-8 file the fields are taken as they are,
// and the batches of the usual form run as they always have.
struct DaUtf8 {
    static constexpr CodificaCsv kCodifica = CodificaCsv::Utf8;
    DatiPersona Persona(std::span<const std::string_view> riga,
                        const std::vector<std::size_t>& pos) const {
        return {riga[pos[0]], riga[pos[1]], riga[pos[2]], riga[pos[3]], riga[pos[4]], riga[pos[5]]};
    }
    std::string_view Codice(std::string_view campo) const { return campo; }
    template <typename Scrittore>
    static void Scrivi(Scrittore& scrittore, std::string_view campo) {
        scrittore.Campo(campo);
    }
};

// From a Windows-1252 file each field is turned into UTF-8, in strings of its own, and
// is written back as Windows-1252.
struct DaW1252 {
    static constexpr CodificaCsv kCodifica = CodificaCsv::Windows1252;
    DatiPersona Persona(std::span<const std::string_view> riga,
                        const std::vector<std::size_t>& pos) {
        return {Utf8DaCampoW1252(riga[pos[0]], utf8_[0]), Utf8DaCampoW1252(riga[pos[1]], utf8_[1]),
                Utf8DaCampoW1252(riga[pos[2]], utf8_[2]), Utf8DaCampoW1252(riga[pos[3]], utf8_[3]),
                Utf8DaCampoW1252(riga[pos[4]], utf8_[4]), Utf8DaCampoW1252(riga[pos[5]], utf8_[5])};
    }
    std::string_view Codice(std::string_view campo) { return Utf8DaCampoW1252(campo, utf8_[0]); }
    template <typename Scrittore>
    static void Scrivi(Scrittore& scrittore, std::string_view campo) {
        scrittore.CampoW1252(campo);
    }

    std::array<std::string, 6> utf8_;
};

// The columns pos of a record as the input has them, when they stand next to one
// another in this order and without quotes: then they are already what the writer
// would put out, when it writes the input's encoding. The reader's views of two
// unquoted fields are one separator apart, while quotes around either put them further
// apart; an unquoted field holds no byte that the writer would quote (the writer's
// separator is the file's).
template <typename Scrittore>
std::optional<std::string_view> Contigui(std::span<const std::string_view> riga,
                                         const std::vector<std::size_t>& pos,
                                         const Scrittore& scrittore) {
    const char separatore = scrittore.Separatore();
    for (std::size_t k = 0; k + 1 < pos.size(); ++k) {
        const std::string_view a = riga[pos[k]];
        const char* const fine = a.data() + a.size();
        if (fine + 1 != riga[pos[k + 1]].data() || *fine != separatore)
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
template <typename Scrittore>
void NotaEAvviso(const EsitoCalcolo& esito, Scrittore& scrittore) {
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

// The high bit of each byte of w that is not c, an ASCII byte.
constexpr uint64_t Diversi(uint64_t w, char c) {
    constexpr uint64_t kSette = ~gruppi::kAlto;
    const uint64_t a = w & kSette;
    return (((a ^ (gruppi::kUno * static_cast<uint8_t>(c))) + kSette) | w) & gruppi::kAlto;
}
static_assert(Diversi(0x3B2D3B80BB2E7A3BULL, ';') == 0x0080008080808000ULL);

// The columns codice, esito, cognome, nome, data and sesso of a check. A code is
// letters and digits, and so are the data decoded from it but for the slashes of
// the date: none of them asks for quotes, and the six fields go to the writer laid
// out in one piece, once a look at all their bytes has found none that might (ASCII
// bytes, the same in either encoding). Any other code is written field by field, the
// code as the file has it (Decodifica).
template <typename Decodifica, typename Scrittore>
void CodiceEDati(std::string_view codice, const EsitoControllo& esito, Scrittore& scrittore) {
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
        const char separatore = scrittore.Separatore();
        uint64_t sopra = gruppi::kAlto;
        for (std::size_t i = 0; i < n; i += 8) sopra &= SopraLaVirgola(gruppi::Carica(&riga[i]));
        if (separatore != ',') {  // a semicolon is above the comma
            for (std::size_t i = 0; i < n; i += 8)
                sopra &= Diversi(gruppi::Carica(&riga[i]), separatore);
        }
        if (sopra == gruppi::kAlto) {
            for (char* s : separatori) *s = separatore;
            scrittore.CampiCsv({riga.data(), n});
            return;
        }
    }
    Decodifica::Scrivi(scrittore, codice);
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
template <typename Scrittore>
void LuogoEProvincia(std::string_view luogo, std::string_view provincia, Scrittore& scrittore) {
    if (SoloAscii(luogo) && SoloAscii(provincia)) {
        scrittore.Campo(luogo);
        scrittore.Campo(provincia);
    } else {
        scrittore.CampoW1252(luogo);
        scrittore.CampoW1252(provincia);
    }
}

// calcola --csv over the records after the form of the file was told.
template <typename Decodifica, typename Scrittore>
int LottoCalcola(Archivio& dati, LettoreCsv& lettore, Scrittore& scrittore) {
    static const std::vector<std::string_view> kColonne = {"cognome", "nome",  "sesso",
                                                           "data",    "luogo", "provincia"};
    const std::vector<std::string> intestazione = Intestazione(lettore);
    const std::vector<std::size_t> pos = Colonne(intestazione, kColonne, scrittore.Separatore());
    for (const auto nome : kColonne) scrittore.Campo(nome);
    for (const char* nome : {"codice", "nota", "errore"}) scrittore.Campo(nome);
    scrittore.FineRiga();

    Calcolatore calcolatore(dati, DataOggi::Corrente());
    EsitoCalcolo esito;
    int risultato = kEsitoValido;
    Decodifica decodifica;
    // Whether the columns may be copied out as the file has them, the answer being in
    // the file's encoding.
    const bool copia = Decodifica::kCodifica == scrittore.Codifica();
    while (lettore.Leggi()) {
        VerificaCampi(lettore, intestazione.size());
        const std::span<const std::string_view> riga = lettore.Campi();
        const DatiPersona persona = decodifica.Persona(riga, pos);
        calcolatore.Calcola(persona, esito);
        if (const auto tratto = copia ? Contigui(riga, pos, scrittore) : std::nullopt) {
            scrittore.CampiCsv(*tratto);
        } else {
            for (std::size_t p : pos) Decodifica::Scrivi(scrittore, riga[p]);
        }
        scrittore.CampoW1252(esito.Codice);
        NotaEAvviso(esito, scrittore);
        scrittore.CampoMessaggio(esito.Errore);
        scrittore.FineRiga();
        if (!esito.Errore.empty())
            risultato = kEsitoNonValido;
    }
    return risultato;
}

// controlla --csv over the records after the form of the file was told.
template <typename Decodifica, typename Scrittore>
int LottoControlla(Archivio& dati, LettoreCsv& lettore, Scrittore& scrittore) {
    const std::vector<std::string> intestazione = Intestazione(lettore);
    const std::size_t colonna = Colonne(intestazione, {"codice"}, scrittore.Separatore())[0];
    for (const char* nome : {"codice", "esito", "cognome", "nome", "data", "sesso", "luogo",
                             "provincia", "messaggio"}) {
        scrittore.Campo(nome);
    }
    scrittore.FineRiga();

    Verificatore verificatore(dati, DataOggi::Corrente());
    EsitoControllo esito;
    std::vector<std::string_view> messaggi;
    int risultato = kEsitoValido;
    Decodifica decodifica;
    while (lettore.Leggi()) {
        VerificaCampi(lettore, intestazione.size());
        const std::string_view codice = lettore.Campi()[colonna];
        verificatore.Controlla(decodifica.Codice(codice), esito);
        CodiceEDati<Decodifica>(codice, esito, scrittore);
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
}

}  // namespace

}  // namespace brevando::cli
