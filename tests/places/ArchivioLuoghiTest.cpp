/*
 * Checks ArchivioLuoghi against small data files that ScriviArchivio writes into a fresh
 * CartellaProva before each test: four places, two change records and four province records.
 * Records can be read only after a test calls ApriLocalita. A missing, oversized or inconsistent
 * file makes ApriLocalita throw an ErroreFile that names that file. Places and changes are
 * numbered from 1 and read on demand with LeggiLocalita and LeggiVariazione, which check the file
 * as it stands at that moment. An unusable province file is treated as if it were absent, not as
 * an error.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include <string>
#include <vector>

#include "CartellaProva.h"
#include "places/ArchivioLuoghi.h"
#include "places/ErroreFile.h"
#include "places/FileRecord.h"
#include "places/ScritturaDati.h"

using namespace brevando::luoghi;

namespace {

// Fields in order: name, province, code, change letter, change number. The index keys expected
// below come from these names: ABANO and ABANO TERME share the group ABANO, ROMA is a group of its
// own, and ROMANA gives the key ROMAN.
const std::vector<TLocalita> kLuoghi = {
    {"ABANO", "PD", "A001", "O", 1},
    {"ABANO TERME", "PD", "A001", "", 0},
    {"ROMA", "RM", "H501", "", 0},
    {"ROMANA", "SS", "H507", "A", -1},
};
// Change records are numbered from 1, so ALTRO is record 2.
const std::vector<TVariazione> kVariazioni = {{"ABANO TERME", "PD"}, {"ALTRO", "XX"}};
// RM appears twice, so the tests can check that lookups take the first one and that ElencoSigle
// keeps both in file order.
const std::vector<TProvincia> kProvince = {
    {"RM", "ROMA"}, {"PD", "PADOVA"}, {"RI", "RIETI"}, {"RM", "RIPETUTA"}};

class ArchivioLuoghiProva : public ::testing::Test {
protected:
    // Runs after both members are built, so the archive exists on the folder before its files do;
    // each test opens it when it needs it.
    void SetUp() override { ScriviArchivio(cartella_.Percorso(), kLuoghi, kVariazioni, kProvince); }
    // Declared before archivio_ so that it is initialised first: members are built in declaration
    // order, and archivio_ takes this folder's path.
    CartellaProva cartella_;
    ArchivioLuoghi archivio_{cartella_.Percorso()};
};

TEST_F(ArchivioLuoghiProva, CaricaIndiceProvinceERecord) {
    archivio_.ApriLocalita();
    EXPECT_EQ(archivio_.NumLocalita(), 4);
    EXPECT_EQ(archivio_.ElencoChiavi(), (std::vector<std::string>{"ABANO", "ROMA", "ROMAN"}));
    // Each position is the 1-based record number where its key's group starts: ABANO at 1, ROMA at
    // record 3, ROMAN at 4.
    EXPECT_EQ(archivio_.ElencoPosizioni(), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(archivio_.ElencoSigle(), (std::vector<std::string>{"RM", "PD", "RI", "RM"}));

    const TLocalita abano = archivio_.LeggiLocalita(1);
    EXPECT_EQ(abano.Nome, "ABANO");
    EXPECT_EQ(abano.Variazione, "O");
    EXPECT_EQ(abano.NumVariazione, 1);
    // A negative change number is returned as written.
    EXPECT_EQ(archivio_.LeggiLocalita(4).NumVariazione, -1);
    EXPECT_EQ(archivio_.LeggiVariazione(2).Nome1, "ALTRO");
}

TEST_F(ArchivioLuoghiProva, CercaProvincia) {
    archivio_.ApriLocalita();
    EXPECT_EQ(archivio_.CercaProvincia("PD"), "PADOVA");
    EXPECT_EQ(archivio_.CercaProvincia("RM"), "ROMA");  // the first of two wins
    EXPECT_EQ(archivio_.CercaProvincia("R"), "ROMA");   // a beginning is enough
    // An empty text matches nothing, even though it begins every code.
    EXPECT_EQ(archivio_.CercaProvincia(""), std::nullopt);
    // A text longer than the code matches nothing, even when the code begins it.
    EXPECT_EQ(archivio_.CercaProvincia("RMX"), std::nullopt);
    EXPECT_EQ(archivio_.CercaProvincia("MI"), std::nullopt);
}

TEST_F(ArchivioLuoghiProva, SenzaFileDelleProvince) {
    // Without the province file, opening still succeeds and all the places are counted.
    std::filesystem::remove(cartella_ / "nurvex.pv");
    archivio_.ApriLocalita();
    EXPECT_TRUE(archivio_.ElencoSigle().empty());
    EXPECT_EQ(archivio_.CercaProvincia("RM"), std::nullopt);
    EXPECT_EQ(archivio_.NumLocalita(), 4);
}

TEST_F(ArchivioLuoghiProva, RecordParzialeInCodaNonContato) {
    // The 47 appended bytes form a partial record: it is not counted and cannot be read as record
    // 5.
    cartella_.AggiungiByte("nurvex.loc", std::string(47, 'Z'));
    archivio_.ApriLocalita();
    EXPECT_EQ(archivio_.NumLocalita(), 4);
    EXPECT_THROW(archivio_.LeggiLocalita(5), ErroreFile);
}

TEST_F(ArchivioLuoghiProva, NumeriFuoriDalFile) {
    // No record can be read before the archive is opened.
    EXPECT_THROW(archivio_.LeggiLocalita(1), ErroreFile) << "before ApriLocalita";
    archivio_.ApriLocalita();
    // 0 and -1 lie below the 1-based range, 5 is one past the four records, and 32767 is the
    // largest 16-bit number.
    for (int n : {0, -1, 5, 32767}) EXPECT_THROW(archivio_.LeggiLocalita(n), ErroreFile) << n;
    EXPECT_THROW(archivio_.LeggiVariazione(0), ErroreFile);
    // With two change records, both 0 and 3 are out of range.
    EXPECT_THROW(archivio_.LeggiVariazione(3), ErroreFile);
    try {
        archivio_.LeggiLocalita(9);
        FAIL();
    } catch (const ErroreFile& e) {
        EXPECT_EQ(e.NomeFile(), "nurvex.loc");
        // The message carries the number that was asked for, here 9.
        EXPECT_NE(std::string(e.what()).find("9"), std::string::npos) << e.what();
    }
}

TEST_F(ArchivioLuoghiProva, FileMancanteFermaIlCaricamentoAQuelPasso) {
    for (const char* nome : {"nurvex.loc", "nurvex.lox", "nurvex.vec"}) {
        // Each file is removed in its own folder, so every case starts from the full set of files.
        CartellaProva altra;
        ScriviArchivio(altra.Percorso(), kLuoghi, kVariazioni, kProvince);
        std::filesystem::remove(altra / nome);
        ArchivioLuoghi a(altra.Percorso());
        try {
            a.ApriLocalita();
            ADD_FAILURE() << nome;
        } catch (const ErroreFile& e) {
            EXPECT_EQ(e.NomeFile(), nome);
        }
        // Nothing after the failing step is loaded.
        EXPECT_TRUE(a.ElencoChiavi().empty()) << nome;
        EXPECT_TRUE(a.ElencoSigle().empty()) << nome;
        // Even when nurvex.loc itself is intact, a failed opening leaves the count at 0.
        EXPECT_EQ(a.NumLocalita(), 0) << nome;
    }
}

TEST_F(ArchivioLuoghiProva, FileAccorciatoDopoLApertura) {
    archivio_.ApriLocalita();
    // Cut after opening to two whole records plus 10 bytes: record 4 now lies past the end, and
    // reading it must fail rather than trust the count of 4 taken at opening.
    std::filesystem::resize_file(cartella_ / "nurvex.loc", 2 * TLocalita::Dimensione + 10);
    try {
        archivio_.LeggiLocalita(4);
        FAIL();
    } catch (const ErroreFile& e) {
        EXPECT_EQ(e.NomeFile(), "nurvex.loc");
    }
    // An emptied change file likewise fails on its first record.
    std::filesystem::resize_file(cartella_ / "nurvex.vec", 0);
    EXPECT_THROW(archivio_.LeggiVariazione(1), ErroreFile);
}

TEST_F(ArchivioLuoghiProva, IndiceImpossibileRifiutatoAllApertura) {
    // kLuoghi: ABANO(1) ABANO TERME(2) ROMA(3) ROMANA(4).
    const struct {
        const char* caso;
        // Each entry pairs a key with the 1-based record where its group starts.
        std::vector<TIndiceLocalita> indice;
    } casi[] = {
        {"posizione 0", {{"ABANO", 1}, {"ROMA", 0}}},
        {"posizione negativa", {{"ABANO", 1}, {"ROMA", -3}}},
        {"oltre il file", {{"ABANO", 1}, {"ROMA", 5}}},
        {"non crescente", {{"ABANO", 1}, {"ROMA", 3}, {"ROMAN", 3}}},
        {"all'indietro", {{"ROMA", 3}, {"ABANO", 1}}},
        {"chiave che il primo luogo non ha", {{"ABANO", 1}, {"ROMA", 2}}},
        {"chiave con un carattere di controllo", {{"ABANO", 1}, {std::string("RO\0MA", 5), 3}}},
    };
    // The names of the places read from the file, or given by a caller that holds
    // the file whole: the same index is refused with the same message.
    const ArchivioLuoghi::NomeLuogo nomiDati = [](int n) {
        // Maps record number n to kLuoghi[n - 1]; at() throws std::out_of_range for numbers
        // outside 1..4.
        return std::string_view(kLuoghi.at(static_cast<std::size_t>(n - 1)).Nome);
    };
    for (const auto& c : casi) {
        // Only the index is rewritten; the records from SetUp stay, so every case is checked
        // against the same four names. In the case with key ROMA at position 2, record 2 is ABANO
        // TERME, which does not begin with ROMA.
        ScriviIndiceLocalita(cartella_ / "nurvex.lox", c.indice);
        std::string messaggi[2];
        // Pass 0 opens with an empty NomeLuogo and pass 1 with nomiDati; both must refuse the
        // index.
        for (int dati = 0; dati < 2; ++dati) {
            ArchivioLuoghi a(cartella_.Percorso());
            try {
                a.ApriLocalita(dati == 1 ? nomiDati : ArchivioLuoghi::NomeLuogo{});
                ADD_FAILURE() << c.caso;
            } catch (const ErroreFile& e) {
                EXPECT_EQ(e.NomeFile(), "nurvex.lox") << c.caso;
                messaggi[dati] = e.what();
            }
            // Nothing of the index is kept: no text leads to a wrong place.
            EXPECT_TRUE(a.ElencoChiavi().empty()) << c.caso;
            EXPECT_EQ(a.CercaLocalita("ROMA"), RisultatoRicerca{}) << c.caso;
            // The records stay counted even though the index was refused, unlike a missing file,
            // which leaves the count at 0.
            EXPECT_EQ(a.NumLocalita(), 4) << c.caso;
        }
        // Both ways of getting the names must give the same message.
        EXPECT_EQ(messaggi[1], messaggi[0]) << c.caso;
    }

    // A sound index loads the same either way, and the names given are the ones
    // it is checked against.
    ScriviIndiceLocalita(cartella_ / "nurvex.lox", {{"ABANO", 1}, {"ROMA", 3}, {"ROMAN", 4}});
    ArchivioLuoghi a(cartella_.Percorso());
    a.ApriLocalita(nomiDati);
    EXPECT_EQ(a.ElencoChiavi(), (std::vector<std::string>{"ABANO", "ROMA", "ROMAN"}));
    EXPECT_EQ(a.ElencoPosizioni(), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(a.CercaLocalita("ROMAN"), (RisultatoRicerca{"ROMAN", 4}));
    // When every name reads ROM, the key ABANO no longer begins the name of record 1, so the same
    // sound index is refused.
    EXPECT_THROW(a.ApriLocalita([](int) { return std::string_view("ROM"); }), ErroreFile);
}

TEST_F(ArchivioLuoghiProva, TestoConCaratteriDiControlloERecordCorrotto) {
    // A length byte of 255 over a name padded with zero bytes, and a tab inside a
    // change record: neither is text that a place can hold.
    std::vector<TLocalita> luoghi = kLuoghi;
    // The tab makes record 4 unreadable.
    luoghi[3].Nome = "ROMANA\tX";
    // The 0x01 byte makes change record 1 unreadable, while record 2 stays readable.
    ScriviArchivio(cartella_.Percorso(), luoghi, {{"ABANO\x01TERME", "PD"}, {"ALTRO", "XX"}},
                   kProvince);
    {
        std::fstream f(cartella_ / "nurvex.loc", std::ios::in | std::ios::out | std::ios::binary);
        // Records are numbered from 1, so offset 2 * Dimensione is the first byte of record 3.
        f.seekp(static_cast<std::streamoff>(2 * TLocalita::Dimensione));
        f.put('\xFF');  // record 3, ROMA
    }
    // Opening still succeeds: the damage shows only when the record is read.
    archivio_.ApriLocalita();
    EXPECT_EQ(archivio_.LeggiLocalita(1).Nome, "ABANO");
    for (int n : {3, 4}) {
        try {
            archivio_.LeggiLocalita(n);
            ADD_FAILURE() << n;
        } catch (const ErroreFile& e) {
            EXPECT_EQ(e.NomeFile(), "nurvex.loc");
            // The message must contain the word corrotto.
            EXPECT_NE(std::string(e.what()).find("corrotto"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(archivio_.LeggiVariazione(2).Nome1, "ALTRO");
    try {
        archivio_.LeggiVariazione(1);
        FAIL();
    } catch (const ErroreFile& e) {
        EXPECT_EQ(e.NomeFile(), "nurvex.vec");
    }
}

TEST_F(ArchivioLuoghiProva, FileTroppoGrandeRifiutatoSenzaLeggerlo) {
    // One record more than 16-bit positions can name; the file is sparse, so the
    // test writes nothing of it.
    for (const auto& [nome, dimensione] : {std::pair{"nurvex.loc", TLocalita::Dimensione},
                                           {"nurvex.lox", TIndiceLocalita::Dimensione},
                                           {"nurvex.vec", TVariazione::Dimensione}}) {
        CartellaProva altra;
        ScriviArchivio(altra.Percorso(), kLuoghi, kVariazioni, kProvince);
        // resize_file pads with zero bytes, which gives a file of exactly MassimoRecord + 1 whole
        // records.
        std::filesystem::resize_file(altra / nome, (FileRecord::MassimoRecord + 1) * dimensione);
        ArchivioLuoghi a(altra.Percorso());
        try {
            a.ApriLocalita();
            ADD_FAILURE() << nome;
        } catch (const ErroreFile& e) {
            EXPECT_EQ(e.NomeFile(), nome);
        }
    }
    // The largest file the format allows, with a partial record after it, opens.
    std::filesystem::resize_file(cartella_ / "nurvex.vec",
                                 FileRecord::MassimoRecord * TVariazione::Dimensione + 7);
    // Read directly through FileRecord: MassimoRecord whole records plus 7 bytes count as
    // MassimoRecord, and the tail is ignored.
    FileRecord vec(cartella_ / "nurvex.vec", TVariazione::Dimensione);
    EXPECT_EQ(vec.NumRecord(), FileRecord::MassimoRecord);
}

TEST_F(ArchivioLuoghiProva, FileDelleProvinceInutilizzabileComeAssente) {
    // A folder, a named pipe (which must not block the opening), a record with a
    // control character, a file too large: the search works, with no province names.
    const std::function<void(const std::filesystem::path&)> guasti[] = {
        [](const auto& p) { std::filesystem::create_directory(p); },
        [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
        [](const auto& p) {
            // The byte 0x1B inside PADOVA is the control character.
            ScriviProvince(p, {{"RM", "ROMA"}, {"PD", "PAD\x1BOVA"}});
        },
        [](const auto& p) {
            ScriviProvince(p, kProvince);
            std::filesystem::resize_file(p,
                                         (FileRecord::MassimoRecord + 1) * TProvincia::Dimensione);
        },
    };
    for (const auto& guasto : guasti) {
        CartellaProva altra;
        // The province file is written empty and then removed, so each fault creates its own
        // object at that path.
        ScriviArchivio(altra.Percorso(), kLuoghi, kVariazioni, {});
        std::filesystem::remove(altra / "nurvex.pv");
        guasto(altra / "nurvex.pv");
        ArchivioLuoghi a(altra.Percorso());
        EXPECT_NO_THROW(a.ApriLocalita());
        EXPECT_TRUE(a.ElencoSigle().empty());
        EXPECT_EQ(a.CercaProvincia("RM"), std::nullopt);
        // Places are still found: ROMANA is accepted whole at record 4.
        EXPECT_EQ(a.CercaLocalita("ROMANA"), (RisultatoRicerca{"ROMANA", 4}));
    }
}

TEST_F(ArchivioLuoghiProva, CartellaAlPostoDelFile) {
    std::filesystem::remove(cartella_ / "nurvex.vec");
    std::filesystem::create_directory(cartella_ / "nurvex.vec");
    // A folder in place of nurvex.vec is an error, unlike a folder in place of the province file.
    EXPECT_THROW(archivio_.ApriLocalita(), ErroreFile);
}

}  // namespace
