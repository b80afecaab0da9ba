#pragma once
// The names of the source tables as the data files hold them, and the forms the
// builder compares them by.

#include <optional>
#include <string>
#include <vector>

namespace brevando::costruzione {

// A name as the data files hold it: Windows-1252 capitals, at most 35 characters.
// The transliterated form serves when a letter has no Windows-1252 form.
struct NomeConvertito {
    std::string Nome;
    bool Traslitterato = false;
    bool Troncato = false;
};

// Nothing when neither form has a Windows-1252 form, or the name is empty.
std::optional<NomeConvertito> ConvertiNome(const std::string& nome,
                                           const std::string& traslitterato);

// A name of the data files reduced to its letters and digits, accents dropped and
// \xC6 written AE, so that "TORTOLI'" and ISTAT's Tortoli with a grave accent, or
// FAER OER and F\xC6R \xD8ER, compare equal. With
// separatori, blanks and hyphens are kept: they change where a name falls in the
// picker's list, so COSTARICA is not found by typing COSTA RICA.
std::string ChiaveConfronto(const std::string& nome, bool separatori = false);

// The name with each German sharp s (\xDF, which has no capital in Windows-1252)
// written SS, as capitals write it and a clerk types it (VILLN\xD6SS), cut again to 35
// characters; none when the name has no sharp s.
std::optional<std::string> NomeConSs(const std::string& nome);

// The bilingual municipalities of the Slovene minority give their second name as
// "COMUNE DI <Italian name>-OBCINA <Slovene name>" ("Obcina" is "municipality"),
// which cut to 35 characters keeps only the Italian part. The Slovene name proper
// is what follows "OBCINA", the form the table gives for the other Slovene names
// (DOBERDOB, REPENTABOR, ZGONIK). Any other name comes back as it is.
std::string NomeInSecondaLingua(const std::string& altro);

// The alternatives of a name of ISTAT's list of states, "Myanmar/Birmania" or
// "Isole Cook (NZ)": split at the slashes, the qualifier in brackets and the blanks
// at the ends dropped.
std::vector<std::string> NomiAlternativi(const std::string& nome);

}  // namespace brevando::costruzione
