/*
 * Checks the fixed byte layout of the place data records. Codifica writes a record into a
 * std::array of its type's Dimensione, single bytes are checked at their offsets, and the
 * Decodifica* functions read the record back. Each text is a length byte followed by an area of
 * fixed capacity, and numbers are little-endian. The Vedi* views must read by the same rules as
 * decoding. TestoLeggibile and LocalitaLeggibile are checked byte by byte against a model of which
 * Windows-1252 bytes count as text.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "places/Record.h"

using namespace brevando::luoghi;

namespace {

template <std::size_t N>
std::string Testo(const std::array<std::byte, N>& b, std::size_t da, std::size_t quanti) {
    return std::string(reinterpret_cast<const char*>(b.data()) + da, quanti);
}

template <std::size_t N>
unsigned Byte(const std::array<std::byte, N>& b, std::size_t i) {
    return std::to_integer<unsigned>(b[i]);
}

// Offset 0 holds the name's length, followed by up to 35 name bytes. The province, code and
// variation lengths are at 36, 39 and 44, and NumVariazione fills 46 and 47. The 0x55 fill shows
// that Codifica writes every byte.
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
    // Each name takes a length byte plus 35 and each province a length byte plus 2, so pairs start
    // 39 bytes apart, each province 36 bytes after its name.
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
    // 300 is 0x012C, stored low byte first: 0x2C at offset 6, 0x01 at 7.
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

    std::array<std::byte, TPeriodoLuogo::Dimensione> bd;
    // Bytes 0-1 hold the first number and 2-5 the start date as a 32-bit YYYYMMDD. Bytes 6-9 hold
    // the end, written as 99991231 for kInVigore, and 10-11 the last number.
    const TPeriodoLuogo periodo{300, {20140222, TPeriodo::kInVigore}, 258};
    Codifica(periodo, bd);
    EXPECT_EQ(Byte(bd, 0), 300u & 0xFF);
    EXPECT_EQ(Byte(bd, 1), 300u >> 8);
    EXPECT_EQ(Byte(bd, 2), 20140222u & 0xFF);
    EXPECT_EQ(Byte(bd, 5), 20140222u >> 24);
    EXPECT_EQ(Byte(bd, 6), 99991231u & 0xFF);
    EXPECT_EQ(Byte(bd, 10), 258u & 0xFF);
    EXPECT_EQ(Byte(bd, 11), 258u >> 8);
    EXPECT_EQ(DecodificaPeriodo(bd), periodo);
}

// Each length byte claims more than its area holds: 0xFF for a 35-byte name, 9 for a 2-byte
// province, 200 for a 4-byte code, 2 for a 1-byte variation. Decoding reads the whole area, not
// into the next field.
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

    // The views read by the same rules as the decoding.
    std::array<std::byte, TCodiceLocalita::Dimensione> bc;
    for (auto& x : bc) x = std::byte{'C'};
    bc[0] = std::byte{9};
    bc[6] = std::byte{0x34};
    // 0x8234 has its top bit set, so the position reads back negative: the two bytes are a signed
    // 16-bit number.
    bc[7] = std::byte{0x82};
    EXPECT_EQ(VediCodiceLocalita(bc).Codice, "CCCC");
    EXPECT_EQ(VediCodiceLocalita(bc).Posizione, DecodificaCodiceLocalita(bc).Posizione);
    EXPECT_EQ(VediCodiceLocalita(bc).Posizione, static_cast<int16_t>(0x8234));
    bc[0] = std::byte{2};
    EXPECT_EQ(VediCodiceLocalita(bc).Codice, "CC");

    std::array<std::byte, TIndiceLocalita::Dimensione> bx;
    Codifica(TIndiceLocalita{"ROMAN", -7}, bx);
    EXPECT_EQ(VediIndiceLocalita(bx).Chiave, "ROMAN");
    EXPECT_EQ(VediIndiceLocalita(bx).Posizione, -7);
    // A length of 6 still yields the five-letter key, and a zero length an empty one whatever
    // bytes follow.
    bx[0] = std::byte{6};
    EXPECT_EQ(VediIndiceLocalita(bx).Chiave, "ROMAN");
    bx[0] = std::byte{0};
    EXPECT_EQ(VediIndiceLocalita(bx).Chiave, "");
}

// Each text is cut to its area: 40 N to 35, ROM to RO, H5012 to H501, AB to A. -32768, the
// smallest 16-bit value, survives the round trip.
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
    // These six bytes and every byte below 0x20 are the only ones refused.
    const std::string illeggibili = std::string("\x7F\x81\x8D\x8F\x90\x9D", 6);
    const auto leggibile = [&](int b) {
        return b >= 0x20 && illeggibili.find(static_cast<char>(b)) == std::string::npos;
    };
    // Texts are passed eight bytes at a time, short ones in overlapping pieces and
    // long ones ending with an overlapping group: every byte at every place of every
    // length up to three groups, among printable ASCII at both ends of its range,
    // among capitals, and among accented capitals (which take the byte-by-byte way).
    int errori = 0;
    for (const char riempitivo : {' ', '~', 'A', '\xC8'}) {
        for (std::size_t lunghezza = 1; lunghezza <= 24; ++lunghezza) {
            for (std::size_t posto = 0; posto < lunghezza; ++posto) {
                std::string testo(lunghezza, riempitivo);
                for (int b = 0; b < 256; ++b) {
                    testo[posto] = static_cast<char>(b);
                    // errori counts every mismatch, but only the first ten are reported, so a
                    // broken check does not flood the output.
                    if (TestoLeggibile(testo) != leggibile(b) && ++errori <= 10) {
                        ADD_FAILURE() << "byte " << b << " at " << posto << " of " << lunghezza
                                      << " among " << int{static_cast<uint8_t>(riempitivo)};
                    }
                }
            }
        }
    }
    EXPECT_EQ(errori, 0);
    EXPECT_TRUE(TestoLeggibile(""));
    // Only the text's own bytes count, not those around it in memory.
    const std::string intorno = std::string("\x01", 1) + "ROMA" + std::string("\x01", 1);
    EXPECT_TRUE(TestoLeggibile(std::string_view(intorno).substr(1, 4)));
    // A zero byte sits at offset 20: the views on either side of it pass, and the one from 13 to
    // 21 takes it in and fails.
    const std::string nome = std::string(20, 'X') + std::string("\x00", 1) + "XXXXXXXX";
    EXPECT_TRUE(TestoLeggibile(std::string_view(nome).substr(0, 20)));
    EXPECT_TRUE(TestoLeggibile(std::string_view(nome).substr(21)));
    EXPECT_FALSE(TestoLeggibile(std::string_view(nome).substr(13, 9)));
}

// A place record is checked in one call: the same answer as its four decoded texts
// checked one by one, whatever byte stands at whatever place of the record, with
// texts of every kind of length (full, short, empty, length bytes past capacity).
TEST(Record, LocalitaLeggibileComeISuoiQuattroTesti) {
    const std::array<std::array<uint8_t, 4>, 4> lunghezze = {{
        {35, 2, 4, 1},
        {3, 1, 2, 0},
        {0, 0, 0, 0},
        {0xFF, 9, 200, 2},
    }};
    const std::size_t postiLunghezza[] = {0, 36, 39, 44};
    int errori = 0;
    for (const auto& l : lunghezze) {
        for (std::size_t posto = 0; posto < TLocalita::Dimensione; ++posto) {
            // The bytes sit on either side of each boundary: the controls 0x00 and 0x1F, the
            // printable ends 0x20 and 0x7E, 0x7F, two refused high bytes, an accented capital and
            // 0xFF.
            for (const int b : {0x00, 0x1F, 0x20, 0x41, 0x7E, 0x7F, 0x81, 0x9D, 0xC8, 0xFF}) {
                std::array<std::byte, TLocalita::Dimensione> r;
                r.fill(std::byte{'A'});
                for (std::size_t i = 0; i < 4; ++i) r[postiLunghezza[i]] = std::byte{l[i]};
                // When posto is a length byte, b becomes that text's length. The expected answer
                // comes from the decoded texts, so a byte past a text's length, or in
                // NumVariazione's two bytes, must leave the record readable.
                r[posto] = static_cast<std::byte>(b);
                const TLocalita d = DecodificaLocalita(r);
                const bool atteso = TestoLeggibile(d.Nome) && TestoLeggibile(d.Provincia) &&
                                    TestoLeggibile(d.Codice) && TestoLeggibile(d.Variazione);
                if (LocalitaLeggibile(r) != atteso && ++errori <= 10) {
                    ADD_FAILURE() << "byte " << b << " at " << posto << " with lengths "
                                  << int{l[0]} << "," << int{l[1]} << "," << int{l[2]} << ","
                                  << int{l[3]};
                }
            }
        }
    }
    EXPECT_EQ(errori, 0);
}
