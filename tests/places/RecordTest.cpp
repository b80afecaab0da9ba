#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "places/Record.h"

namespace {

template <std::size_t N>
std::string Testo(const std::array<std::byte, N>& b, std::size_t da, std::size_t quanti) {
    return std::string(reinterpret_cast<const char*>(b.data()) + da, quanti);
}

template <std::size_t N>
unsigned Byte(const std::array<std::byte, N>& b, std::size_t i) {
    return std::to_integer<unsigned>(b[i]);
}

TEST(Record, LocalitaAlleSuePosizioni) {
    const TLocalita r{"ROMA", "RM", "H501", "O", -2};
    std::array<std::byte, TLocalita::Dimensione> b;
    b.fill(std::byte{0x55});
    Codifica(r, b);
    EXPECT_EQ(Byte(b, 0), 4u);
    EXPECT_EQ(Testo(b, 1, 4), "ROMA");
    EXPECT_EQ(Byte(b, 5), 0u) << "unused bytes are zero";
    EXPECT_EQ(Byte(b, 36), 2u);
    EXPECT_EQ(Testo(b, 37, 2), "RM");
    EXPECT_EQ(Byte(b, 39), 4u);
    EXPECT_EQ(Testo(b, 40, 4), "H501");
    EXPECT_EQ(Byte(b, 44), 1u);
    EXPECT_EQ(Testo(b, 45, 1), "O");
    EXPECT_EQ(Byte(b, 46), 0xFEu);  // -2, little-endian
    EXPECT_EQ(Byte(b, 47), 0xFFu);
}

TEST(Record, VariazioneCodiciEIndici) {
    TVariazione v{"A", "B", "C", "D", "E", "F", "G", "H"};
    std::array<std::byte, TVariazione::Dimensione> bv;
    Codifica(v, bv);
    const std::size_t posizioni[] = {0, 36, 39, 75, 78, 114, 117, 153};
    const char* attesi[] = {"A", "B", "C", "D", "E", "F", "G", "H"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Byte(bv, posizioni[i]), 1u) << i;
        EXPECT_EQ(Testo(bv, posizioni[i] + 1, 1), attesi[i]) << i;
    }
    const TVariazione letta = DecodificaVariazione(bv);
    EXPECT_EQ(letta.Nome4, "G");
    EXPECT_EQ(letta.Provincia4, "H");

    std::array<std::byte, TCodiceLocalita::Dimensione> bc;
    Codifica(TCodiceLocalita{"Z100", 300}, bc);
    EXPECT_EQ(Testo(bc, 1, 4), "Z100");
    EXPECT_EQ(Byte(bc, 6), 300u & 0xFF);
    EXPECT_EQ(Byte(bc, 7), 300u >> 8);
    bc[5] = std::byte{0x7F};  // the filler is ignored
    EXPECT_EQ(DecodificaCodiceLocalita(bc).Posizione, 300);

    std::array<std::byte, TIndiceCodice::Dimensione> bi;
    Codifica(TIndiceCodice{"H50", 7}, bi);
    EXPECT_EQ(Testo(bi, 1, 3), "H50");
    EXPECT_EQ(Byte(bi, 4), 7u);

    std::array<std::byte, TIndiceLocalita::Dimensione> bx;
    Codifica(TIndiceLocalita{"ROMAN", 12345}, bx);
    const TIndiceLocalita x = DecodificaIndiceLocalita(bx);
    EXPECT_EQ(x.Chiave, "ROMAN");
    EXPECT_EQ(x.Posizione, 12345);

    std::array<std::byte, TProvincia::Dimensione> bp;
    Codifica(TProvincia{"RM", "ROMA"}, bp);
    EXPECT_EQ(Byte(bp, 3), 4u);
    EXPECT_EQ(Testo(bp, 4, 4), "ROMA");
    EXPECT_EQ(DecodificaProvincia(bp).Sigla, "RM");

    std::array<std::byte, TPeriodo::Dimensione> bd;
    Codifica(TPeriodo{20140222, TPeriodo::kInVigore}, bd);
    EXPECT_EQ(Byte(bd, 0), 20140222u & 0xFF);
    EXPECT_EQ(Byte(bd, 3), 20140222u >> 24);
    EXPECT_EQ(Byte(bd, 4), 99991231u & 0xFF);
    EXPECT_EQ(DecodificaPeriodo(bd), (TPeriodo{20140222, TPeriodo::kInVigore}));
}

TEST(Record, LunghezzaOltreLaCapacitaLettaComeCapacita) {
    std::array<std::byte, TLocalita::Dimensione> b;
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = std::byte{'X'};
    b[0] = std::byte{0xFF};
    b[36] = std::byte{9};
    b[39] = std::byte{200};
    b[44] = std::byte{2};
    const TLocalita r = DecodificaLocalita(b);
    EXPECT_EQ(r.Nome, std::string(35, 'X'));
    EXPECT_EQ(r.Provincia, "XX");
    EXPECT_EQ(r.Codice, "XXXX");
    EXPECT_EQ(r.Variazione, "X");

    std::array<std::byte, TIndiceCodice::Dimensione> bi;
    for (auto& x : bi) x = std::byte{'K'};
    bi[0] = std::byte{4};
    EXPECT_EQ(DecodificaIndiceCodice(bi).Chiave, "KKK");
}

TEST(Record, TestoTroppoLungoTagliatoEPosizioneNegativa) {
    std::array<std::byte, TLocalita::Dimensione> b;
    Codifica(TLocalita{std::string(40, 'N'), "ROM", "H5012", "AB", -32768}, b);
    const TLocalita r = DecodificaLocalita(b);
    EXPECT_EQ(r.Nome, std::string(35, 'N'));
    EXPECT_EQ(r.Provincia, "RO");
    EXPECT_EQ(r.Codice, "H501");
    EXPECT_EQ(r.Variazione, "A");
    EXPECT_EQ(r.NumVariazione, -32768);
}

}  // namespace

// A text is refused for any control character or byte without a character in
// Windows-1252, wherever it stands; every other byte, accented capitals included, is text.
TEST(Record, TestoLeggibileByteSuByte) {
    const std::string illeggibili = std::string("\x7F\x81\x8D\x8F\x90\x9D", 6);
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const bool atteso = b >= 0x20 && illeggibili.find(c) == std::string::npos;
        EXPECT_EQ(TestoLeggibile(std::string(1, c)), atteso) << b;
        EXPECT_EQ(TestoLeggibile("ROMA" + std::string(1, c) + "NO"), atteso) << b;
    }
    EXPECT_TRUE(TestoLeggibile(""));
}
