/*
 * Checks that VariantiOmocodia turns any one code of a series into the whole series, in one fixed
 * order.
 */
#include "engine/Omocodia.h"

#include <gtest/gtest.h>

using namespace brevando::motore;

namespace {

// Each entry swaps one more digit for a letter, moving leftward, and ends in its own last
// character.
const std::vector<std::string> kSerieRossi = {
    "RSSMRA70A01H501S", "RSSMRA70A01H50MK", "RSSMRA70A01H5LMV", "RSSMRA70A01HRLMQ",
    "RSSMRA70A0MHRLMI", "RSSMRA70ALMHRLMT", "RSSMRA7LALMHRLME", "RSSMRATLALMHRLMB",
};

TEST(Omocodia, AnyCodeOfTheSeriesGivesTheWholeSeries) {
    for (const std::string& codice : kSerieRossi)
        EXPECT_EQ(VariantiOmocodia(codice), kSerieRossi) << codice;
}

TEST(Omocodia, TheCheckCharacterOfTheInputIsNotKept) {
    // Ends in A, which matches no member of the series, yet still yields it.
    EXPECT_EQ(VariantiOmocodia("RSSMRA70A01H50MA"), kSerieRossi);
}

}  // namespace
