// More names of a state than its table gives: ISTAT's name where ANPR's differs, and
// the usual names that no table gives. Each leads to the state's place.

#include "Tabelle.h"

namespace brevando::costruzione {

namespace {

// Names that people use for a state in force, which no table gives: typed into the
// picker, RUSSIA would otherwise offer the municipality of RUSSI.
struct NomiUsualiStato {
    const char* Codice;
    std::vector<const char*> Nomi;
};

const std::vector<NomiUsualiStato>& NomiUsualiStati() {
    static const std::vector<NomiUsualiStato> nomi = {
        {"Z106", {"CITTA' DEL VATICANO", "VATICANO"}},
        {"Z114", {"GRAN BRETAGNA", "INGHILTERRA"}},
        {"Z126", {"OLANDA"}},
        {"Z140", {"MOLDAVIA"}},
        {"Z154", {"RUSSIA"}},
        {"Z156", {"CECHIA"}},
        {"Z404", {"USA"}},
    };
    return nomi;
}

}  // namespace

// More names of a state of code `codice`, each leading to it (kind "V") and kept
// out of the code file like the other such names, in force as the state is. A
// name that differs from the state's names only in accents or punctuation (PER\xD9,
// PERU') adds nothing; one that differs in its blanks (COSTA RICA, COSTARICA) is
// found by another prefix, and is added. With alPosto, the first name takes the
// state's place when it differs from the state's name in its letters (ESWATINI for
// SWAZILAND, CINA for REPUBBLICA POPOLARE CINESE), and the state's name leads to it
// instead: a check of the code then names the state as it is called now. A name
// that the cut to 35 characters spoilt gives way to the first name that fits: the
// check would otherwise name REPUBBLICA POPOLARE DEMOCRATICA DI, without COREA.
// False when no name was added.
bool AggiungiNomiDiStato(Cantiere& c, const std::string& codice,
                         const std::vector<std::string>& nomi, const char* fonte, bool alPosto) {
    std::optional<std::size_t> stato;  // an index: c.Luoghi grows below
    std::set<std::string> chiavi;
    for (std::size_t i = 0; i < c.Luoghi.size(); ++i) {
        const Luogo& l = c.Luoghi[i];
        if (l.Record.Codice != codice)
            continue;
        chiavi.insert(ChiaveConfronto(l.Record.Nome, true));
        if (!l.AltraLingua && (!stato || (l.InVigore && !c.Luoghi[*stato].InVigore)))
            stato = i;
    }
    if (!stato)
        return false;
    bool aggiunto = false;
    for (std::size_t i = 0; i < nomi.size(); ++i) {
        const auto nome = ConvertiNome(nomi[i], "");
        if (!nome || !chiavi.insert(ChiaveConfronto(nome->Nome, true)).second)
            continue;
        c.Conta(*nome);
        Luogo& s = c.Luoghi[*stato];
        std::string nuovo = nome->Nome;
        const bool troncato = s.NomeTroncato && !nome->Troncato;
        const bool altro = i == 0 && ChiaveConfronto(nuovo) != ChiaveConfronto(s.Record.Nome);
        const bool alSuoPosto = alPosto && (troncato || altro);
        if (alSuoPosto) {
            // The old name stays, and leads to the new one: a name typed whole is
            // found by its first 35 characters, ANPR's name by those who know it.
            std::swap(s.Record.Nome, nuovo);
            s.NomeTroncato = false;
            ++c.Conteggi.NomiIstatAlPosto;
            c.Conteggi.NomiTroncatiSostituiti += troncato ? 1 : 0;
        }
        Luogo l = NuovoLuogo({nuovo, kSiglaEstero, codice});
        l.InVigore = s.InVigore;
        l.Fine = s.Fine;
        l.Validita = s.Validita;
        l.AltraLingua = true;
        Annota(l, "V", {{s.Record.Nome, kSiglaEstero}}, alSuoPosto ? kFonteNomeAnpr : fonte);
        c.Luoghi.push_back(std::move(l));
        ++c.Conteggi.AltriNomiStati;
        aggiunto = true;
    }
    return aggiunto;
}

void AggiungiNomiUsuali(Cantiere& c) {
    for (const NomiUsualiStato& n : NomiUsualiStati())
        AggiungiNomiDiStato(c, n.Codice, {n.Nomi.begin(), n.Nomi.end()}, kFonteNomeUsuale);
}

}  // namespace brevando::costruzione
