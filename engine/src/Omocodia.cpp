/*
 * Lists a code together with the codes that share it. It first builds a base by turning every
 * substitute letter back into its digit, then makes variants that each replace one more digit, in
 * the order of PosizioniOmocodia, recomputing the check character every time.
 */
#include "engine/Omocodia.h"

#include "engine/Calcolo.h"
#include "engine/Tabelle.h"

namespace brevando::motore {

std::vector<std::string> VariantiOmocodia(std::string_view codice) {
    std::string base(codice.substr(0, 16));
    base.resize(16, ' ');
    // Letters back to digits, from the right, as the check undoes them.
    for (const std::size_t p : PosizioniOmocodia) {
        char& c = base[p];
        if (c >= '0' && c <= '9')
            continue;
        const std::size_t k = Omocodici.find(c);
        if (k == std::string_view::npos)
            break;
        c = Cifre[k];
    }
    base[15] = CarattereControllo(base);
    std::vector<std::string> codici{base};
    std::string variante = base;
    // Variants build on each other: each keeps the letters set before it. A place still holding a
    // letter after the break above is skipped.
    for (const std::size_t p : PosizioniOmocodia) {
        char& c = variante[p];
        if (c < '0' || c > '9')
            continue;
        c = Omocodici[static_cast<std::size_t>(c - '0')];
        variante[15] = CarattereControllo(variante);
        codici.push_back(variante);
    }
    return codici;
}

}  // namespace brevando::motore
