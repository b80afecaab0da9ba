#pragma once
// Facts of the real data set on places whose life had gaps, whose code changed or
// that merged: the place a clerk gives for a birth, the code that must come out, and
// the note and warning that must come with it, or none. Read by the calculation's
// tests and by the command line's, over the data files built from data/.
//
// Texts are Windows-1252 as the program composes them, lines broken by "\r" as in a
// message box; the command line writes them on one line, in UTF-8.

#include <string_view>

struct FattoVigore {
    std::string_view Luogo;
    std::string_view Provincia;
    // The place code typed, or the row chosen among those of the name and province;
    // empty when the name and the province are all that is given.
    std::string_view CodiceScelto;
    std::string_view Data;    // GG/MM/AAAA
    std::string_view Codice;  // the place code of the fiscal code
    std::string_view Nota;
    std::string_view Avviso;
};

// clang-format off
inline constexpr FattoVigore kFattiVigore[] = {
    // Suppressed and made again: on a day in between the place was part of another,
    // whose code is the one.
    {"MONSERRATO", "CA", "", "01/06/1960", "B354", "",
     "Attenzione: alla data di nascita (01/06/1960) il luogo MONSERRATO (CA) non era in "
     "vigore.\rEra in vigore dal 19/03/1888 al 11/05/1928 e dal 10/12/1991.\rAlla data di "
     "nascita il luogo era parte di CAGLIARI (CA), codice B354: usato questo codice."},
    {"ELMAS", "CA", "", "01/06/1970", "B354", "",
     "Attenzione: alla data di nascita (01/06/1970) il luogo ELMAS (CA) non era in vigore.\rEra "
     "in vigore dal 17/03/1861 al 27/10/1937 e dal 06/01/1990.\rAlla data di nascita il luogo "
     "era parte di CAGLIARI (CA), codice B354: usato questo codice."},
    {"QUARTUCCIU", "CA", "", "01/06/1975", "B354", "",
     "Attenzione: alla data di nascita (01/06/1975) il luogo QUARTUCCIU (CA) non era in "
     "vigore.\rEra in vigore dal 17/03/1861 al 11/05/1928 e dal 15/02/1983.\rAlla data di "
     "nascita il luogo era parte di CAGLIARI (CA), codice B354: usato questo codice."},
    // Split between two: the code stays, the warning names both.
    {"PORTO VIRO", "RO", "", "01/06/1980", "G926", "",
     "Attenzione: alla data di nascita (01/06/1980) il luogo PORTO VIRO (RO) non era in "
     "vigore.\rEra in vigore dal 18/12/1932 al 10/02/1938 e dal 01/01/1995.\rAlla data di "
     "nascita il luogo era parte di CONTARINA (RO), codice C967, o di DONADA (RO), codice "
     "D337."},
    // The note is the place's whose code is used.
    {"CAMPOSPINOSO", "PV", "", "01/06/1935", "B568",
     "CAMPOSPINOSO ALBAREDO (PV)\r\xE8 stato aggregato parzialmente a\rALBAREDO ARNABOLDI "
     "(PV)\rCAMPOSPINOSO (PV)",
     "Attenzione: alla data di nascita (01/06/1935) il luogo CAMPOSPINOSO (PV) non era in "
     "vigore.\rEra in vigore dal 17/03/1861 al 09/11/1928 e dal 20/01/1948 al 17/11/2023.\rAlla "
     "data di nascita il luogo era parte di CAMPOSPINOSO ALBAREDO (PV), codice B568: usato "
     "questo codice."},
    // The same code under the same name, in another province: nothing to say.
    {"MONZA", "MB", "", "01/03/1980", "F704", "", ""},
    {"MONZA", "MI", "", "01/03/2020", "F704", "MONZA\rha cambiato provincia\rda MI a MB", ""},
    // Neither namesake in force: the nearest.
    {"TREMEZZINA", "CO", "", "01/01/1980", "L370",
     "TREMEZZINA (CO)\r\xE8 stato aggregato parzialmente a\rLENNO (CO)\rMEZZEGRA (CO)\r"
     "TREMEZZO (CO)",
     "Attenzione: alla data di nascita (01/01/1980) il luogo TREMEZZINA (CO) non era in "
     "vigore.\rEra in vigore dal 08/02/1929 al 03/10/1947."},
    {"VEZZANO", "TN", "", "01/01/2020", "M362", "",
     "Attenzione: alla data di nascita (01/01/2020) il luogo VEZZANO (TN) non era in vigore.\rEra "
     "in vigore dal 16/10/1920 al 31/12/2015.\rAlla data di nascita il luogo era VALLELAGHI "
     "(TN), codice M362: usato questo codice."},
    {"MADRUZZO", "TN", "", "01/01/1980", "E797",
     "MADRUZZO (TN)\r\xE8 stato aggregato parzialmente a\rCALAVINO (TN)\rLASINO (TN)",
     "Attenzione: alla data di nascita (01/01/1980) il luogo MADRUZZO (TN) non era in "
     "vigore.\rEra in vigore dal 29/07/1928 al 12/09/1953."},
    {"PRATOVECCHIO STIA", "AR", "", "01/01/1980", "M329", "",
     "Attenzione: alla data di nascita (01/01/1980) il luogo PRATOVECCHIO STIA (AR) non era in "
     "vigore.\rEra in vigore dal 01/01/2014."},
    {"CAMPOSPINOSO ALBAREDO", "PV", "", "17/11/2023", "B567", "",
     "Attenzione: alla data di nascita (17/11/2023) il luogo CAMPOSPINOSO ALBAREDO (PV) non era "
     "in vigore.\rEra in vigore dal 18/11/2023.\rAlla data di nascita il luogo era CAMPOSPINOSO "
     "(PV), codice B567."},
    // Merged into one: the successor's code.
    {"CORIGLIANO CALABRO", "CS", "", "01/03/2024", "M403", "",
     "Attenzione: alla data di nascita (01/03/2024) il luogo CORIGLIANO CALABRO (CS) non era in "
     "vigore.\rEra in vigore dal 06/02/1863 al 30/03/2018.\rAlla data di nascita il luogo era "
     "CORIGLIANO-ROSSANO (CS), codice M403: usato questo codice."},
    // A row or a code of one name and province given for a day of the other: said.
    {"SOVIZZO", "VI", "I879", "01/03/2024", "M436", "",
     "Attenzione: alla data di nascita (01/03/2024) il luogo SOVIZZO (VI), codice I879, non era "
     "in vigore.\rEra in vigore dal 19/11/1866 al 21/01/2024.\rAlla data di nascita il luogo era "
     "SOVIZZO (VI), codice M436: usato questo codice."},
    {"SOVIZZO", "VI", "M436", "01/03/1990", "I879",
     "SOVIZZO (VI) codice I879\r\xE8 stato aggregato a\rSOVIZZO (VI) codice M436",
     "Attenzione: alla data di nascita (01/03/1990) il luogo SOVIZZO (VI), codice M436, non era "
     "in vigore.\rEra in vigore dal 22/01/2024.\rAlla data di nascita il luogo era SOVIZZO (VI), "
     "codice I879: usato questo codice."},
    {"SOVIZZO", "VI", "", "01/03/1990", "I879",
     "SOVIZZO (VI) codice I879\r\xE8 stato aggregato a\rSOVIZZO (VI) codice M436", ""},
    {"MONTALCINO", "SI", "M378", "09/12/1978", "F402",
     "MONTALCINO (SI) codice F402\r\xE8 stato aggregato a\rMONTALCINO (SI) codice M378",
     "Attenzione: alla data di nascita (09/12/1978) il luogo MONTALCINO (SI), codice M378, non "
     "era in vigore.\rEra in vigore dal 01/01/2017.\rAlla data di nascita il luogo era "
     "MONTALCINO (SI), codice F402: usato questo codice."},
    // The wording of a place ceded abroad, and of a period whose start is unknown.
    {"POLA", "PL", "", "01/01/1930", "G778", "POLA (PL)\r\xE8 stato ceduto allo Stato estero", ""},
    {"JUGOSLAVIA", "EE", "", "01/01/2010", "Z118", "",
     "Attenzione: alla data di nascita (01/01/2010) il luogo JUGOSLAVIA (EE) non era in "
     "vigore.\rEra in vigore fino al 31/12/2003."},
};
// clang-format on
