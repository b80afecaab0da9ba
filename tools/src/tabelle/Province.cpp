// province.csv: the abbreviations and names of the provinces.

#include <stdexcept>

#include "../Vaglio.h"
#include "Tabelle.h"
#include "places/Maiuscole.h"
#include "places/Windows1252.h"

namespace brevando::costruzione {

using namespace brevando::luoghi;

namespace {

// Longest province name allowed, measured in Windows-1252 bytes after conversion to capitals.
constexpr std::size_t kLunghezzaProvincia = 20;

}  // namespace

std::vector<TProvincia> LeggiProvince(const TabellaCsv& province, Resoconto& resoconto) {
    Vaglio v(province, resoconto);
    const std::size_t cSigla = v.Colonna("SIGLA");
    const std::size_t cNome = v.Colonna("DENOMINAZIONE");
    const std::size_t cBreve = v.Colonna("DENOMINAZIONE_BREVE");
    std::vector<TProvincia> out;
    for (const RigaCsv& riga : province.Righe()) {
        // A row that is incomplete or has a bad abbreviation is skipped, not fatal.
        if (!v.Completa(riga) ||
            !v.Sigla(riga[cSigla], "sigla vuota o piu' lunga di due caratteri"))
            continue;
        const std::string& sigla = riga[cSigla];
        // The short name wins; the full name is used only when the short column is empty, so a
        // long full name is accepted when a short one is given.
        const std::string& nome = riga[cBreve].empty() ? riga[cNome] : riga[cBreve];
        auto w = Windows1252DaUtf8(nome);
        // Unlike a bad row, a name that cannot be converted stops the whole read with an error
        // naming the table.
        if (!w)
            throw std::runtime_error(province.Nome() + ": nome non in Windows-1252: " + nome);
        MaiuscoleWindows1252(*w);
        // Length is checked on the converted bytes, so a letter that takes two bytes in UTF-8
        // counts once here.
        if (w->size() > kLunghezzaProvincia) {
            throw std::runtime_error(province.Nome() + ": il nome della provincia " + sigla +
                                     " supera i 20 caratteri e manca un nome breve: " + nome);
        }
        out.push_back({sigla, std::move(*w)});
    }
    return out;
}

}  // namespace brevando::costruzione
