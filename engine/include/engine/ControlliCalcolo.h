#pragma once
// The checks of the calculation form, in their fixed order, with their Italian
// messages. Shared by the window and the command-line companion.

#include <optional>
#include <string>
#include <string_view>

#include "engine/Controllo.h"  // DataOggi

enum class CampoCalcolo { Cognome, Nome, Sesso, Luogo, Data };

struct DatiCalcolo {
    std::string Cognome;  // Windows-1252 capitals, as typed
    std::string Nome;
    std::string Sesso;         // "M", "F" or empty
    std::string Luogo;         // text of the place field
    bool LuogoScelto = false;  // the place text is the name of the place actually chosen
    std::string Data;  // "dd/MM/yy" as the date field reads (blanks where unfilled), or empty
};

struct ErroreCalcolo {
    std::string Messaggio;  // "\r" breaks lines
    CampoCalcolo Campo;     // the field that gets the focus
};

// The first failing check, or nothing when every check passes.
std::optional<ErroreCalcolo> ControllaDatiCalcolo(const DatiCalcolo& dati,
                                                  const DataOggi& oggi = DataOggi::Corrente());

// The date rule of the form: three numbers separated by "/", an existing date, the
// two-digit year placed by AnnoNelSecolo, characters 7 and 8 digits; a day or month
// group made of a digit and a blank is refused.
bool DataNascitaValida(std::string_view testo, const DataOggi& oggi = DataOggi::Corrente());

// Days in month (1-12) of a full year; 0 for a month out of range.
inline int GiorniDelMese(int mese, int anno) {
    constexpr int kGiorni[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mese < 1 || mese > 12)
        return 0;
    const bool bisestile = (anno % 4 == 0 && anno % 100 != 0) || anno % 400 == 0;
    return mese == 2 && bisestile ? 29 : kGiorni[mese - 1];
}

// A two-digit year (0-99) as the most recent year with those digits that is not
// after oggi's year: in 2026, 26 gives 2026 and 27 gives 1927.
inline int AnnoNelSecolo(int dueCifre, const DataOggi& oggi) {
    // A person is born before today: a year of this century still to come is the
    // same year of the century before.
    const int anno = oggi.anno - oggi.anno % 100 + dueCifre;
    return anno > oggi.anno ? anno - 100 : anno;
}

// The day of a date that DataNascitaValida accepts, as YYYYMMDD; 0 for any other text.
int GiornoDiNascita(std::string_view testo, const DataOggi& oggi = DataOggi::Corrente());
