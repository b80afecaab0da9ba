#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CartellaProva.h"
#include "places/ArchivioCodici.h"
#include "places/ErroreFile.h"
#include "places/ScritturaDati.h"

using namespace brevando::luoghi;

namespace {

const char* const kMancaCod =
    "Il file nurvex.cod \xE8 mancante!\rNon \xE8 possibile eseguire il Controllo del Codice "
    "Fiscale.";
const char* const kMancaCox =
    "Il file nurvex.cox \xE8 mancante o corrotto!\rNon \xE8 possibile eseguire il Controllo del "
    "Codice Fiscale.";

class ArchivioCodiciProva : public ::testing::Test {
protected:
    // Writes both files as given and opens them.
    ArchivioCodici& Apri(const std::vector<TCodiceLocalita>& codici,
                         const std::vector<TIndiceCodice>& indice) {
        ScriviCodici(cartella_ / "nurvex.cod", codici);
        ScriviIndiceCodici(cartella_ / "nurvex.cox", indice);
        auto esito = ArchivioCodici::ApriCodici(cartella_.Percorso());
        if (auto* messaggio = std::get_if<std::string>(&esito)) {
            ADD_FAILURE() << *messaggio;
            throw std::runtime_error("not opened");
        }
        archivio_ = std::move(std::get<0>(esito));
        return *archivio_;
    }
    std::string Messaggio() {
        auto esito = ArchivioCodici::ApriCodici(cartella_.Percorso());
        return std::holds_alternative<std::string>(esito) ? std::get<std::string>(esito) : "";
    }
    CartellaProva cartella_;
    std::unique_ptr<ArchivioCodici> archivio_;
};

// Files with one descriptor each: to see that they are closed again.
int DescrittoriAperti() {
    int n = 0;
    for ([[maybe_unused]] const auto& voce : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

TEST_F(ArchivioCodiciProva, FileMancanti) {
    EXPECT_EQ(Messaggio(), kMancaCod) << "both missing: nurvex.cod first";
    ScriviIndiceCodici(cartella_ / "nurvex.cox", {});
    EXPECT_EQ(Messaggio(), kMancaCod);
    std::filesystem::remove(cartella_ / "nurvex.cox");
    ScriviCodici(cartella_ / "nurvex.cod", {});
    EXPECT_EQ(Messaggio(), kMancaCox);
}

TEST_F(ArchivioCodiciProva, TrovaNelGruppoDellaChiave) {
    ArchivioCodici& a = Apri({{"A001", 10}, {"A001", 11}, {"A002", 12}, {"H501", 30}, {"Z100", 40}},
                             {{"A00", 1}, {"H50", 4}, {"Z10", 5}});
    EXPECT_EQ(a.CercaCodice("A001"), 10) << "the first equal record";
    EXPECT_EQ(a.CercaCodice("A002"), 12);
    EXPECT_EQ(a.CercaCodice("H501"), 30);
    EXPECT_EQ(a.CercaCodice("Z100"), 40) << "last entry: scanned to the end of the file";
    EXPECT_EQ(a.CercaCodice("A003"), std::nullopt);
    EXPECT_EQ(a.CercaCodice("B001"), std::nullopt);
    EXPECT_EQ(a.CercaCodice("a001"), std::nullopt);
    EXPECT_EQ(a.CercaCodice(""), std::nullopt);
}

TEST_F(ArchivioCodiciProva, LimitiDellaScansione) {
    // Key "B" starts at record 3 and the next entry at record 5: the scan reads
    // records 3 to 6 (Q + 1), so record 6 is still found and record 7 is not;
    // record 2 lies before P.
    ArchivioCodici& a = Apri(
        {{"A001", 1}, {"B002", 2}, {"B001", 3}, {"B003", 4}, {"C001", 5}, {"B004", 6}, {"B005", 7}},
        {{"A", 1}, {"B", 3}, {"C", 5}});
    EXPECT_EQ(a.CercaCodice("B001"), 3);
    EXPECT_EQ(a.CercaCodice("B004"), 6);
    EXPECT_EQ(a.CercaCodice("B005"), std::nullopt);
    EXPECT_EQ(a.CercaCodice("B002"), std::nullopt);
}

TEST_F(ArchivioCodiciProva, ChiaveSeguitaDaUnaPosizioneMinore) {
    // Key "B" starts at record 4, the next entry at record 2: record Q + 1 = 3 lies
    // before the scan, which therefore runs to the end of the file.
    ArchivioCodici& a =
        Apri({{"A001", 1}, {"C001", 2}, {"X001", 3}, {"B001", 4}, {"B002", 5}, {"B003", 6}},
             {{"B", 4}, {"C", 2}});
    EXPECT_EQ(a.CercaCodice("B001"), 4);
    EXPECT_EQ(a.CercaCodice("B003"), 6);
    EXPECT_EQ(a.CercaCodice("A001"), std::nullopt);
}

TEST_F(ArchivioCodiciProva, SoloLaPrimaChiaveCheCombacia) {
    ArchivioCodici& a =
        Apri({{"H100", 1}, {"H200", 2}, {"H501", 3}, {"H502", 4}}, {{"", 3}, {"H", 1}, {"H5", 3}});
    // Key "H" (records 1 to Q + 1 = 4) comes before "H5"; the empty key never matches.
    EXPECT_EQ(a.CercaCodice("H502"), 4);
    EXPECT_EQ(a.CercaCodice("H100"), 1);
}

TEST_F(ArchivioCodiciProva, CodiceDiTreCaratteriNonUgualeAQuattro) {
    ArchivioCodici& a = Apri({{"H50", 1}, {"H501", 2}}, {{"H5", 1}});
    EXPECT_EQ(a.CercaCodice("H501"), 2);
    EXPECT_EQ(a.CercaCodice("H50"), 1);
}

TEST_F(ArchivioCodiciProva, NessunaChiaveNessunaLettura) {
    // The code file is empty: a lookup that read it would fail.
    ArchivioCodici& a = Apri({}, {{"A0", 1}, {"", 1}});
    EXPECT_EQ(a.CercaCodice("Z100"), std::nullopt);
    EXPECT_THROW(a.CercaCodice("A001"), ErroreFile);
}

TEST_F(ArchivioCodiciProva, IndiceVuoto) {
    ArchivioCodici& a = Apri({{"H501", 3}}, {});
    EXPECT_EQ(a.CercaCodice("H501"), std::nullopt);
}

TEST_F(ArchivioCodiciProva, PosizioneFuoriDalFile) {
    ArchivioCodici& a = Apri({{"H501", 3}}, {{"H", 2}, {"Z", -5}});
    EXPECT_THROW(a.CercaCodice("H501"), ErroreFile);
    EXPECT_THROW(a.CercaCodice("Z100"), ErroreFile);
}

TEST_F(ArchivioCodiciProva, ChiusuraSuOgniPercorso) {
    const int prima = DescrittoriAperti();
    {
        ArchivioCodici& a = Apri({{"H501", 3}}, {{"H", 2}});
        EXPECT_TRUE(a.Aperto());
        EXPECT_EQ(DescrittoriAperti(), prima + 1) << "nurvex.cox is closed after loading";
        EXPECT_THROW(a.CercaCodice("H501"), ErroreFile);
        a.ChiudiCodici();
        EXPECT_FALSE(a.Aperto());
        EXPECT_EQ(DescrittoriAperti(), prima);
        EXPECT_THROW(a.CercaCodice("H501"), ErroreFile) << "no lookup while closed";
    }
    archivio_.reset();
    // Destruction without ChiudiCodici closes too.
    Apri({{"H501", 3}}, {{"H", 1}});
    archivio_.reset();
    EXPECT_EQ(DescrittoriAperti(), prima);
    // A last index record cut short is a read error, and nothing stays open.
    cartella_.AggiungiByte("nurvex.cox", "H5");
    EXPECT_THROW(ArchivioCodici::ApriCodici(cartella_.Percorso()), ErroreFile);
    EXPECT_EQ(DescrittoriAperti(), prima);
}

// The whole-file check walks nurvex.cod in pieces: every code reaches the caller in
// file order, across the pieces, and a fault is named by its own record number
// wherever it falls in a piece.
TEST_F(ArchivioCodiciProva, VerificaCodiciSuTuttoIlFile) {
    std::vector<TCodiceLocalita> codici;
    std::vector<std::string> attesi;
    for (int n = 1; n <= 1100; ++n) {
        std::string codice = std::string(1, static_cast<char>('A' + n / 1000)) +
                             std::to_string(1000 + n % 1000).substr(1);
        if (n % 7 == 0)
            codice.pop_back();  // codes of other shapes are handed over as well
        codici.push_back({codice, static_cast<int16_t>(n % 50 + 1)});
        attesi.push_back(codice);
    }
    std::vector<std::string> visti;
    Apri(codici, {{"A", 1}, {"B", 1001}}).VerificaCodici(50, [&](std::string_view c) {
        visti.emplace_back(c);
    });
    EXPECT_EQ(visti, attesi);
    EXPECT_NO_THROW(archivio_->VerificaCodici(50)) << "with no one to hand the codes to";

    const struct {
        int numero;
        TCodiceLocalita record;
        const char* messaggio;
    } guasti[] = {
        {1,
         {std::string("A\x01", 2), 3},
         "nurvex.cod: record numero 1 corrotto: caratteri di controllo nel codice"},
        {512,
         {"A512", 0},
         "nurvex.cod: record numero 512 corrotto: posizione 0 fuori da nurvex.loc"},
        {513,
         {"A513", 51},
         "nurvex.cod: record numero 513 corrotto: posizione 51 fuori da nurvex.loc"},
        {1100,
         {std::string("B10\x7F", 4), 3},
         "nurvex.cod: record numero 1100 corrotto: caratteri di controllo nel codice"},
    };
    for (const auto& g : guasti) {
        std::vector<TCodiceLocalita> guasto = codici;
        guasto[static_cast<std::size_t>(g.numero - 1)] = g.record;
        try {
            Apri(guasto, {{"A", 1}}).VerificaCodici(50);
            ADD_FAILURE() << g.numero;
        } catch (const ErroreFile& e) {
            EXPECT_STREQ(e.what(), g.messaggio);
        }
    }
}

}  // namespace
