#include "places/NotaVariazione.h"

namespace {

// "NAME (PR)": how a place and its province appear in every note.
std::string ConProvincia(std::string_view nome, std::string_view provincia) {
    std::string s(nome);
    s += " (";
    s += provincia;
    s += ")";
    return s;
}

}  // namespace

// The texts are Windows-1252 bytes: 0xE8 is the e with grave accent.
std::string NotaVariazione(std::string_view nome, std::string_view provincia, std::string_view tipo,
                           const TVariazione& v) {
    if (tipo == "A") {
        return ConProvincia(nome, provincia) + "\r\xE8 stato aggregato a\r" +
               ConProvincia(v.Nome1, v.Provincia1);
    }
    if (tipo == "P") {
        std::string s = ConProvincia(nome, provincia) + "\r\xE8 stato aggregato parzialmente a\r" +
                        ConProvincia(v.Nome1, v.Provincia1) + "\r" +
                        ConProvincia(v.Nome2, v.Provincia2);
        // The third and fourth pairs are looked at each on its own.
        if (!v.Nome3.empty())
            s += "\r" + ConProvincia(v.Nome3, v.Provincia3);
        if (!v.Nome4.empty())
            s += "\r" + ConProvincia(v.Nome4, v.Provincia4);
        return s;
    }
    if (tipo == "O") {
        return ConProvincia(nome, provincia) + "\rha cambiato denominazione in\r" +
               ConProvincia(v.Nome1, v.Provincia1);
    }
    if (tipo == "C") {
        std::string s(nome);
        s += "\rha cambiato provincia\rda ";
        s += provincia;
        s += " a ";
        s += v.Provincia1;
        return s;
    }
    return ConProvincia(nome, provincia) + "\rvedi\r" + ConProvincia(v.Nome1, v.Provincia1);
}
