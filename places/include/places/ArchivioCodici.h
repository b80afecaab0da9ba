#pragma once
// The code files nurvex.cod and nurvex.cox, open for one check only. The object
// owns them: its destruction closes them on every path.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace brevando::luoghi {

class ArchivioCodici {
public:
    // Opens nurvex.cod and nurvex.cox and loads the index. A missing file gives its
    // Italian message ("Il file nurvex.cod è mancante!\r...", Windows-1252 bytes like
    // every text of this library); read errors raise ErroreFile (a last record of
    // nurvex.cox cut short included) and close what was opened.
    static std::variant<std::unique_ptr<ArchivioCodici>, std::string> ApriCodici(
        const std::filesystem::path& cartella);
    ~ArchivioCodici();

    // Record number in nurvex.loc of the place with this code, if any. A key whose
    // Posizione lies outside nurvex.cod raises ErroreFile; so does a call after
    // ChiudiCodici.
    std::optional<int> CercaCodice(std::string_view codice);
    // Checks the whole of the code files against a place file of numLocalita
    // records, for callers that trust the answers of many lookups: nurvex.cod must
    // hold whole records only, each with a code of readable text and a position in
    // 1 .. numLocalita, and every index entry must point inside nurvex.cod. Raises
    // ErroreFile naming the file at fault. Each sound record's code (a view valid for
    // the call) is handed in file order to ogniCodice, when given, so that a caller
    // that needs them all reads the file only once.
    using OgniCodice = std::function<void(std::string_view)>;
    void VerificaCodici(int numLocalita, const OgniCodice& ogniCodice = {});
    // Record numbers in nurvex.loc of every place with this code, in the order of
    // nurvex.cod: the one CercaCodice finds, then the records that follow it with the
    // same code.
    std::vector<int> PosizioniCodice(std::string_view codice);
    // Empties the index and closes both files (also done by the destructor).
    void ChiudiCodici();
    bool Aperto() const;

private:
    ArchivioCodici();
    struct Stato;
    std::unique_ptr<Stato> stato_;
};

}  // namespace brevando::luoghi
