// brevando-dati: builds the place data files from the source tables.
//   brevando-dati <folder of the .csv tables> <data folder>
// Used by the build for build/bin, and by an administrator to bring an
// installed program's data up to date from newer tables.

#include <exception>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "tools/CostruzioneDati.h"
#include "tools/ScritturaAlPosto.h"

namespace {

constexpr std::string_view kAiuto =
    R"(Uso: brevando-dati CARTELLA-TABELLE CARTELLA-DATI
Costruisce i file dei luoghi di Brevando (nurvex.*) dalle tabelle di origine
della CARTELLA-TABELLE, li scrive nella CARTELLA-DATI e stampa un resoconto:
quanti luoghi, stati esteri, province e codici, le note di variazione per tipo,
le righe scartate e perché.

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

I file sono scritti prima in una cartella provvisoria accanto alla
CARTELLA-DATI e vi sono spostati solo a lavoro finito. Se una tabella è
malformata il programma si ferma con un messaggio che dice il file, la riga e
che cosa non va, e la CARTELLA-DATI resta com'era. Gli altri file della
cartella non vengono toccati.

Per aggiornare i dati di Brevando installato dal pacchetto (come root):
  brevando-dati TABELLE /usr/lib/brevando
Con cmake --install la cartella dei dati è PREFISSO/lib/brevando. Il programma
legge i nuovi dati al suo prossimo avvio.

Opzioni:
  -h, --help       mostra questo aiuto ed esce
  -V, --version    mostra la versione ed esce

Stato di uscita: 0 se i dati sono stati scritti, 1 se una tabella è malformata
o i file non si possono scrivere, 2 per un errore d'uso.
)";

int Costruisci(const std::filesystem::path& sorgenti, const std::filesystem::path& uscita) {
    const DatiLuoghi dati = CostruisciDati(LeggiTabelle(sorgenti));
    ScriviAlPosto(uscita,
                  [&](const std::filesystem::path& cartella) { ScriviDati(cartella, dati); });
    std::cout << TestoResoconto(dati.Conteggi);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]) == "-h" || std::string_view(argv[1]) == "--help")) {
        std::cout << kAiuto;
        return 0;
    }
    if (argc == 2 &&
        (std::string_view(argv[1]) == "-V" || std::string_view(argv[1]) == "--version")) {
        std::cout << "brevando-dati " BREVANDO_VERSIONE "\n";
        return 0;
    }
    if (argc != 3) {
        std::cerr << "Uso: brevando-dati CARTELLA-TABELLE CARTELLA-DATI\n"
                     "brevando-dati --help per le spiegazioni.\n";
        return 2;
    }
    try {
        return Costruisci(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "brevando-dati: " << e.what() << "\n";
        return 1;
    }
}
