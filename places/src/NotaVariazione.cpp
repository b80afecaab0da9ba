#include "places/NotaVariazione.h"

namespace {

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
    std::string s = ConProvincia(nome, provincia);
    if (tipo == "A") {
        s += "\r\xE8 stato aggregato a\r";
        AggiungiConProvincia(s, v.Nome1, v.Provincia1);
    } else if (tipo == "P") {
        s += "\r\xE8 stato aggregato parzialmente a\r";
        AggiungiConProvincia(s, v.Nome1, v.Provincia1);
        s += "\r";
        AggiungiConProvincia(s, v.Nome2, v.Provincia2);
        // The third and fourth pairs are looked at each on its own.
        if (!v.Nome3.empty()) {
            s += "\r";
            AggiungiConProvincia(s, v.Nome3, v.Provincia3);
        }
        if (!v.Nome4.empty()) {
            s += "\r";
            AggiungiConProvincia(s, v.Nome4, v.Provincia4);
        }
    } else if (tipo == "O") {
        s += "\rha cambiato denominazione in\r";
        AggiungiConProvincia(s, v.Nome1, v.Provincia1);
    } else if (tipo == "C") {
        // The name alone, then the two provinces.
        s = nome;
        s += "\rha cambiato provincia\rda ";
        s += provincia;
        s += " a ";
        s += v.Provincia1;
    } else {
        s += "\rvedi\r";
        AggiungiConProvincia(s, v.Nome1, v.Provincia1);
    }
    return s;
}

bool AltroNomeDiStato(std::string_view provincia, std::string_view tipo) {
    return provincia == "EE" && tipo == "V";
}
