/*
 * Implements the row checks of Vaglio. Every check passes its result through Se, which counts a
 * failing row in the report's Scartate under "table: reason". Colonna records the highest column
 * index asked for, so that Completa can reject rows too short to hold it.
 */
#include "Vaglio.h"

#include <algorithm>

namespace brevando::costruzione {

bool CodiceValido(const std::string& c) {
    // Checks ASCII only: "A123" passes, while "a123", "A12" and "A1B3" fail.
    return c.size() == 4 && c[0] >= 'A' && c[0] <= 'Z' &&
           std::all_of(c.begin() + 1, c.end(), [](char d) { return d >= '0' && d <= '9'; });
}

bool SiglaValida(const std::string& sigla) {
    return !sigla.empty() && sigla.size() <= 2;
}

std::size_t Vaglio::Colonna(std::string_view intestazione) {
    const std::size_t c = tabella_.Colonna(intestazione);
    // Asking for column 5 raises colonneNecessarie_ to 6, so Completa then needs six cells.
    // Columns must be asked for before rows are checked.
    colonneNecessarie_ = std::max(colonneNecessarie_, c + 1);
    return c;
}

bool Vaglio::Completa(const RigaCsv& riga) {
    return Se(riga.size() >= colonneNecessarie_, "riga con meno colonne dell'intestazione");
}

bool Vaglio::Se(bool vero, const char* motivo) {
    if (!vero)
        Scarta(motivo);
    return vero;
}

bool Vaglio::Codice(const std::string& codice, const char* motivo) {
    return Se(CodiceValido(codice), motivo);
}

bool Vaglio::Sigla(const std::string& sigla, const char* motivo) {
    return Se(SiglaValida(sigla), motivo);
}

std::optional<NomeConvertito> Vaglio::Nome(const std::string& nome,
                                           const std::string& traslitterato) {
    auto convertito = ConvertiNome(nome, traslitterato);
    Se(convertito.has_value(), "nome vuoto o senza forma in Windows-1252");
    return convertito;
}

// The key joins the table's name and the reason, so the same reason in two tables is counted
// separately.
void Vaglio::Scarta(const char* motivo, std::size_t righe) {
    resoconto_.Scartate[tabella_.Nome() + ": " + motivo] += righe;
}

}  // namespace brevando::costruzione
