#pragma once
// The screening of the rows of one source table: its columns found by name, and every
// row the builder leaves out counted in the report under "table: reason", so that
// the report says what was left out of each table and why.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "Nomi.h"
#include "tools/CostruzioneDati.h"
#include "tools/Csv.h"

namespace brevando::costruzione {

// The reasons that several tables share.
inline constexpr const char* kCodiceMalformato = "codice non formato da una lettera e tre cifre";
inline constexpr const char* kSiglaMalformata =
    "sigla di provincia vuota o piu' lunga di due caratteri";

// A place code: a letter and three digits.
bool CodiceValido(const std::string& codice);

// A province's abbreviation: one or two characters.
bool SiglaValida(const std::string& sigla);

// The checks return whether the row passes them; a row that fails one is counted
// under its reason and goes no further:
//     if (!v.Completa(riga) || !v.Codice(riga[cCodice])) continue;
class Vaglio {
public:
    Vaglio(const TabellaCsv& tabella, Resoconto& resoconto)
        : tabella_(tabella), resoconto_(resoconto) {}

    // Index of a column; raises std::runtime_error naming the table when missing.
    // Every row must then hold it.
    std::size_t Colonna(std::string_view intestazione);

    // Whether the row holds every column asked for.
    bool Completa(const RigaCsv& riga);

    // Whether vero holds; a row that fails is counted under motivo.
    bool Se(bool vero, const char* motivo);

    // Se(CodiceValido(codice), motivo).
    bool Codice(const std::string& codice, const char* motivo = kCodiceMalformato);

    // Se(SiglaValida(sigla), motivo).
    bool Sigla(const std::string& sigla, const char* motivo = kSiglaMalformata);

    // The name as the data files hold it, with traslitterato where a letter has no
    // Windows-1252 form; nothing for a row without a name that has one.
    std::optional<NomeConvertito> Nome(const std::string& nome,
                                       const std::string& traslitterato = "");

    // Counts righe rows under motivo, for a step that leaves out several at once.
    void Scarta(const char* motivo, std::size_t righe = 1);

    const TabellaCsv& Tabella() const { return tabella_; }

private:
    const TabellaCsv& tabella_;
    Resoconto& resoconto_;
    std::size_t colonneNecessarie_ = 0;
};

}  // namespace brevando::costruzione
