/*
 * Helpers that make places and attach notes to them, and the report counts kept by the gathering
 * area that each table's unit works on.
 */
#include "Cantiere.h"

namespace brevando::costruzione {

Luogo NuovoLuogo(const Terna& terna) {
    Luogo l;
    l.Record.Nome = std::get<0>(terna);
    l.Record.Provincia = std::get<1>(terna);
    l.Record.Codice = std::get<2>(terna);
    return l;
}

void Annota(Luogo& l, const std::string& tipo, const std::vector<Destinazione>& dove,
            const char* fonte) {
    l.Record.Variazione = tipo;
    TVariazione v;
    // Row i holds the name and province fields of the i-th destination; destinations past the
    // fourth are dropped, and with fewer the other fields keep their defaults.
    std::string* campi[][2] = {{&v.Nome1, &v.Provincia1},
                               {&v.Nome2, &v.Provincia2},
                               {&v.Nome3, &v.Provincia3},
                               {&v.Nome4, &v.Provincia4}};
    for (std::size_t i = 0; i < dove.size() && i < 4; ++i) {
        *campi[i][0] = dove[i].first;
        *campi[i][1] = dove[i].second;
    }
    l.Nota = v;
    l.FonteNota = fonte;
}

void Cantiere::Conta(const NomeConvertito& n) {
    Conteggi.NomiTroncati += n.Troncato ? 1 : 0;
    Conteggi.NomiTraslitterati += n.Traslitterato ? 1 : 0;
}

std::set<std::string> Cantiere::CodiciPresenti() const {
    // A set, so a code that several places share is counted once.
    std::set<std::string> codici;
    for (const Luogo& l : Luoghi) codici.insert(l.Record.Codice);
    return codici;
}

}  // namespace brevando::costruzione
