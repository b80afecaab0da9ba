// brevando-cli: computes and checks fiscal codes from a shell, one at a time or
// in batch, with the program's own rules and the data files that lie beside it.

#include <CLI/CLI.hpp>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Comandi.h"
#include "Testo.h"
#include "places/Archivio.h"
#include "places/DescrittoriStandard.h"
#include "places/ErroreFile.h"
#include "places/FileRecord.h"

using namespace brevando::luoghi;
using namespace brevando::cli;

#ifndef BREVANDO_VERSIONE
// The version that --version prints when the build defines none.
#define BREVANDO_VERSIONE "0"
#endif

namespace {

// Help for the whole program, printed by --help before the list of commands; the CSV options it
// describes are the three that TestiCsv checks after the parse.
constexpr const char* kDescrizione =
    "Calcolo e controllo del CODICE FISCALE dalla riga di comando, con le regole e i file "
    "dei dati (nurvex.*) di Brevando, letti dalla cartella del programma.\n"
    "Testi in ingresso e in uscita in UTF-8, i file CSV anche come li salva un foglio di "
    "calcolo con le impostazioni italiane; le lettere diventano maiuscole.\n"
    "File CSV (--csv di calcola e controlla): il separatore è quello della riga di "
    "intestazione, il punto e virgola se fuori dalle virgolette ha punti e virgola e nessuna "
    "virgola, altrimenti la virgola. La codifica è UTF-8 se il file comincia con il BOM "
    "(byte-order mark) o è UTF-8 valido, altrimenti Windows-1252, quella del CSV semplice dei "
    "fogli di calcolo in italiano; si riconosce dai primi 64 KiB del file (con i punti e "
    "virgola, se sono tutti ASCII, fino a 1 MiB), che anche dallo standard input sono letti "
    "una volta sola. I byte che Windows-1252 non definisce non sono lettere, come in un file UTF-8 "
    "i "
    "byte non validi. --separatore e --codifica impongono l'uno e l'altra.\n"
    "La risposta ha il separatore, la codifica e i fine riga del file (quelli della riga di "
    "intestazione), e il BOM se il file è UTF-8 con il BOM: torna nello stesso foglio di "
    "calcolo così com'è. --uscita utf-8 la scrive in UTF-8 con il BOM, che Excel apre bene.\n"
    "Stato di uscita: 0 se ogni codice o riga è valido, 1 se uno non lo è, "
    "2 per un errore d'uso, un CSV malformato, un file dei dati mancante o un'uscita che non "
    "si può scrivere.";

// Help of the calcola command: the five or six positional words, and the columns read and written
// with --csv.
constexpr const char* kAiutoCalcola =
    "Calcola il codice: COGNOME NOME SESSO DATA LUOGO [PROVINCIA], con i controlli e i "
    "messaggi del Calcolo Codice Fiscale.\n"
    "SESSO: M o F. DATA: GG/MM/AA o GG/MM/AAAA (giorno e mese anche di una cifra); l'anno a due "
    "cifre è il più recente con quelle cifre che non viene dopo l'anno in corso, come nella "
    "finestra; con l'anno a quattro cifre la data deve esistere in quell'anno (29/02/1900 è "
    "errata) e del codice fanno parte le ultime due cifre. Una data successiva a oggi o un anno "
    "prima del 1800 sono errati.\n"
    "LUOGO: il nome del luogo come nell'elenco dei luoghi, o il suo codice (es. H501); di un "
    "nome più lungo di 35 caratteri bastano i primi 35. Vale il nome scritto così com'è; se "
    "nessun luogo (della PROVINCIA, se data) lo porta, valgono i nomi che ne differiscono solo "
    "per accenti, apostrofi o spazi, prima quelli con gli accenti scritti: l'apostrofo dopo una "
    "vocale finale è il suo accento (PATERNO' è PATERNÒ, non PATERNO), FORLI e FORLI' trovano "
    "FORLÌ. Luoghi con lo stesso codice danno lo stesso codice fiscale: vale quello senza nota "
    "di variazione. Se restano luoghi con codici diversi il messaggio li elenca, e il luogo va "
    "precisato con la PROVINCIA o dato col codice. Con le date di validità (nurvex.per), tra "
    "luoghi con lo stesso nome e provincia vale quello in vigore alla data di nascita (se "
    "nessuno lo era, quello più vicino a quella data), e un luogo non in vigore quel giorno dà "
    "un avviso sullo standard error; se in quel giorno era confluito in un solo comune, o era "
    "parte di un altro, si usa il codice di quello, e l'avviso lo dice. Un altro nome di uno "
    "stato estero (USA, RUSSIA, URSS) vale come il nome dello stato, senza nota.\n"
    "Scrive il codice sullo standard output, la nota di variazione del luogo o l'errore "
    "sullo standard error.\n"
    "Con --csv legge le colonne cognome,nome,sesso,data,luogo,provincia (in qualsiasi ordine; "
    "le altre sono ignorate) e scrive cognome,nome,sesso,data,luogo,provincia,codice,nota,errore; "
    "una riga errata riceve il suo messaggio e l'elaborazione continua.";

// Help of the controlla command: one or more codes, or the codice column with --csv.
constexpr const char* kAiutoControlla =
    "Controlla uno o più codici come il Controllo Codice Fiscale: per ciascuno i dati "
    "contenuti (lettere di cognome e nome, data, sesso, luogo, provincia) oppure il "
    "messaggio d'errore, e la nota di variazione o l'avviso di codice differenziato.\n"
    "Il codice è letto in maiuscole, senza gli spazi ai lati; deve avere sedici caratteri.\n"
    "Con --csv legge la colonna codice (le altre sono ignorate) e scrive "
    "codice,esito,cognome,nome,data,sesso,luogo,provincia,messaggio.";

// Help of the luoghi command, whose row count is bounded by NumeroDiRighe.
constexpr const char* kAiutoLuoghi =
    "I luoghi che l'elenco dei luoghi mostra per l'inizio di un nome, uno per riga: nome, "
    "provincia, codice, tipo di variazione (- se nessuna), separati da tabulazioni. "
    "Un inizio che nessun nome ha viene accorciato come nella finestra (stato 1).";

// Help of the varianti command, which takes exactly one code.
constexpr const char* kAiutoVarianti =
    "Il codice con tutte le cifre, poi le sue varianti di omocodia (lettere al posto delle "
    "cifre a partire da destra), ciascuna con il suo carattere di controllo.";

// The folder of the running executable, found through the /proc/self/exe link, so it depends on a
// system that provides that link; on any failure it returns an empty path, which Archivio then
// receives as the folder.
std::filesystem::path CartellaProgramma() {
    std::error_code errore;
    // The error_code overload reports a failure through errore instead of throwing.
    const auto eseguibile = std::filesystem::read_symlink("/proc/self/exe", errore);
    if (errore)
        return {};
    return eseguibile.parent_path();
}

// Replaces the parser's English help labels with Italian ones and sets the option column to 24
// characters.
void Italiano(CLI::App& app) {
    auto formato = app.get_formatter();
    formato->label("Usage", "Uso");
    formato->label("OPTIONS", "OPZIONI");
    formato->label("SUBCOMMAND", "COMANDO");
    formato->label("Options", "Opzioni");
    formato->label("Positionals", "Argomenti");
    formato->label("Subcommands", "Comandi");
    formato->label("REQUIRED", "OBBLIGATORIO");
    formato->label("TEXT", "TESTO");
    formato->label("INT", "NUMERO");
    formato->column_width(24);
}

// The picker never lists more places than a place file can hold.
constexpr int kMassimoRighe = FileRecord::MassimoRecord;

// The number of rows of luoghi, checked on its text before it is converted, so that
// no value overflows and the message is the program's own.
CLI::Validator NumeroDiRighe() {
    // The lambda accepts by returning an empty string and rejects by returning the message; the
    // second argument is the range shown in the help, the third the validator's name.
    return CLI::Validator(
        [](std::string& testo) -> std::string {
            int valore = 0;
            const char* fine = testo.data() + testo.size();
            // The whole text must be a number: "12x" stops at 'x', so dove differs from fine; "+5"
            // is rejected by from_chars; "99999999999" fails with result_out_of_range instead of
            // wrapping; "0" parses but is below 1.
            const auto [dove, errore] = std::from_chars(testo.data(), fine, valore);
            if (errore == std::errc() && dove == fine && valore >= 1 && valore <= kMassimoRighe)
                return {};
            return "\"" + testo + "\" non è un numero di righe da 1 a " +
                   std::to_string(kMassimoRighe);
        },
        "1.." + std::to_string(kMassimoRighe), "NumeroDiRighe");
}

// The options of a CSV batch, as given. Their values are checked after the parse, by
// the program rather than by the parser: three validators on each of two commands
// would cost every start of the program, a batch or not.
struct TestiCsv {
    // Raw option values; an empty one means the option was not given.
    std::string separatore, codifica, uscita;

    // True when any of the three options was given, so they can be refused without --csv.
    bool Dati() const { return !separatore.empty() || !codifica.empty() || !uscita.empty(); }

    // The message for a value that is not allowed (empty when all are allowed); the
    // values are made the allowed ones in lower case.
    std::string Verifica() {
        // Only the first bad value is reported: once errore is set, each later check returns at
        // once.
        std::string errore;
        const auto uno = [&](const char* opzione, std::string& testo,
                             std::initializer_list<const char*> ammessi) {
            if (testo.empty() || !errore.empty())
                return;
            // Only ASCII letters are lowered, so "UTF-8" becomes "utf-8" and matches, and testo is
            // then replaced with the allowed spelling.
            std::string minuscolo = testo;
            for (char& c : minuscolo) {
                if (c >= 'A' && c <= 'Z')
                    c = static_cast<char>(c + 0x20);
            }
            std::string elenco;
            for (const char* a : ammessi) {
                if (minuscolo == a) {
                    testo = a;
                    return;
                }
                // The allowed values joined by spaces, for the message: for --separatore it
                // becomes ", ;".
                elenco.append(elenco.empty() ? "" : " ").append(a);
            }
            errore = std::string("brevando-cli: valore non ammesso per ") + opzione + ": \"" +
                     testo + "\" (valori ammessi: " + elenco + ") (--help per l'aiuto)\n";
        };
        uno("--separatore", separatore, {",", ";"});
        uno("--codifica", codifica, {"utf-8", "windows-1252"});
        uno("--uscita", uscita, {"utf-8"});
        return errore;
    }

    // Meant for values already passed through Verifica: any codifica other than "utf-8" maps to
    // Windows-1252, and separatore contributes only its first byte.
    OpzioniCsv Opzioni() const {
        OpzioniCsv o;
        if (!separatore.empty())
            o.separatore = separatore[0];
        if (!codifica.empty())
            o.codifica = codifica == "utf-8" ? CodificaCsv::Utf8 : CodificaCsv::Windows1252;
        // After Verifica, uscita is either empty or "utf-8", so this is false only when the option
        // was absent.
        o.uscitaUtf8 = uscita == "utf-8";
        return o;
    }
};

// calcola and controlla bind the same csv and testi variables; since exactly one command is
// parsed, they never both fill them.
void OpzioniCsvDi(CLI::App& comando, std::string& csv, TestiCsv& testi) {
    comando.add_option("--csv", csv, "File CSV da elaborare (- per lo standard input)");
    comando
        .add_option("--separatore", testi.separatore,
                    "Il separatore dei campi del CSV, al posto di quello della riga di "
                    "intestazione (il punto e virgola tra apici nella shell: ';')")
        ->type_name(",|;");
    comando
        .add_option("--codifica", testi.codifica,
                    "La codifica del CSV, al posto di quella riconosciuta")
        ->type_name("utf-8|windows-1252");
    comando
        .add_option("--uscita", testi.uscita,
                    "La risposta in UTF-8 con il BOM, che Excel apre bene, qualunque sia la "
                    "codifica del CSV")
        ->type_name("utf-8");
}

// The argument parser's errors in Italian: its own texts are English.
std::string MessaggioDiErrore(const CLI::App*, const CLI::Error& e) {
    // For an error text of the form "label: detail", dettaglio is the part after the first ": ";
    // without that separator it is the whole text.
    const std::string testo = e.what();
    const auto dopo = testo.find(": ");
    const std::string dettaglio = dopo == std::string::npos ? testo : testo.substr(dopo + 2);
    std::string messaggio;
    // A validation error keeps the whole text, label included, since the label names the option
    // whose value was refused.
    if (dynamic_cast<const CLI::ValidationError*>(&e) != nullptr) {
        messaggio = "valore non ammesso per " + testo;
    } else if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr) {
        messaggio = "argomenti non previsti: " + dettaglio;
    } else if (dynamic_cast<const CLI::RequiredError*>(&e) != nullptr ||
               dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr) {
        // For these two the parser's detail is dropped and one general message is given.
        messaggio = "argomenti mancanti o in numero errato";
    } else if (dynamic_cast<const CLI::ConversionError*>(&e) != nullptr) {
        messaggio = "valore non ammesso: " + dettaglio;
    } else {
        messaggio = "argomenti non validi";
    }
    // Every parser error ends, like the program's own messages, with the hint to --help and a
    // newline.
    return "brevando-cli: " + messaggio + " (--help per l'aiuto)\n";
}

// Builds the parser, parses, checks the combinations of arguments that the parser cannot express,
// opens the data files and runs the chosen command, returning the exit status; any usage error
// returns kEsitoErrore before the data files are opened.
int Esegui(int argc, char** argv) {
    CLI::App app(kDescrizione, "brevando-cli");
    Italiano(app);
    // Before the commands are added: each takes its parent's.
    app.failure_message(MessaggioDiErrore);
    // Options added after this line go into the help group "Opzioni".
    app.option_defaults()->group("Opzioni");
    app.set_help_flag("-h,--help", "Mostra questo aiuto ed esce");
    app.set_version_flag("--version", std::string("brevando-cli ") + BREVANDO_VERSIONE,
                         "Mostra la versione ed esce");
    // Exactly one command must be given.
    app.require_subcommand(1);

    std::string csv;
    TestiCsv testiCsv;
    // The positional words of whichever command is parsed: all four commands bind this same
    // vector.
    std::vector<std::string> argomenti;
    // Used only by luoghi; the default is the number of rows the window shows.
    int righe = kRigheFinestra;

    auto* calcola = app.add_subcommand("calcola", kAiutoCalcola);
    calcola->group("Comandi");
    calcola->set_help_flag("-h,--help", "Mostra questo aiuto ed esce");
    OpzioniCsvDi(*calcola, csv, testiCsv);
    calcola->add_option("dati", argomenti, "COGNOME NOME SESSO DATA LUOGO [PROVINCIA]");

    auto* controlla = app.add_subcommand("controlla", kAiutoControlla);
    controlla->group("Comandi");
    controlla->set_help_flag("-h,--help", "Mostra questo aiuto ed esce");
    OpzioniCsvDi(*controlla, csv, testiCsv);
    controlla->add_option("codici", argomenti, "I codici da controllare");

    auto* luoghi = app.add_subcommand("luoghi", kAiutoLuoghi);
    luoghi->group("Comandi");
    luoghi->set_help_flag("-h,--help", "Mostra questo aiuto ed esce");
    // Required and expected(1) make luoghi hold exactly one word, so argomenti.front() is valid
    // when luoghi runs.
    luoghi->add_option("prefisso", argomenti, "L'inizio del nome")->required()->expected(1);
    luoghi->add_option("-n,--righe", righe, "Righe da mostrare (5 come nella finestra)")
        ->check(NumeroDiRighe())
        ->type_name("NUMERO");

    auto* varianti = app.add_subcommand("varianti", kAiutoVarianti);
    varianti->group("Comandi");
    varianti->set_help_flag("-h,--help", "Mostra questo aiuto ed esce");
    // As for luoghi, exactly one word, read with argomenti.front() below.
    varianti->add_option("codice", argomenti, "Il codice")->required()->expected(1);

    // A first word that is no option and no command is named as such: the parser would
    // only say that a command is missing.
    const auto comando = [&](const char* parola) {
        // check_name compares the word with the command's name.
        for (const CLI::App* c : {calcola, controlla, luoghi, varianti}) {
            if (c->check_name(parola))
                return true;
        }
        return false;
    };
    // Only the first argument is looked at, and only when it does not start with '-', so "--help"
    // or "--version" still reach the parser; "brevando-cli calcolo" ends here with kEsitoErrore.
    if (argc > 1 && argv[1][0] != '-' && !comando(argv[1])) {
        std::fprintf(stderr,
                     "brevando-cli: comando sconosciuto: %s (comandi: calcola, controlla, "
                     "luoghi, varianti; --help per l'aiuto)\n",
                     argv[1]);
        return kEsitoErrore;
    }
    // Requests for help or version arrive as exceptions: app.exit prints them and returns the
    // parser's own status for them; any other parse error is printed through MessaggioDiErrore and
    // always ends with kEsitoErrore.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return kEsitoErrore;
    }

    // A batch whenever --csv was given; "-" (standard input) is non-empty too.
    const bool lotto = !csv.empty();
    // calcola takes either --csv with no positional words, or five or six words without it: four
    // words fail, and so does any word given together with --csv.
    if (calcola->parsed() &&
        (lotto ? !argomenti.empty() : argomenti.size() < 5 || argomenti.size() > 6)) {
        std::fputs(
            "brevando-cli calcola: servono COGNOME NOME SESSO DATA LUOGO [PROVINCIA] "
            "oppure --csv FILE (--help per l'aiuto)\n",
            stderr);
        return kEsitoErrore;
    }
    // The equality holds both when codes and --csv are given together and when neither is, the two
    // invalid cases.
    if (controlla->parsed() && lotto == !argomenti.empty()) {
        std::fputs(
            "brevando-cli controlla: servono uno o più codici oppure --csv FILE "
            "(--help per l'aiuto)\n",
            stderr);
        return kEsitoErrore;
    }

    // Verifica also rewrites the values in their allowed spelling, so it must run before
    // testiCsv.Opzioni.
    if (const std::string errore = testiCsv.Verifica(); !errore.empty()) {
        std::fputs(errore.c_str(), stderr);
        return kEsitoErrore;
    }
    // The three CSV options have no meaning without a file to read.
    if (!lotto && testiCsv.Dati()) {
        std::fputs(
            "brevando-cli: --separatore, --codifica e --uscita valgono solo con --csv FILE "
            "(--help per l'aiuto)\n",
            stderr);
        return kEsitoErrore;
    }

    // Archivio is told whether the command works on codes (controlla, varianti) rather than on
    // personal data.
    const bool codici = controlla->parsed() || varianti->parsed();
    Archivio dati(CartellaProgramma(), codici);
    // The warning is Windows-1252 text, converted for the terminal; it does not stop the run.
    if (!dati.AvvisoSenzaSigillo().empty())
        std::fprintf(stderr, "brevando-cli: %s\n", InUtf8(dati.AvvisoSenzaSigillo()).c_str());
    // The command's return value becomes the exit status.
    if (calcola->parsed())
        return lotto ? ComandoCalcolaCsv(dati, csv, testiCsv.Opzioni())
                     : ComandoCalcola(dati, argomenti);
    if (controlla->parsed()) {
        return lotto ? ComandoControllaCsv(dati, csv, testiCsv.Opzioni())
                     : ComandoControlla(dati, argomenti);
    }
    if (luoghi->parsed())
        return ComandoLuoghi(dati, argomenti.front(), righe);
    // Only varianti remains: exactly one command was parsed and every other case returned above.
    return ComandoVarianti(dati, argomenti.front());
}

// Output that could not be written (a full disk, a closed output, a pipe whose
// reader has gone with SIGPIPE ignored) is a failure: the final flush tells.
int ConUscitaVerificata(int esito) {
    // errno is cleared so that a non-zero value afterwards comes from this flush; when the failure
    // sets none, the message carries no detail.
    errno = 0;
    // ferror also catches a write that failed earlier, which the flush alone would not report.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return esito;
    const int errore = errno;
    std::fprintf(stderr, "brevando-cli: impossibile scrivere sullo standard output%s%s\n",
                 errore != 0 ? ": " : "", errore != 0 ? std::strerror(errore) : "");
    return kEsitoErrore;
}

// Turns any exception escaping Esegui into one line on standard error and kEsitoErrore; the texts
// of the data errors are Windows-1252 and are converted to UTF-8 first.
int Principale(int argc, char** argv) {
    try {
        return Esegui(argc, argv);
    } catch (const ErroreDati& e) {
        // The message of a data error is put on a single line before it is printed.
        const std::string testo = InUtf8(SuUnaRiga(e.what()));
        std::fprintf(stderr, "%s\n", testo.c_str());
    } catch (const ErroreFile& e) {
        const std::string testo = InUtf8(e.what());
        std::fprintf(stderr, "brevando-cli: errore nei file dei dati: %s\n", testo.c_str());
    } catch (const std::exception& e) {
        // Any other exception, such as std::bad_alloc or the std::length_error of a TestoBreve, is
        // printed as it is.
        std::fprintf(stderr, "brevando-cli: %s\n", e.what());
    }
    return kEsitoErrore;
}

}  // namespace

int main(int argc, char** argv) {
    // No data file may take the number of a closed standard stream. A closed
    // standard output stays unusable for writing, so that output sent to it is
    // reported as lost rather than taken as done.
    if (ApriDescrittoriStandardChiusi()[1] && std::freopen("/dev/null", "r", stdout) == nullptr) {
        // stdout stays as it was, closed: the output is reported lost all the same.
    }
    // The output check runs last, after every command: a command that reported success still ends
    // with kEsitoErrore if its output was lost.
    return ConUscitaVerificata(Principale(argc, argv));
}
