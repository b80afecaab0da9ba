/*
 * Checks a freshly written data folder the way the programs will read it, before it is installed,
 * and throws std::runtime_error with a UTF-8 message at the first problem. RileggiDati runs the
 * checks in order: the raw text fields of each fixed-size file, then the periods of validity, then
 * opening the set through Archivio. Unless the data are partial, it then sets a floor on the
 * municipalities in force and a cap on the drop in places against the set being replaced.
 * DataFonti separately finds the latest date in the source tables, which the caller puts in the
 * seal.
 */
#include "tools/Rilettura.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "places/Archivio.h"
#include "places/ErroreFile.h"
#include "places/FileDati.h"
#include "places/Record.h"
#include "places/Righe.h"
#include "places/Vigore.h"
#include "places/Windows1252.h"
#include "tools/Date.h"

namespace brevando::costruzione {

using namespace brevando::luoghi;

namespace fs = std::filesystem;

namespace {

// The text fields of each file: where each lies in a record, and what it is called.
struct Testo {
    CampoRecord campo;
    const char* nome;
};
// One file to scan: its records are consecutive blocks of dimensione bytes, and every field in
// testi is checked in each record.
struct TestiDelFile {
    const char* file;
    std::size_t dimensione;
    const char* record;  // what a record is, for the message
    std::vector<Testo> testi;
};

// A variation record holds four name and province pairs. coppia shifts a field by k pairs, so the
// third name lies at 2 * V::Coppia + V::Nome.Posto with V::Nome's capacity.
std::vector<TestiDelFile> TestiDeiFile() {
    using L = TracciatoLocalita;
    using V = TracciatoVariazione;
    const auto coppia = [](std::size_t k, CampoRecord c) {
        return CampoRecord{k * V::Coppia + c.Posto, c.Capacita};
    };
    return {
        {file_dati::Localita,
         L::Dimensione,
         "luogo",
         {{L::Nome, "nome"},
          {L::Provincia, "provincia"},
          {L::Codice, "codice"},
          {L::Variazione, "tipo di variazione"}}},
        {file_dati::Variazioni,
         V::Dimensione,
         "nota di variazione",
         {{coppia(0, V::Nome), "primo nome"},
          {coppia(0, V::Provincia), "prima provincia"},
          {coppia(1, V::Nome), "secondo nome"},
          {coppia(1, V::Provincia), "seconda provincia"},
          {coppia(2, V::Nome), "terzo nome"},
          {coppia(2, V::Provincia), "terza provincia"},
          {coppia(3, V::Nome), "quarto nome"},
          {coppia(3, V::Provincia), "quarta provincia"}}},
        {file_dati::Province,
         TracciatoProvincia::Dimensione,
         "provincia",
         {{TracciatoProvincia::Sigla, "sigla"}, {TracciatoProvincia::Nome, "nome"}}},
        {file_dati::IndiceLocalita,
         TracciatoIndiceLocalita::Dimensione,
         "voce dell'indice",
         {{TracciatoIndiceLocalita::Chiave, "chiave"}}},
        {file_dati::Codici,
         TracciatoCodiceLocalita::Dimensione,
         "codice",
         {{TracciatoCodiceLocalita::Codice, "codice"}}},
        {file_dati::IndiceCodici,
         TracciatoIndiceCodice::Dimensione,
         "voce dell'indice",
         {{TracciatoIndiceCodice::Chiave, "chiave"}}},
    };
}

// Reads the whole file as bytes. A file that cannot be opened gives an empty string, so the loops
// that use it find no records.
std::string LeggiTutto(const fs::path& percorso) {
    std::ifstream f(percorso, std::ios::binary);
    std::ostringstream testo;
    testo << f.rdbuf();
    return testo.str();
}

// A text as a message shows it, in UTF-8: each byte no text may hold written <XX>.
std::string Mostra(std::string_view testo) {
    // Each byte is tested and converted on its own. A readable byte becomes its UTF-8 form, and
    // any other becomes uppercase hex, so byte 0x07 shows as <07>. The result is wrapped in double
    // quotes.
    std::string utf8;
    for (const char c : testo) {
        if (TestoLeggibile(std::string_view(&c, 1))) {
            utf8 += Utf8DaWindows1252(std::string_view(&c, 1));
        } else {
            char esadecimale[5];
            std::snprintf(esadecimale, sizeof esadecimale, "<%02X>", static_cast<unsigned char>(c));
            utf8 += esadecimale;
        }
    }
    return "\"" + utf8 + "\"";
}

// A field is a length byte at Posto followed by its text. The length is clamped to Capacita: a
// length byte of 9 in a field of capacity 4 yields 4 bytes. substr further stops at the record's
// end.
std::string_view TestoDel(std::string_view record, CampoRecord c) {
    const auto lunghezza =
        std::min<std::size_t>(static_cast<unsigned char>(record[c.Posto]), c.Capacita);
    return record.substr(c.Posto + 1, lunghezza);
}

// The programs refuse a record with such a text as corrupted: the builder refuses
// it first, naming the record and the field.
void VerificaTesti(const fs::path& cartella) {
    for (const TestiDelFile& f : TestiDeiFile()) {
        const std::string byte = LeggiTutto(cartella / f.file);
        // Only whole records are read, so trailing bytes shorter than a record are not checked.
        // Record n is reported as n + 1, counting from one.
        for (std::size_t n = 0; (n + 1) * f.dimensione <= byte.size(); ++n) {
            const std::string_view record =
                std::string_view(byte).substr(n * f.dimensione, f.dimensione);
            for (const Testo& t : f.testi) {
                const std::string_view testo = TestoDel(record, t.campo);
                if (!TestoLeggibile(testo)) {
                    // The first unreadable field stops the whole check. No later file or record is
                    // looked at.
                    throw std::runtime_error(
                        std::string(f.file) + ", " + f.record + " " + std::to_string(n + 1) +
                        ": un carattere di controllo nel campo " + t.nome + " " + Mostra(testo));
                }
            }
        }
    }
}

// A place whose days start after they end would make the programs drop every date of
// validity of the set.
void VerificaPeriodi(const fs::path& cartella) {
    const std::string per = LeggiTutto(cartella / file_dati::Periodi);
    const std::string loc = LeggiTutto(cartella / file_dati::Localita);
    constexpr std::size_t kRecord = TPeriodoLuogo::Dimensione;
    // Each whole record of the periods file is decoded from its fixed-size byte block. Trailing
    // bytes shorter than a record are ignored.
    for (std::size_t n = 0; (n + 1) * kRecord <= per.size(); ++n) {
        const auto* b = reinterpret_cast<const std::byte*>(per.data() + n * kRecord);
        const TPeriodoLuogo r = DecodificaPeriodo(std::span<const std::byte, kRecord>(b, kRecord));
        const int32_t inizio = r.Periodo.Inizio;
        const int32_t fine = r.Periodo.Fine;
        // A period with zero at either end is not compared. Only a start strictly after its end
        // fails, so a one-day period whose bounds are equal passes.
        if (inizio == 0 || fine == 0 || inizio <= fine)
            continue;
        const auto numero = static_cast<std::size_t>(r.Luogo);
        std::string luogo;
        // r.Luogo is a one-based record number in the places file: place 3 is read from byte 2 *
        // TLocalita::Dimensione. When that record does not exist, the message shows only the
        // number.
        if (numero >= 1 && numero * TLocalita::Dimensione <= loc.size()) {
            const std::string_view l = std::string_view(loc).substr(
                (numero - 1) * TLocalita::Dimensione, TLocalita::Dimensione);
            luogo = " (" + Utf8DaWindows1252(TestoDel(l, TracciatoLocalita::Nome)) + ", " +
                    Utf8DaWindows1252(TestoDel(l, TracciatoLocalita::Provincia)) + ", " +
                    Utf8DaWindows1252(TestoDel(l, TracciatoLocalita::Codice)) + ")";
        }
        throw std::runtime_error(std::string(file_dati::Periodi) + ", luogo " +
                                 std::to_string(numero) + luogo + ": in vigore dal " +
                                 TestoGiorno(inizio) + ", dopo la fine del " + TestoGiorno(fine));
    }
}

// Counts distinct codes, not places, so two places sharing a code count once. A place counts when
// its last period ends with kInVigore and its province is not "EE". A place with no periods is
// never counted.
std::size_t ComuniInVigore(const Archivio& a) {
    std::set<std::string_view> codici;
    for (int n = 1; n <= a.NumLocalita(); ++n) {
        const Luogo l = a.Localita(n);
        const std::span<const TPeriodo> p = a.Periodi(n);
        if (!p.empty() && p.back().Fine == TPeriodo::kInVigore && l.Provincia != "EE")
            codici.insert(l.Codice);
    }
    return codici.size();
}

constexpr const char* kParziale =
    " (se la tabella dei comuni è davvero parziale, l'opzione --parziale lo accetta)";

}  // namespace

// The byte-level checks run before Archivio opens the set, so those faults are reported by record
// and field. Archivio's own exceptions are rethrown as std::runtime_error in UTF-8, with an
// ErroreDati message first put on one line.
void RileggiDati(const fs::path& nuovo, const fs::path& attuale, bool parziale) {
    VerificaTesti(nuovo);
    VerificaPeriodi(nuovo);
    // The set as the programs open it: its seal, its index, its code files.
    std::unique_ptr<Archivio> a;
    try {
        a = std::make_unique<Archivio>(nuovo, true);
    } catch (const ErroreDati& e) {
        throw std::runtime_error(Utf8DaWindows1252(SuUnaRiga(e.what())));
    } catch (const ErroreFile& e) {
        throw std::runtime_error(Utf8DaWindows1252(e.what()));
    }
    std::error_code errore;
    // If exists fails to read the folder, it counts as no periods file and this check is skipped.
    if (fs::exists(nuovo / file_dati::Periodi, errore) && !a->ConPeriodi()) {
        throw std::runtime_error(std::string(file_dati::Periodi) +
                                 ": le date di validità non sarebbero lette dai programmi");
    }
    // Partial data skip both the floor on municipalities and the comparison with the installed
    // set.
    if (parziale)
        return;
    const std::size_t comuni = ComuniInVigore(*a);
    if (comuni < kMinimoComuniInVigore) {
        throw std::runtime_error("solo " + std::to_string(comuni) + " comuni in vigore, meno dei " +
                                 std::to_string(kMinimoComuniInVigore) +
                                 " che ha l'archivio completo dell'ANPR" + kParziale);
    }
    // With no set to compare against, or a places file whose size cannot be read, the drop check
    // is skipped without an error.
    if (attuale.empty())
        return;
    const auto byte = fs::file_size(attuale / file_dati::Localita, errore);
    if (errore)
        return;
    // The integer division counts whole records before the conversion. With 10000 places before
    // and 9800 now, the message shows "2.0% in meno" when that drop exceeds kCaloMassimoLuoghi.
    const auto prima = static_cast<double>(byte / TLocalita::Dimensione);
    const auto ora = static_cast<double>(a->NumLocalita());
    if (ora < prima * (1.0 - kCaloMassimoLuoghi)) {
        char calo[16];
        std::snprintf(calo, sizeof calo, "%.1f", 100.0 * (prima - ora) / prima);
        throw std::runtime_error(std::to_string(a->NumLocalita()) + " luoghi invece dei " +
                                 std::to_string(static_cast<long long>(prima)) +
                                 " dei dati installati (" + calo + "% in meno)" + kParziale);
    }
}

// Only cells of exactly ten characters are considered. A cell already valid as an ISO date is
// kept, and any other is passed to DataIso; an empty result is skipped. ISO dates sort as text in
// date order, so the greatest string is the latest date. Dates in year 9999 are left out, and 0 is
// returned when no date is found.
int32_t DataFonti(const TabelleLuoghi& t) {
    std::string piuRecente;
    const auto scorri = [&](const TabellaCsv& tabella) {
        for (const RigaCsv& riga : tabella.Righe()) {
            for (const std::string& cella : riga) {
                if (cella.size() != 10)
                    continue;
                const std::string iso = DataValida(cella) ? cella : DataIso(cella);
                if (!iso.empty() && iso.compare(0, 4, "9999") != 0 && iso > piuRecente)
                    piuRecente = iso;
            }
        }
    };
    scorri(t.Comuni);
    scorri(t.Stati);
    scorri(t.Province);
    // These four tables are scanned only when present.
    for (const auto* tabella : {&t.StatiIstat, &t.StatiCessati, &t.Soppressi, &t.Storici}) {
        if (*tabella)
            scorri(**tabella);
    }
    return piuRecente.empty() ? 0 : DataNumerica(piuRecente);
}

}  // namespace brevando::costruzione
