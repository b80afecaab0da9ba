/*
 * Converts between the tables' date forms and counts days with integer arithmetic only, so no time
 * zone or clock is involved; shifting a date goes through the day count and back.
 */
#include "tools/Date.h"

#include <cstdio>
#include <tuple>

namespace brevando::costruzione {

namespace {

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
long long GiorniDa(int a, int m, int g) {
    // Counting years from March puts the leap day at the year's end. Eras of 400 years hold 146097
    // days, and 719468 is the number of days from 0000-03-01 to 1970-01-01. For 1970-01-01:
    // a=1969, era 4, year 369, day of year 306, day of era 135080, and 4*146097+135080-719468 = 0.
    a -= m <= 2 ? 1 : 0;
    const long long era = (a >= 0 ? a : a - 399) / 400;
    const long long anno = a - era * 400;
    const long long giornoAnno = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + g - 1;
    const long long giornoEra = anno * 365 + anno / 4 - anno / 100 + giornoAnno;
    return era * 146097 + giornoEra - 719468;
}

std::tuple<int, int, int> DataDa(long long z) {
    z += 719468;
    // The inverse; subtracting 146096 makes negative counts round down to their era.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long giornoEra = z - era * 146097;
    const long long anno =
        (giornoEra - giornoEra / 1460 + giornoEra / 36524 - giornoEra / 146096) / 365;
    const long long giornoAnno = giornoEra - (365 * anno + anno / 4 - anno / 100);
    const long long mp = (5 * giornoAnno + 2) / 153;
    const int g = static_cast<int>(giornoAnno - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(anno + era * 400 + (m <= 2 ? 1 : 0)), m, g};
}

}  // namespace

bool DataValida(const std::string& d) {
    if (d.size() != 10 || d[4] != '-' || d[7] != '-')
        return false;
    // Digits are checked first, so stoi below always gets two digits.
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (d[i] < '0' || d[i] > '9')
            return false;
    }
    const int m = std::stoi(d.substr(5, 2));
    const int g = std::stoi(d.substr(8, 2));
    return m >= 1 && m <= 12 && g >= 1 && g <= 31;
}

std::string DataIso(const std::string& gmA) {
    if (gmA.size() != 10 || gmA[2] != '/' || gmA[5] != '/')
        return {};
    // For example, "05/03/2024" gives "2024-03-05".
    const std::string iso = gmA.substr(6, 4) + "-" + gmA.substr(3, 2) + "-" + gmA.substr(0, 2);
    return DataValida(iso) ? iso : std::string{};
}

long long Giorni(const std::string& iso) {
    // Unchecked: the caller must pass a valid date.
    return GiorniDa(std::stoi(iso.substr(0, 4)), std::stoi(iso.substr(5, 2)),
                    std::stoi(iso.substr(8, 2)));
}

int32_t DataNumerica(const std::string& iso) {
    if (!DataValida(iso))
        return 0;
    // For example, "2024-03-05" gives 20240305.
    return std::stoi(iso.substr(0, 4)) * 10000 + std::stoi(iso.substr(5, 2)) * 100 +
           std::stoi(iso.substr(8, 2));
}

namespace {

std::string Spostato(const std::string& data, int giorni) {
    if (!DataValida(data))
        return {};
    // Going through the day count rolls month and year ends over: the day after "2024-02-28" is
    // "2024-02-29", and the day before "2024-01-01" is "2023-12-31".
    const auto [a, m, g] = DataDa(Giorni(data) + giorni);
    char testo[16];
    std::snprintf(testo, sizeof testo, "%04d-%02d-%02d", a, m, g);
    return testo;
}

}  // namespace

std::string GiornoDopo(const std::string& data) {
    return Spostato(data, 1);
}

std::string GiornoPrima(const std::string& data) {
    return Spostato(data, -1);
}

}  // namespace brevando::costruzione
