#pragma once
// The place database as the code check sees it: place codes through the code
// files, place and change records and provinces through the place files.

#include "engine/Controllo.h"
#include "places/ArchivioCodici.h"
#include "places/ArchivioLuoghi.h"

class FontiLuoghi : public FontiControllo {
public:
    // Both archives must be open and outlive this object.
    FontiLuoghi(ArchivioLuoghi& luoghi, ArchivioCodici& codici);

    std::optional<int> CercaCodice(std::string_view codiceLuogo) override;
    LuogoControllo LeggiLocalita(int numero) override;
    // Reads change record luogo.NumVariazione and composes its note from the
    // place's name, province and kind of change.
    std::string_view NotaVariazione(const LuogoControllo& luogo) override;
    std::optional<std::string_view> CercaProvincia(std::string_view sigla) override;
    std::string_view AvvisoVigore(int numero, int giorno) override;

private:
    ArchivioLuoghi& luoghi_;
    ArchivioCodici& codici_;
    TLocalita letta_;   // the record read last, which the views of LeggiLocalita show
    std::string nota_;    // the note composed last
    std::string avviso_;  // the warning composed last
};
