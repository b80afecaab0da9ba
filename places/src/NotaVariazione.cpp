#include "places/NotaVariazione.h"

namespace brevando::luoghi {

namespace {

// Where the places ceded abroad in 1947 went, as the change records name it.
constexpr std::string_view kStatoEstero = "STATO ESTERO";
constexpr std::string_view kSiglaEstero = "EE";

// Appends "NAME (PR)", how a place and its province appear in every note.
// Each note is built by appending to one string: `"\r" + std::string` inlines
// into an insert at the front that GCC 12 at -O3 wrongly reports as an
// overlapping copy (-Wrestrict).
void AggiungiConProvincia(std::string& s, std::string_view nome, std::string_view provincia) {
    s += nome;
    s += " (";
    s += provincia;
    s += ")";
}

std::string ConProvincia(std::string_view nome, std::string_view provincia) {
    std::string s;
    AggiungiConProvincia(s, nome, provincia);
    return s;
}

}  // namespace

// The texts are Windows-1252 bytes: 0xE8 is the e with grave accent.
std::string NotaVariazione(std::string_view nome, std::string_view provincia, std::string_view tipo,
                           const TVariazione& v) {
    return NotaVariazione(nome, provincia, tipo, v, {}, {});
}

std::string NotaVariazione(std::string_view nome, std::string_view provincia, std::string_view tipo,
                           const TVariazione& v, std::string_view codice,
                           std::string_view codiceOmonimo) {
    // A pair that names the place's own name and province, told by its code.
    const auto aggiungi = [&](std::string& s, std::string_view n, std::string_view p) {
        AggiungiConProvincia(s, n, p);
        if (!codiceOmonimo.empty() && n == nome && p == provincia)
            s.append(" codice ").append(codiceOmonimo);
    };
    std::string s = ConProvincia(nome, provincia);
    if (!codice.empty())
        s.append(" codice ").append(codice);
    if (tipo == "A" && v.Nome1 == kStatoEstero && v.Provincia1 == kSiglaEstero) {
        s += "\r\xE8 stato ceduto allo Stato estero";
    } else if (tipo == "A") {
        s += "\r\xE8 stato aggregato a\r";
        aggiungi(s, v.Nome1, v.Provincia1);
    } else if (tipo == "P") {
        s += "\r\xE8 stato aggregato parzialmente a\r";
        aggiungi(s, v.Nome1, v.Provincia1);
        s += "\r";
        aggiungi(s, v.Nome2, v.Provincia2);
        // The third and fourth pairs are looked at each on its own.
        if (!v.Nome3.empty()) {
            s += "\r";
            aggiungi(s, v.Nome3, v.Provincia3);
        }
        if (!v.Nome4.empty()) {
            s += "\r";
            aggiungi(s, v.Nome4, v.Provincia4);
        }
    } else if (tipo == "O") {
        s += "\rha cambiato denominazione in\r";
        aggiungi(s, v.Nome1, v.Provincia1);
    } else if (tipo == "C") {
        // The name alone, then the two provinces.
        s = nome;
        s += "\rha cambiato provincia\rda ";
        s += provincia;
        s += " a ";
        s += v.Provincia1;
    } else {
        s += "\rvedi\r";
        aggiungi(s, v.Nome1, v.Provincia1);
    }
    return s;
}

bool AltroNomeDiStato(std::string_view provincia, std::string_view tipo) {
    return provincia == "EE" && tipo == "V";
}

}  // namespace brevando::luoghi
