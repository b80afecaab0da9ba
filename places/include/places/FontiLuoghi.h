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
    std::string NotaVariazione(const LuogoControllo& luogo) override;
    std::optional<std::string> CercaProvincia(std::string_view sigla) override;
    std::string AvvisoVigore(int numero, int giorno) override;

private:
    ArchivioLuoghi& luoghi_;
    ArchivioCodici& codici_;
};
