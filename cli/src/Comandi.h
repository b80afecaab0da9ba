#pragma once
// The four commands of brevando-cli. Each returns the exit status: 0 when every
// code or row is valid, 1 when any is not, 2 for a usage error, a malformed CSV or
// a data-file error. Results go to standard output, notes and errors as the
// commands describe; texts in and out are UTF-8, but CSV files, which may be in
// Windows-1252 and get their answer in the same form.

#include <optional>
#include <string>
#include <vector>

#include "csv/FormaCsv.h"
#include "places/Archivio.h"

namespace brevando::cli {

using namespace brevando::luoghi;
using namespace brevando::csv;

inline constexpr int kEsitoValido = 0;
inline constexpr int kEsitoNonValido = 1;
inline constexpr int kEsitoErrore = 2;

// How a CSV file is read: its separator and its encoding are those that its start
// tells (RiconosciForma in csv/FormaCsv.h) unless these are given. The answer has the
// file's separator, encoding and line ends, and a byte-order mark when the file is
// UTF-8 with one; uscitaUtf8 makes it UTF-8 with a byte-order mark, which Excel opens
// right.
struct OpzioniCsv {
    std::optional<char> separatore;
    std::optional<CodificaCsv> codifica;
    bool uscitaUtf8 = false;
};

// Rows the place picker shows.
inline constexpr int kRigheFinestra = 5;

// COGNOME NOME SESSO DATA LUOGO [PROVINCIA]: the code on standard output, the
// change note or the error on standard error.
int ComandoCalcola(Archivio& dati, const std::vector<std::string>& campi);
// CSV with the columns cognome,nome,sesso,data,luogo,provincia ("-": standard input).
int ComandoCalcolaCsv(Archivio& dati, const std::string& percorso, const OpzioniCsv& opzioni = {});
// One report for each code.
int ComandoControlla(Archivio& dati, const std::vector<std::string>& codici);
// CSV with a codice column.
int ComandoControllaCsv(Archivio& dati, const std::string& percorso,
                        const OpzioniCsv& opzioni = {});
// The places the picker shows for a text: name, province, code, kind of change.
int ComandoLuoghi(Archivio& dati, const std::string& prefisso, int righe);
// The code with every digit, then its variants with letters for digits from the right.
int ComandoVarianti(Archivio& dati, const std::string& codice);

}  // namespace brevando::cli
