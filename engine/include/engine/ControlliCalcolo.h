#pragma once
// The checks of the calculation form, in their fixed order, with their Italian
// messages. Shared by the window and the command-line companion.

#include <optional>
#include <string>
#include <string_view>

#include "engine/Controllo.h"  // DataOggi

namespace brevando::motore {

enum class CampoCalcolo { Cognome, Nome, Sesso, Luogo, Data };

struct DatiCalcolo {
    std::string Cognome;  // Windows-1252 capitals, as typed
    std::string Nome;
    std::string Sesso;         // "M", "F" or empty
    std::string Luogo;         // text of the place field
    bool LuogoScelto = false;  // the place text is the name of the place actually chosen
    // "dd/MM/yyyy" or "dd/MM/yy" as the date field reads (blanks where unfilled), or empty
    std::string Data;
};

struct ErroreCalcolo {
    std::string Messaggio;  // "\r" breaks lines
    CampoCalcolo Campo;     // the field that gets the focus
};

// A date of birth, the year in full.
struct DataNascita {
    int giorno = 0;
    int mese = 0;
    int anno = 0;
};

// The first failing check, or nothing when every check passes; then letta, when
// given, receives the date of birth the checks read, so that the calculation does not
// read the field again.
std::optional<ErroreCalcolo> ControllaDatiCalcolo(const DatiCalcolo& dati,
                                                  const DataOggi& oggi = DataOggi::Corrente(),
                                                  DataNascita* letta = nullptr);

// The earliest year of birth taken: an older one is a typing slip (0985 for 1985).
constexpr int PrimoAnnoNascita = 1800;

// Reads the date field's text: "dd/MM/yyyy", or "dd/MM/yy" with the year placed by
// AnnoNelSecolo (the two unused year places of the field may follow as blanks). A day
// or month group is two digits or a blank and a digit; a digit and a blank is
// refused. The date must exist and its year be PrimoAnnoNascita or later. Whether it
// lies after oggi is DopoOggi's question.
std::optional<DataNascita> LeggiDataNascita(std::string_view testo,
                                            const DataOggi& oggi = DataOggi::Corrente());

// "dd/MM/yyyy": how the field shows a date once it is known.
std::string TestoDataNascita(const DataNascita& data);

inline bool DopoOggi(const DataNascita& d, const DataOggi& oggi) {
    return d.anno * 10000 + d.mese * 100 + d.giorno >
           oggi.anno * 10000 + oggi.mese * 100 + oggi.giorno;
}

// The date rule of the form: LeggiDataNascita reads the text.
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

}  // namespace brevando::motore
