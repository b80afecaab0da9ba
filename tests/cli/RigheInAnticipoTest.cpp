// Rows of a batch read ahead (cli/src/RigheInAnticipo.h): the rows and their errors come
// out as the reader gives them, whatever is read ahead.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RigheInAnticipo.h"

namespace {

constexpr std::size_t kMolte = 3 * RigheInAnticipo::kAnticipo + 1;

std::string Riga(std::size_t i) {
    return "c" + std::to_string(i) + ",b" + std::to_string(i) + ",a" + std::to_string(i) + "\n";
}

struct Letto {
    std::vector<std::vector<std::string>> righe;
    std::vector<bool> contigui;
    std::vector<std::string> primi;  // the first chosen column, as the first step saw it
    std::vector<uint64_t> secondi;
    std::string errore;  // empty when the input ended
};

// Reads the columns colonne of testo (header first), and the steps as they came.
Letto Leggi(const std::string& testo, std::vector<std::size_t> colonne) {
    LettoreCsv lettore(testo);
    lettore.Leggi();
    Letto l;
    RigheInAnticipo righe(
        lettore, std::move(colonne), 3,
        [&](std::span<const std::string_view> r) {
            l.primi.emplace_back(r[0]);
            return l.primi.size();
        },
        [&](uint64_t anticipo) { l.secondi.push_back(anticipo); });
    try {
        while (righe.Leggi()) {
            const auto campi = righe.Campi();
            l.righe.emplace_back(campi.begin(), campi.end());
            const auto tratto = righe.Contigui();
            l.contigui.push_back(tratto.has_value());
            if (tratto) {
                std::string atteso;
                for (const auto& c : l.righe.back()) atteso += (atteso.empty() ? "" : ",") + c;
                EXPECT_EQ(*tratto, atteso);
            }
            // Each row has had both steps before it is worked.
            EXPECT_GE(l.primi.size(), l.righe.size());
            EXPECT_GE(l.secondi.size(), l.righe.size());
        }
    } catch (const ErroreCsv& e) {
        l.errore = e.what();
    }
    return l;
}

TEST(RigheInAnticipo, RigheEPassiNellOrdineDellIngresso) {
    std::string testo = "c,b,a\n";
    for (std::size_t i = 0; i < kMolte; ++i) testo += Riga(i);
    // A quoted field is never taken as part of a run of columns.
    testo += "x,\"y\",z\n";
    for (const std::vector<std::size_t>& colonne :
         {std::vector<std::size_t>{0, 1, 2}, {1, 2}, {2, 1, 0}, {0, 2}}) {
        const Letto l = Leggi(testo, colonne);
        ASSERT_EQ(l.righe.size(), kMolte + 1);
        EXPECT_EQ(l.errore, "");
        const bool inFila = colonne == std::vector<std::size_t>{0, 1, 2} ||
                            colonne == std::vector<std::size_t>{1, 2};
        for (std::size_t i = 0; i < kMolte; ++i) {
            const std::string valori[] = {"c" + std::to_string(i), "b" + std::to_string(i),
                                          "a" + std::to_string(i)};
            std::vector<std::string> attesi;
            for (const std::size_t c : colonne) attesi.push_back(valori[c]);
            EXPECT_EQ(l.righe[i], attesi) << i;
            EXPECT_EQ(l.contigui[i], inFila) << i;
            EXPECT_EQ(l.primi[i], attesi[0]);
        }
        EXPECT_FALSE(l.contigui.back());
        // Every row had its second step once, with its own first step's answer.
        std::vector<uint64_t> secondi = l.secondi;
        std::sort(secondi.begin(), secondi.end());
        std::vector<uint64_t> attesi(kMolte + 1);
        for (std::size_t i = 0; i < attesi.size(); ++i) attesi[i] = i + 1;
        EXPECT_EQ(secondi, attesi);
    }
}

// An error read ahead waits for its turn: the rows before it come out first.
TEST(RigheInAnticipo, ErroreDopoLeRigheCheLoPrecedono) {
    std::string righe = "c,b,a\n";
    for (std::size_t i = 0; i < kMolte; ++i) righe += Riga(i);
    const long riga = static_cast<long>(kMolte) + 2;
    const struct {
        std::string coda;
        std::string errore;
    } casi[] = {
        {"x,y\n" + Riga(0), "riga " + std::to_string(riga) + ": il record ha 2 campi, l'intestazione 3"},
        {"\"x,y,z\n", "riga " + std::to_string(riga)},
    };
    for (const auto& c : casi) {
        const Letto l = Leggi(righe + c.coda, {0, 1, 2});
        EXPECT_EQ(l.righe.size(), kMolte);
        EXPECT_EQ(l.errore.rfind(c.errore, 0), 0U) << l.errore;
    }
    // Fewer rows than are read ahead, the error among them.
    const Letto l = Leggi("c,b,a\n" + Riga(0) + "x\n" + Riga(1), {0, 1, 2});
    EXPECT_EQ(l.righe.size(), 1U);
    EXPECT_EQ(l.errore.rfind("riga 3: il record ha 1 campi", 0), 0U) << l.errore;
    EXPECT_EQ(Leggi("c,b,a\n", {0, 1, 2}).righe.size(), 0U);
}

}  // namespace
