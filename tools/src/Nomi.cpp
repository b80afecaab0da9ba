/*
 * Turns names of the source tables into the Windows-1252 capitals the data files hold, and derives
 * the forms the builder compares and splits them by; no function keeps state.
 */
#include "Nomi.h"

#include <algorithm>

#include "places/Maiuscole.h"
#include "places/Record.h"
#include "places/Windows1252.h"

namespace brevando::costruzione {

using namespace brevando::luoghi;

std::optional<NomeConvertito> ConvertiNome(const std::string& nome,
                                           const std::string& traslitterato) {
    NomeConvertito r;
    auto w = Windows1252DaUtf8(nome);
    // The transliterated form is tried only when the name itself has no Windows-1252 form, and
    // Traslitterato is set only when that form converts.
    if (!w && !traslitterato.empty()) {
        w = Windows1252DaUtf8(traslitterato);
        r.Traslitterato = w.has_value();
    }
    if (!w || w->empty())
        return std::nullopt;
    r.Nome = std::move(*w);
    MaiuscoleWindows1252(r.Nome);
    // Measured after capitalising, in Windows-1252 bytes, one per character.
    if (r.Nome.size() > TLocalita::LunghezzaNome) {
        r.Nome.resize(TLocalita::LunghezzaNome);
        r.Troncato = true;
        // A cut that falls after a word leaves a blank at the end, which the
        // picker would show and the notes would print before " (".
        while (!r.Nome.empty() && r.Nome.back() == ' ') r.Nome.pop_back();
    }
    return r;
}

std::string ChiaveConfronto(const std::string& nome, bool separatori) {
    static const std::string base =  // 0xC0..0xDF
        "AAAAAAACEEEEIIIIDNOOOOO*OUUUUY**";
    std::string chiave;
    for (const char c : nome) {
        const auto u = static_cast<unsigned char>(c);
        // Lowercase letters, punctuation, bytes above 0xDF and entries of base marked '*' are
        // dropped, and 0xC6 is matched before the table. For example, "TORTOLI'" gives "TORTOLI",
        // and "COSTA RICA" gives "COSTARICA" without separatori.
        if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
            (separatori && (c == ' ' || c == '-'))) {
            chiave += c;
        } else if (u == 0xC6) {
            chiave += "AE";
        } else if (u >= 0xC0 && u <= 0xDF && base[u - 0xC0] != '*') {
            chiave += base[u - 0xC0];
        }
    }
    return chiave;
}

std::optional<std::string> NomeConSs(const std::string& nome) {
    if (nome.find('\xDF') == std::string::npos)
        return std::nullopt;
    std::string ss;
    for (const char c : nome) {
        if (c == '\xDF')
            ss += "SS";
        else
            ss += c;
    }
    // Each SS adds a byte, so the name may pass the limit again; it is then cut and trimmed as in
    // ConvertiNome.
    if (ss.size() > TLocalita::LunghezzaNome) {
        ss.resize(TLocalita::LunghezzaNome);
        while (!ss.empty() && ss.back() == ' ') ss.pop_back();
    }
    return ss;
}

std::string NomeInSecondaLingua(const std::string& altro) {
    // Only ASCII letters change, so positions found in the capital copy also hold in altro, and
    // the Slovene name keeps its own case.
    std::string maiuscolo = altro;
    for (char& c : maiuscolo) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    if (maiuscolo.rfind("COMUNE DI ", 0) != 0)
        return altro;
    // "OBCINA" as the table writes it, or with the Slovene C with caron (UTF-8).
    for (const std::string obcina : {"-OBCINA ", "-OB\xC4\x8CINA ", "-OB\xC4\x8DINA "}) {
        const std::size_t p = maiuscolo.find(obcina);
        // A marker with nothing after it leaves the whole name; "Comune di X-Obcina Y" gives "Y".
        if (p != std::string::npos && p + obcina.size() < altro.size())
            return altro.substr(p + obcina.size());
    }
    return altro;
}

std::vector<std::string> NomiAlternativi(const std::string& nome) {
    std::vector<std::string> alternative;
    std::size_t inizio = 0;
    // Using <= makes the loop also look at a last part after a slash. Parts left blank are
    // skipped, so "A/ /B (C)" gives "A" and "B", and an empty name gives none.
    while (inizio <= nome.size()) {
        const std::size_t barra = std::min(nome.find('/', inizio), nome.size());
        std::string parte = nome.substr(inizio, barra - inizio);
        parte.erase(std::min(parte.find('('), parte.size()));
        const std::size_t primo = parte.find_first_not_of(' ');
        if (primo != std::string::npos)
            alternative.push_back(parte.substr(primo, parte.find_last_not_of(' ') - primo + 1));
        inizio = barra + 1;
    }
    return alternative;
}

}  // namespace brevando::costruzione
