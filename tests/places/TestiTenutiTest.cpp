#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "places/TestiTenuti.h"

using namespace brevando::luoghi;

// Texts of every length that matters to the blocks: empty, short, one that ends a
// block exactly, one longer than a block, and enough to fill several. Each is given
// back whole by its number after all the others are in, and the views given out
// along the way still show it: a block never moves.
TEST(TestiTenuti, OgniTestoRestaDovEFinoAllaFine) {
    constexpr std::size_t kBlocco = 1 << 16;
    constexpr std::size_t kTesta = 4;
    const std::string nota = "LONGARONE (BL) è stato aggregato a LONGARONE (BL)";
    // The third text fills the first block to its last byte.
    const std::size_t finoAllaFine = kBlocco - kTesta - (kTesta + nota.size()) - kTesta;
    std::vector<std::string> testi = {"",
                                      nota,
                                      std::string(finoAllaFine, 'a'),
                                      "dopo",
                                      std::string(kBlocco + 10, 'b'),
                                      "dopo il lungo",
                                      ""};
    for (std::size_t i = 0; i < 3000; ++i)
        testi.emplace_back(i % 97, static_cast<char>('c' + i % 20));

    TestiTenuti tenuti;
    std::vector<int32_t> numeri;
    std::vector<std::string_view> viste;
    for (const std::string& t : testi) {
        numeri.push_back(tenuti.Aggiungi(t));
        viste.push_back(tenuti.Testo(numeri.back()));
        ASSERT_GE(numeri.back(), 1);
    }
    for (std::size_t i = 0; i < testi.size(); ++i) {
        ASSERT_EQ(tenuti.Testo(numeri[i]), testi[i]) << i;
        ASSERT_EQ(viste[i], testi[i]) << i;
        ASSERT_EQ(viste[i].data(), tenuti.Testo(numeri[i]).data()) << i;
    }
}
