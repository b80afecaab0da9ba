/*
 * Builds tables on the csv library's LettoreCsv: every record is read up front, the first becomes
 * the header, and a reader error gets the table's name in front of its message. Files and texts
 * meet in DaRighe.
 */
#include "tools/Csv.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "csv/LettoreCsv.h"

namespace brevando::costruzione {

using namespace brevando::csv;

namespace {

std::vector<RigaCsv> TutteLeRighe(LettoreCsv& lettore) {
    std::vector<RigaCsv> righe;
    while (lettore.Leggi()) righe.emplace_back(lettore.Campi().begin(), lettore.Campi().end());
    return righe;
}

// The reader's error, prefixed with the table's name: "comuni.csv: riga 7: ...".
template <typename Lettura>
std::vector<RigaCsv> LeggiTabella(const std::string& nome, Lettura lettura) {
    // Only ErroreCsv is reworded; any other exception passes unchanged.
    try {
        return lettura();
    } catch (const ErroreCsv& e) {
        throw std::runtime_error(nome + ": " + e.what());
    }
}

}  // namespace

std::vector<RigaCsv> LeggiRigheCsv(std::string_view testo, char separatore) {
    LettoreCsv lettore(testo, separatore);
    return TutteLeRighe(lettore);
}

TabellaCsv TabellaCsv::DaFile(const std::filesystem::path& percorso, char separatore) {
    // Binary mode lets the reader see the bytes as they are, line ends and byte-order mark
    // included. The unique_ptr closes the file on every path, including a thrown error.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(percorso.c_str(), "rb"),
                                                               &std::fclose);
    if (!file)
        throw std::runtime_error(percorso.string() + ": impossibile aprire il file");
    // Reading errors name only the file, while an opening error names the full path.
    std::string nome = percorso.filename().string();
    std::vector<RigaCsv> righe = LeggiTabella(nome, [&] {
        LettoreCsv lettore(file.get(), separatore);
        return TutteLeRighe(lettore);
    });
    return DaRighe(std::move(righe), std::move(nome));
}

TabellaCsv TabellaCsv::DaTesto(std::string_view testo, std::string nome, char separatore) {
    std::vector<RigaCsv> righe =
        LeggiTabella(nome, [&] { return LeggiRigheCsv(testo, separatore); });
    return DaRighe(std::move(righe), std::move(nome));
}

TabellaCsv TabellaCsv::DaRighe(std::vector<RigaCsv> righe, std::string nome) {
    // A text of blank lines only has no records, so there is no header.
    if (righe.empty())
        throw std::runtime_error(nome + ": tabella vuota, manca l'intestazione");
    TabellaCsv t;
    t.nome_ = std::move(nome);
    t.intestazione_ = std::move(righe.front());
    t.righe_.assign(std::make_move_iterator(righe.begin() + 1),
                    std::make_move_iterator(righe.end()));
    return t;
}

std::size_t TabellaCsv::Colonna(std::string_view intestazione) const {
    for (std::size_t i = 0; i < intestazione_.size(); ++i) {
        // The match is exact and case-sensitive; with a repeated header, the first column wins.
        if (intestazione_[i] == intestazione)
            return i;
    }
    throw std::runtime_error(nome_ + ": manca la colonna " + std::string(intestazione));
}

}  // namespace brevando::costruzione
