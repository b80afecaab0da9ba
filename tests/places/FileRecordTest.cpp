#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "CartellaProva.h"
#include "places/ErroreFile.h"
#include "places/FileRecord.h"

using namespace brevando::luoghi;

namespace {

// Ten records of four bytes: record n holds the bytes 'a' + n - 1, four times.
std::string DieciRecord() {
    std::string byte;
    for (char c = 'a'; c < 'a' + 10; ++c) byte += std::string(4, c);
    return byte;
}

std::string Testo(const std::vector<std::byte>& b) {
    return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

// A file walked in pieces of any size gives back its bytes, the last piece shorter.
TEST(FileRecord, LeggiInAPezzi) {
    CartellaProva cartella;
    cartella.ScriviByte("dati", DieciRecord());
    FileRecord f(cartella / "dati", 4);
    for (int pezzo = 1; pezzo <= 11; ++pezzo) {
        std::string letto;
        for (int primo = 1; primo <= f.NumRecord(); primo += pezzo) {
            std::vector<std::byte> b(static_cast<std::size_t>(std::min(pezzo, 11 - primo)) * 4);
            f.LeggiIn(primo, b);
            letto += Testo(b);
            EXPECT_EQ(f.Posizione(), primo + static_cast<int>(b.size() / 4) - 1);
        }
        EXPECT_EQ(letto, DieciRecord()) << pezzo;
    }
    // The pieces do not disturb the records held for Leggi.
    const auto r = f.Leggi(3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data()), r.size()), "cccc");
    std::vector<std::byte> b(8);
    f.LeggiIn(9, b);
    EXPECT_EQ(Testo(b), "iiiijjjj");
    const auto s = f.Leggi(4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.data()), s.size()), "dddd");
}

TEST(FileRecord, LeggiInSoloRecordInteriNelFile) {
    CartellaProva cartella;
    cartella.ScriviByte("dati", DieciRecord() + "kk");  // a partial record in the tail
    FileRecord f(cartella / "dati", 4);
    ASSERT_EQ(f.NumRecord(), 10);
    std::vector<std::byte> b(8);
    EXPECT_THROW(f.LeggiIn(10, b), std::invalid_argument) << "past the last whole record";
    EXPECT_THROW(f.LeggiIn(0, b), std::invalid_argument);
    EXPECT_THROW(f.LeggiIn(12, std::span<std::byte>()), std::invalid_argument);
    std::vector<std::byte> mezzo(6);
    EXPECT_THROW(f.LeggiIn(1, mezzo), std::invalid_argument) << "not whole records";
    EXPECT_NO_THROW(f.LeggiIn(11, std::span<std::byte>())) << "nothing, just past the end";
}

// A file cut short after the opening is a read error naming the first record asked.
TEST(FileRecord, LeggiInFileAccorciatoDopoLApertura) {
    CartellaProva cartella;
    cartella.ScriviByte("dati", DieciRecord());
    FileRecord f(cartella / "dati", 4);
    std::filesystem::resize_file(cartella / "dati", 22);
    std::vector<std::byte> b(16);
    f.LeggiIn(2, b);
    try {
        f.LeggiIn(5, b);
        FAIL();
    } catch (const ErroreFile& e) {
        EXPECT_EQ(e.NomeFile(), "dati");
        EXPECT_NE(std::string(e.what()).find("impossibile leggere per intero il record numero 5"),
                  std::string::npos)
            << e.what();
    }
}

// A file walked record by record in pieces: every record once, in order, across the
// pieces, with its own bytes; records of another size are refused before any read.
TEST(FileRecord, ScorriOgniRecord) {
    CartellaProva cartella;
    std::string byte;
    for (int n = 1; n <= 1100; ++n) {
        const std::string numero = std::to_string(10000000 + n);
        byte += numero.substr(numero.size() - 8);
    }
    cartella.ScriviByte("dati", byte + "xyz");
    FileRecord f(cartella / "dati", 8);
    int atteso = 1;
    f.Scorri<8>([&](int n, std::span<const std::byte, 8> r) {
        EXPECT_EQ(n, atteso++);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data()), r.size()),
                  byte.substr(static_cast<std::size_t>(n - 1) * 8, 8));
    });
    EXPECT_EQ(atteso, 1101);
    EXPECT_THROW(f.Scorri<4>([](int, auto) { ADD_FAILURE(); }), ErroreFile);

    cartella.ScriviByte("vuoto", "");
    FileRecord vuoto(cartella / "vuoto", 8);
    vuoto.Scorri<8>([](int, auto) { ADD_FAILURE(); });
}

}  // namespace
