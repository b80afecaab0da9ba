/*
 * Writes small place archives for the window tests into temporary folders. ArchivioProva fills its
 * own folder with the twenty named places or a numbered set, each time with one change record and
 * six provinces, and can then remove or empty one file. InstallazioneProva lays the twenty places
 * under lib/brevando and writes each update into its own sealed folder under var/lib/brevando.
 */
#include "Archivi.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <filesystem>

#include "places/ScritturaDati.h"
#include "places/Sigillo.h"

using namespace brevando::luoghi;

namespace {
std::vector<TLocalita> Venti() {
    return {
        {"ABANO TERME", "PD", "A001", "", 0},
        {"AGRIGENTO", "AG", "A089", "", 0},
        {"BARI", "BA", "A662", "", 0},
        {"BOLOGNA", "BO", "A944", "", 0},
        {"CAGLIARI", "CA", "B354", "", 0},
        {"FIRENZE", "FI", "D612", "", 0},
        {"GENOVA", "GE", "D969", "", 0},
        {"MILANO", "MI", "F205", "", 0},
        {"NAPOLI", "NA", "F839", "", 0},
        {"PALERMO", "PA", "G273", "", 0},
        {"ROMA", "RM", "H501", "", 0},
        {"ROMAGNANO", "TN", "H517", "", 0},
        {"ROMANO D'EZZELINO", "VI", "H556", "", 0},
        {"ROVIGO", "RO", "H620", "", 0},
        {"SAN TEODORO", "NU", "I329", "C", 1},
        {"TORINO", "TO", "L219", "", 0},
        {"TRIESTE", "TS", "L424", "", 0},
        {"VENEZIA", "VE", "L736", "", 0},
        {"VERONA", "VR", "L781", "", 0},
        {"ZUGLIO", "UD", "M200", "", 0},
    };
}

std::vector<TLocalita> Numerati(int quanti) {
    std::vector<TLocalita> luoghi;
    for (int i = 1; i <= quanti; ++i) {
        char nome[32];
        std::snprintf(nome, sizeof nome, "LUOGO %03d", i);
        std::string codice = "Z";
        // Z and the first three digits of 100 + i: i = 1 gives Z101, i = 42 gives Z142.
        codice += std::to_string(100 + i).substr(0, 3);
        luoghi.push_back({nome, "RM", codice, "", 0});
    }
    return luoghi;
}
}  // namespace

// Only the count 20 picks the named set; any other count, 0 included, numbers that many places.
ArchivioProva::ArchivioProva(int quanti)
    : ArchivioProva(quanti == VentiLuoghi ? Venti() : Numerati(quanti)) {}

namespace {
void ScriviInsieme(const std::filesystem::path& cartella, const std::vector<TLocalita>& luoghi) {
    const TVariazione cambio{.Nome1 = "SAN TEODORO", .Provincia1 = "SS"};
    // NU and SS serve the change note of SAN TEODORO; IM and TN serve the two ARMO of DueArmo.
    const std::vector<TProvincia> province = {{"BA", "BARI"}, {"IM", "IMPERIA"}, {"NU", "NUORO"},
                                              {"RM", "ROMA"}, {"SS", "SASSARI"}, {"TN", "TRENTO"}};
    ScriviArchivio(cartella, luoghi, {cambio}, province);
}
}  // namespace

ArchivioProva::ArchivioProva(const std::vector<TLocalita>& luoghi) {
    ScriviInsieme(dir_.path().toStdString(), luoghi);
}

std::vector<TLocalita> ArchivioProva::DueArmo() {
    return {
        {"ARMO", "IM", "A418", "", 0},   {"ARMO", "TN", "A417", "", 0},
        {"BARI", "BA", "A662", "", 0},   {"ROMA", "RM", "H501", "", 0},
        {"TORINO", "TO", "L219", "", 0}, {"ZUGLIO", "UD", "M200", "", 0},
    };
}

void ArchivioProva::Togli(const QString& nome) const {
    QFile::remove(QDir(Cartella()).filePath(nome));
    SigillaCartella(Cartella().toStdString(), 0);
}

void ArchivioProva::Svuota(const QString& nome) const {
    QFile file(QDir(Cartella()).filePath(nome));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

InstallazioneProva::InstallazioneProva() {
    std::filesystem::create_directories(Programma().toStdString());
    ScriviInsieme(Programma().toStdString(), ::Venti());
}

QString InstallazioneProva::Programma() const {
    return dir_.filePath(QStringLiteral("lib/brevando"));
}

QString InstallazioneProva::Aggiorna(const std::vector<TLocalita>& luoghi, int32_t fonti) {
    namespace fs = std::filesystem;
    const fs::path aggiornamenti = dir_.filePath(QStringLiteral("var/lib/brevando")).toStdString();
    // numero_ rises before use: the first update is dati-1, the next dati-2.
    const std::string nome = "dati-" + std::to_string(++numero_);
    fs::create_directories(aggiornamenti / nome);
    ScriviInsieme(aggiornamenti / nome, luoghi);
    SigillaCartella(aggiornamenti / nome, fonti);
    // The link holds the bare folder name, read relative to its own folder; it is made under a
    // temporary name and renamed over attuale, so it replaces the old link in one step.
    fs::create_symlink(nome, aggiornamenti / ".attuale-nuovo");
    fs::rename(aggiornamenti / ".attuale-nuovo", aggiornamenti / "attuale");
    return QString::fromStdString((aggiornamenti / nome).string());
}

std::vector<TLocalita> InstallazioneProva::Venti() {
    // Qualified to reach the unnamed namespace's helper; unqualified, the name would find this
    // static member and recurse.
    return ::Venti();
}
