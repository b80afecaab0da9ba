// brevando-dati: builds the place data files from the source tables and installs
// them as one sealed set.
//   brevando-dati [--parziale] [--cartella-programma] <folder of the .csv tables> [<data folder>]
// Used by the build for build/bin (--cartella-programma), and by an administrator to
// bring an installed program's data up to date from newer tables.

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "places/FileDati.h"
#include "places/Sigillo.h"
#include "places/Vigore.h"
#include "tools/CostruzioneDati.h"
#include "tools/Rilettura.h"
#include "tools/ScritturaAlPosto.h"

using namespace brevando::luoghi;
using namespace brevando::costruzione;

namespace fs = std::filesystem;

namespace {

// Also returned for any exception that Principale catches from Costruisci.
constexpr int kEsitoDatiRifiutati = 1;
// Used for errors in the command line and for a report that cannot be written.
constexpr int kEsitoUso = 2;

constexpr std::string_view kAiuto =
    R"(Uso: brevando-dati [OPZIONI] CARTELLA-TABELLE [CARTELLA-DATI]
Costruisce i file dei luoghi di Brevando (nurvex.*) dalle tabelle di origine
della CARTELLA-TABELLE, li rilegge come li leggono i programmi e li installa
nella CARTELLA-DATI come un insieme solo, con il suo sigillo (nurvex.sig);
stampa un resoconto: quanti luoghi, stati esteri, province e codici, le note
di variazione per tipo, le righe scartate e perché.

Le tabelle sono i file .csv della cartella data/ dei sorgenti di Brevando, con
gli stessi nomi, in versione più recente; il pacchetto le installa in
/usr/share/brevando/tabelle. Servono tutte e sette:
  comuni-anpr.csv                 archivio storico dei comuni dell'ANPR
                                  (ANPR_archivio_comuni.csv)
  stati-esteri.csv                stati esteri dell'ANPR
  province.csv                    sigle e nomi delle province
  stati-esteri-istat-2023.csv     stati esteri dell'ISTAT (separati da ;)
  stati-esteri-cessati-istat.csv  stati esteri cessati dell'ISTAT
  comuni-soppressi-istat.csv      comuni soppressi dell'ISTAT (separati da ;)
  luoghi-storici.csv              codici storici che le altre non hanno

La CARTELLA-DATI è la cartella degli aggiornamenti: /var/lib/brevando per il
pacchetto, PREFISSO/var/lib/brevando per un'installazione in PREFISSO; senza
CARTELLA-DATI, quella dell'installazione di questo brevando-dati. Deve essere
vuota o contenere aggiornamenti di Brevando: altrimenti nulla è scritto. Ogni
aggiornamento sta in una cartella sua (dati-ID) e il collegamento "attuale"
indica quello in uso: i programmi vedono o i dati di prima o i nuovi, mai un
miscuglio, anche se brevando-dati si ferma a metà; la volta dopo toglie quello
che è rimasto. Due esecuzioni nella stessa cartella non si mescolano: la
seconda aspetta la prima. I file sono leggibili da tutti (0644) qualunque sia
la umask.

I programmi usano, tra i dati accanto a loro (/usr/lib/brevando) e quelli
della cartella degli aggiornamenti, quelli costruiti dalle tabelle più recenti
(la data più recente delle tabelle, scritta nel sigillo); a pari data
l'aggiornamento. Così un aggiornamento del pacchetto con dati più nuovi li
porta, e una reinstallazione non toglie un aggiornamento più recente. Per
tornare ai dati del pacchetto si toglie la cartella degli aggiornamenti
(sudo rm -r /var/lib/brevando); la toglie anche apt purge brevando.

Prima di installare i nuovi dati li rifiuta (nulla cambia, stato 1) se una
tabella è malformata (il messaggio dice il file, la riga e che cosa non va), se
un testo ha un carattere di controllo, se un luogo comincia dopo la sua fine,
se i comuni in vigore sono meno di 7000 o se i luoghi sono oltre l'1% meno di
quelli dei dati che sostituisce: una tabella dei comuni tagliata a metà.

Opzioni:
  --parziale            la tabella dei comuni è parziale di proposito: accetta
                        meno di 7000 comuni in vigore e un calo dei luoghi
  --cartella-programma  scrive i file direttamente nella CARTELLA-DATI, che
                        deve esistere, accanto al programma, come li porta il
                        pacchetto (per la costruzione di Brevando)
  -h, --help            mostra questo aiuto ed esce
  -V, --version         mostra la versione ed esce

Stato di uscita: 0 se i dati sono stati installati (o erano già quelli), 1 se
una tabella è malformata, i dati sono rifiutati o i file non si possono
scrivere, 2 per un errore d'uso o se il resoconto non si può scrivere.
)";

constexpr const char* kUsoBreve =
    "Uso: brevando-dati [OPZIONI] CARTELLA-TABELLE [CARTELLA-DATI]\n"
    "brevando-dati --help per le spiegazioni.\n";

// cartelle holds the positional arguments: the tables folder, then optionally the data folder. The
// mode defaults to an update folder.
struct Opzioni {
    bool parziale = false;
    Disposizione modo = Disposizione::Aggiornamento;
    std::vector<std::string> cartelle;
};

// The installation this brevando-dati belongs to: PREFIX when it is PREFIX/bin/brevando-dati.
std::optional<fs::path> Prefisso() {
    std::error_code errore;
    const fs::path eseguibile = fs::read_symlink("/proc/self/exe", errore);
    if (errore || eseguibile.parent_path().filename() != "bin")
        return std::nullopt;
    return eseguibile.parent_path().parent_path();
}

// Makes the path absolute and lexically normal and drops a trailing separator, so that "d/" and
// "d" compare equal.
fs::path Normale(const fs::path& p) {
    fs::path n = fs::absolute(p).lexically_normal();
    return n.has_filename() ? n : n.parent_path();
}

// The destination is the second folder when given. Otherwise it is this installation's update
// folder, but only in update mode; without either, it is a usage error. The tables are read and
// built before Installa, so a malformed table stops the run before anything is written.
int Costruisci(const Opzioni& o) {
    const fs::path sorgenti = o.cartelle[0];
    const std::optional<fs::path> prefisso = Prefisso();
    const fs::path programma = prefisso ? *prefisso / "lib" / "brevando" : fs::path();
    const fs::path propria = prefisso ? CartellaAggiornamenti(programma) : fs::path();
    fs::path destinazione;
    if (o.cartelle.size() == 2) {
        destinazione = Normale(o.cartelle[1]);
    } else if (!propria.empty() && o.modo == Disposizione::Aggiornamento) {
        destinazione = propria;
    } else {
        std::fputs(
            "brevando-dati: manca la CARTELLA-DATI (questo brevando-dati non è in "
            "PREFISSO/bin, e non ne conosce una sua)\n",
            stderr);
        std::fputs(kUsoBreve, stderr);
        return kEsitoUso;
    }
    // Only this installation's own update folder may be created when missing.
    const bool propriaDestinazione = !propria.empty() && destinazione == Normale(propria);

    const TabelleLuoghi tabelle = LeggiTabelle(sorgenti);
    const DatiLuoghi dati = CostruisciDati(tabelle);
    Installazione i;
    i.Destinazione = destinazione;
    i.Modo = o.modo;
    i.CreaDestinazione = propriaDestinazione;
    i.DataFonti = DataFonti(tabelle);
    i.Scrivi = [&](const fs::path& cartella) { ScriviDati(cartella, dati); };
    // Runs inside Installa after the new set is written and sealed but before it is moved into
    // place, so a rejection leaves the installed data unchanged.
    i.Verifica = [&](const fs::path& nuovo, const fs::path& attuale) {
        // The first update of an installation replaces, for its programs, the set
        // beside them.
        fs::path riferimento = attuale;
        // With no set in use in its own update folder, the set beside the programs is the
        // reference, so the first update is also held to the limit on lost places.
        if (riferimento.empty() && propriaDestinazione) {
            std::error_code errore;
            if (fs::exists(programma / file_dati::Localita, errore))
                riferimento = programma;
        }
        try {
            RileggiDati(nuovo, riferimento, o.parziale);
        } catch (const std::exception& e) {
            throw std::runtime_error(std::string("dati rifiutati, nulla è cambiato: ") + e.what());
        }
    };
    // Called only when the lock is already held by another run, before waiting for it.
    i.Attesa = [&] {
        std::fprintf(stderr,
                     "brevando-dati: un'altra esecuzione di brevando-dati sta scrivendo in %s: "
                     "attendo che finisca\n",
                     destinazione.c_str());
    };
    const EsitoInstallazione esito = Installa(i);

    // The report and the closing line are printed only after a successful installation, since any
    // exception skips them.
    std::fputs(TestoResoconto(dati.Conteggi).c_str(), stdout);
    std::string fonti;
    // A date of 0 means the tables held no date, and the source date is then left out.
    if (esito.Sigillato.DataFonti > 0)
        fonti = ", fonti al " + TestoGiorno(esito.Sigillato.DataFonti);
    if (esito.Invariato) {
        std::printf("I dati in %s erano già questi (sigillo %s%s): nulla è cambiato.\n",
                    esito.Cartella.c_str(), esito.Sigillato.Id.c_str(), fonti.c_str());
    } else {
        std::printf("Dati installati in %s (sigillo %s%s).\n", esito.Cartella.c_str(),
                    esito.Sigillato.Id.c_str(), fonti.c_str());
    }
    // Tells the administrator when an update went into a folder other than the one the installed
    // programs read.
    if (o.modo == Disposizione::Aggiornamento && !propria.empty() && !propriaDestinazione) {
        std::fprintf(stderr,
                     "brevando-dati: nota: i programmi installati in %s leggono gli "
                     "aggiornamenti da %s\n",
                     prefisso->c_str(), propria.c_str());
    }
    if (propriaDestinazione) {
        try {
            const InsiemeDati inUso = InsiemeInUso(programma);
            // A report that the set beside the programs is in use and sealed means it wins over
            // the update just installed, and the warning shows its source date. Any exception from
            // InsiemeInUso is silenced.
            if (!inUso.Aggiornamento && inUso.Sigillato) {
                std::fprintf(stderr,
                             "brevando-dati: attenzione: i dati accanto ai programmi, in %s, "
                             "vengono da tabelle più recenti (%s): i programmi usano quelli\n",
                             programma.c_str(), TestoGiorno(inUso.Sigillato->DataFonti).c_str());
            }
        } catch (const std::exception&) {
            // The programs tell what is wrong with the set beside them when they open it.
        }
    }
    return 0;
}

// The report is the run's answer: one that cannot be written is a failure, even
// though the data are in place.
int ConUscitaVerificata(int esito) {
    // fflush brings out buffered write errors, such as a full disk or a closed pipe. errno is
    // cleared first so that a stale value is not reported, and with errno still 0 the message has
    // no reason. The help and version output pass through this check too.
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return esito;
    const int errore = errno;
    std::fprintf(stderr, "brevando-dati: impossibile scrivere sullo standard output%s%s\n",
                 errore != 0 ? ": " : "", errore != 0 ? TestoErrore(errore).c_str() : "");
    return kEsitoUso;
}

int Principale(int argc, char** argv) {
    Opzioni o;
    bool soloCartelle = false;
    // Options and folders may be mixed in any order, and "--" makes every later argument a folder.
    // An empty argument counts as a folder, while "-" alone is an unknown option. Help and version
    // exit at once, so they are only reached if no unknown option comes before them.
    for (int n = 1; n < argc; ++n) {
        const std::string_view a = argv[n];
        if (soloCartelle || a.empty() || a[0] != '-') {
            o.cartelle.emplace_back(a);
        } else if (a == "--") {
            soloCartelle = true;
        } else if (a == "-h" || a == "--help") {
            std::fwrite(kAiuto.data(), 1, kAiuto.size(), stdout);
            return 0;
        } else if (a == "-V" || a == "--version") {
            std::fputs("brevando-dati " BREVANDO_VERSIONE "\n", stdout);
            return 0;
        } else if (a == "--parziale") {
            o.parziale = true;
        } else if (a == "--cartella-programma") {
            o.modo = Disposizione::CartellaProgramma;
        } else {
            std::fprintf(stderr, "brevando-dati: opzione sconosciuta: %s\n", argv[n]);
            std::fputs(kUsoBreve, stderr);
            return kEsitoUso;
        }
    }
    // The folder count is checked only after all arguments are read: one or two are required.
    if (o.cartelle.empty() || o.cartelle.size() > 2) {
        std::fputs(kUsoBreve, stderr);
        return kEsitoUso;
    }
    try {
        return Costruisci(o);
    } catch (const fs::filesystem_error& e) {
        std::fprintf(stderr, "brevando-dati: %s: %s\n", e.path1().c_str(),
                     TestoErrore(e.code().value()).c_str());
    } catch (const std::bad_alloc&) {
        std::fputs("brevando-dati: memoria esaurita\n", stderr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brevando-dati: %s\n", e.what());
    }
    return kEsitoDatiRifiutati;
}

}  // namespace

int main(int argc, char** argv) {
    // The data are for every user of the programs, whatever the administrator's umask.
    ::umask(022);
    return ConUscitaVerificata(Principale(argc, argv));
}
