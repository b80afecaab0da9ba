#include "engine/Predicati.h"

#include <cstdint>
#include <cstring>

#include "Classi.h"
#include "Otto.h"

namespace brevando::motore {

namespace {

// A text of two capitals A-Z or more, and nothing else, as nearly every name is:
// looked at eight characters at a time. Whether every byte is a capital does not
// depend on their order, so a text shorter than eight is read in two overlapping
// pieces of a fixed size (a copy of variable size would be a call).
bool SoloMaiuscole(std::string_view testo) {
    using namespace otto;
    const char* const c = testo.data();
    const std::size_t n = testo.size();
    if (n < 2)
        return false;
    if (n < 4) {
        uint16_t a, b;
        std::memcpy(&a, c, 2);
        std::memcpy(&b, c + n - 2, 2);
        constexpr uint64_t kQuattro = 0x80808080U;
        return (Maiuscole(a | uint64_t{b} << 16) & kQuattro) == kQuattro;
    }
    if (n < 8) {
        uint32_t a, b;
        std::memcpy(&a, c, 4);
        std::memcpy(&b, c + n - 4, 4);
        return Maiuscole(a | uint64_t{b} << 32) == kAlto;
    }
    uint64_t tutte = Maiuscole(Otto(c + n - 8));
    for (std::size_t i = 0; i + 8 < n; i += 8) tutte &= Maiuscole(Otto(c + i));
    return tutte == kAlto;
}

// Any other text, one character at a time by the table. Apart, so that the capitals
// do not pay for the registers that the compiler's unrolled loop saves.
[[gnu::noinline]] EsameNome EsaminaUnoAUno(std::string_view testo) {
    unsigned ammessi = 1;
    size_t lettere = 0;
    for (const char c : testo) {
        const unsigned classe = classi::k.esameNome[classi::Byte(c)];
        ammessi &= classe;
        lettere += classe >> 1;
    }
    return {ammessi != 0, lettere >= 2};
}

}  // namespace

EsameNome Esamina(std::string_view testo) {
    if (SoloMaiuscole(testo))
        return {true, true};
    return EsaminaUnoAUno(testo);
}

bool CaratteriAmmessi(std::string_view testo) {
    return Esamina(testo).Ammessi;
}

bool AlmenoDueLettere(std::string_view testo) {
    return Esamina(testo).DueLettere;
}

bool SoloCifre(std::string_view testo) {
    for (const char c : testo) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

}  // namespace brevando::motore
