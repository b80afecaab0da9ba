// The picker's window over place files written for the test: fill after a search,
// the slides at the window's edges, the thumb, and read errors half-way.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Archivi.h"
#include "places/Archivio.h"
#include "places/ErroreFile.h"
#include "window/FinestraLuoghi.h"

using namespace brevando::luoghi;
using namespace brevando::finestra;

namespace {

// Each name sits at its record number, so index 0 is an empty slot and the twenty places are
// records 1 to 20; ROMA, for example, is record 11.
const std::vector<std::string> kNomi = {
    "",       "ABANO TERME", "AGRIGENTO", "BARI",    "BOLOGNA", "CAGLIARI",  "FIRENZE",
    "GENOVA", "MILANO",      "NAPOLI",    "PALERMO", "ROMA",    "ROMAGNANO", "ROMANO D'EZZELINO",
    "ROVIGO", "SAN TEODORO", "TORINO",    "TRIESTE", "VENEZIA", "VERONA",    "ZUGLIO"};

// The names of records primo .. ultimo.
std::vector<std::string> Da(int primo, int ultimo) {
    // The vector's range constructor stops before its end iterator, so ultimo + 1 makes both
    // bounds inclusive: Da(18, 20) gives VENEZIA, VERONA, ZUGLIO.
    return {kNomi.begin() + primo, kNomi.begin() + ultimo + 1};
}

// The names of the rows the window holds now, top to bottom, for comparison with Da.
std::vector<std::string> Nomi(const FinestraLuoghi& f) {
    std::vector<std::string> nomi;
    for (const auto& riga : f.Righe()) nomi.push_back(riga.Nome);
    return nomi;
}

// A place file that fails from one record on.
class SorgenteGuasta : public SorgenteLuoghi {
public:
    // Wraps a working source and forwards every call to it until a failure point is set.
    explicit SorgenteGuasta(SorgenteLuoghi& vera) : vera_(vera) {}
    // Still reports the full count, so the window believes the records past the failure point
    // exist and tries to read them.
    int NumLocalita() const override { return vera_.NumLocalita(); }
    TLocalita LeggiLocalita(int numero) override {
        // While guasto_ is 0 nothing fails; once it is set, that record and every later one throw.
        if (guasto_ > 0 && numero >= guasto_)
            throw ErroreFile("nurvex.loc", "lettura non riuscita");
        return vera_.LeggiLocalita(numero);
    }
    // Set by each test before the call that should fail.
    int guasto_ = 0;

private:
    SorgenteLuoghi& vera_;
};

// Members are built in declaration order and each one refers to the one above it: the test files,
// the archive over their folder, the source, the failing wrapper, then the window. Reordering them
// would hand a member an unbuilt neighbour.
class FinestraVenti : public ::testing::Test {
protected:
    FinestraVenti() = default;
    // The grid's cursor moved down to riga by the arrow key, one row at a time.
    void CursoreA(int riga) {
        while (f_.Cursore() < riga) f_.SpostaCursore(f_.Cursore() + 1);
    }
    ArchivioProva prova_;
    Archivio archivio_{prova_.Cartella().toStdString(), false};
    SorgenteArchivio sorgente_{archivio_};
    SorgenteGuasta guasta_{sorgente_};
    FinestraLuoghi f_{guasta_};
};

// Filling from record 11 reads records 11 to 15. The thumb is 14, one before the last record
// shown, and the cursor starts on row 0.
TEST_F(FinestraVenti, FillAfterASearchShowsFiveRowsAndSetsTheThumbOnTheLastButOne) {
    f_.RiempiFinestra(11);
    EXPECT_EQ(Nomi(f_), Da(11, 15));
    EXPECT_EQ(f_.ElencoCodici(),
              (std::vector<std::string>{"H501", "H517", "H556", "H620", "I329"}));
    EXPECT_EQ(f_.ElencoVariazione()[4], "C");
    EXPECT_EQ(f_.ElencoNumVariazione(), (std::vector<std::string>{"0", "0", "0", "0", "1"}));
    EXPECT_EQ(f_.RecordCorrente(), 15);
    EXPECT_EQ(f_.Pollice(), 14);
    EXPECT_EQ(f_.Cursore(), 0);
}

// Only records 18 to 20 follow the search, so the window has three rows and the thumb is 19.
TEST_F(FinestraVenti, SearchNearTheEndShowsAShortWindowThatSlidesToTheLastFiveRecords) {
    f_.RiempiFinestra(18);
    EXPECT_EQ(Nomi(f_), Da(18, 20));
    EXPECT_EQ(f_.Pollice(), 19);

    // Row 2 is the short window's last row. Down from there refills the window with the file's
    // last five records and puts the cursor on row 4.
    CursoreA(2);
    f_.LineaGiu(OrigineMossa::Griglia);
    EXPECT_EQ(Nomi(f_), Da(16, 20));
    EXPECT_EQ(f_.Cursore(), 4);
    EXPECT_EQ(f_.RigaEvidenziata(), 4);
    EXPECT_EQ(f_.Pollice(), 20);

    // Already at the end: the window stays, the thumb goes to NumLocalita.
    f_.LineaGiu(OrigineMossa::Griglia);
    EXPECT_EQ(Nomi(f_), Da(16, 20));
    EXPECT_EQ(f_.Pollice(), 20);
    f_.PaginaGiu(OrigineMossa::Griglia);
    EXPECT_EQ(Nomi(f_), Da(16, 20));
    EXPECT_EQ(f_.Cursore(), 4);
    EXPECT_EQ(f_.Pollice(), 20);
}

// Up from the first row of the three-row window shows records 15 to 19, so the window ends one
// before the file's last record.
TEST_F(FinestraVenti, UpOnTheFirstRowOfAShortWindowEndsOneBeforeTheLastRecord) {
    f_.RiempiFinestra(18);
    f_.LineaSu(OrigineMossa::Griglia);
    EXPECT_EQ(Nomi(f_), Da(15, 19));
    EXPECT_EQ(f_.Cursore(), 0);
    EXPECT_EQ(f_.Pollice(), 14);
}

// Record 1 cannot slide further up, so both moves leave records 1 to 5 and the thumb at 0.
TEST_F(FinestraVenti, UpAndPageUpAtTheStartOfTheFileKeepRecordsOneToFive) {
    f_.RiempiFinestra(1);
    f_.LineaSu(OrigineMossa::Griglia);
    EXPECT_EQ(Nomi(f_), Da(1, 5));
    EXPECT_EQ(f_.Pollice(), 0);
    f_.PaginaSu(OrigineMossa::Griglia);
    EXPECT_EQ(Nomi(f_), Da(1, 5));
    EXPECT_EQ(f_.Pollice(), 0);
}

// One row of the table below. Each row names a move, says whether it came from the grid or the
// scroll bar, gives the cursor row before the move, and gives the expected first record, cursor
// and thumb.
struct Slide {
    const char* nome;
    void (FinestraLuoghi::*operazione)(OrigineMossa);
    OrigineMossa origine;
    int rigaPrima;  // cursor row before, window on records 11 .. 15
    int primo;      // first record shown afterwards
    int cursore;
    int pollice;
};
// ctest and failure reports name the case, not its bytes.
void PrintTo(const Slide& caso, std::ostream* os) {
    *os << caso.nome;
}

class SlideInMezzo : public FinestraVenti, public ::testing::WithParamInterface<Slide> {};

// After the fill the thumb is 14, and each Down step in CursoreA adds one. In GiuDentro, row 1
// gives thumb 15; Down then moves the cursor to row 2 and the thumb to 16, and the window stays on
// records 11 to 15.
TEST_P(SlideInMezzo, MovesTheCursorOrSlidesTheWindow) {
    const Slide& s = GetParam();
    f_.RiempiFinestra(11);  // thumb 14
    CursoreA(s.rigaPrima);  // thumb 14 + rigaPrima
    (f_.*s.operazione)(s.origine);
    EXPECT_EQ(Nomi(f_), Da(s.primo, s.primo + 4));
    EXPECT_EQ(f_.Cursore(), s.cursore);
    EXPECT_EQ(f_.RigaEvidenziata(), s.cursore);
    EXPECT_EQ(f_.Pollice(), s.pollice);
}

// The moves slide the window only from its edge rows. From row 4, Down shows records 12 to 16 and
// Page Down shows records 16 to 20. In BarraGiu, row 2 gives thumb 16, and the bar's Down moves it
// to 17.
INSTANTIATE_TEST_SUITE_P(
    Tabella, SlideInMezzo,
    ::testing::Values(
        Slide{"GiuDentro", &FinestraLuoghi::LineaGiu, OrigineMossa::Griglia, 1, 11, 2, 16},
        Slide{"GiuAlBordo", &FinestraLuoghi::LineaGiu, OrigineMossa::Griglia, 4, 12, 4, 16},
        Slide{"SuDentro", &FinestraLuoghi::LineaSu, OrigineMossa::Griglia, 1, 11, 0, 14},
        Slide{"SuAlBordo", &FinestraLuoghi::LineaSu, OrigineMossa::Griglia, 0, 10, 0, 9},
        Slide{"PaginaGiuDentro", &FinestraLuoghi::PaginaGiu, OrigineMossa::Griglia, 1, 11, 4, 18},
        Slide{"PaginaGiuAlBordo", &FinestraLuoghi::PaginaGiu, OrigineMossa::Griglia, 4, 16, 4, 20},
        Slide{"PaginaSuDentro", &FinestraLuoghi::PaginaSu, OrigineMossa::Griglia, 3, 11, 0, 14},
        Slide{"PaginaSuAlBordo", &FinestraLuoghi::PaginaSu, OrigineMossa::Griglia, 0, 6, 0, 5},
        // From the scroll bar the thumb moves one step, however far the cursor went.
        Slide{"BarraPaginaGiu", &FinestraLuoghi::PaginaGiu, OrigineMossa::Barra, 0, 11, 4, 15},
        Slide{"BarraGiu", &FinestraLuoghi::LineaGiu, OrigineMossa::Barra, 2, 11, 3, 17},
        Slide{"BarraPaginaSu", &FinestraLuoghi::PaginaSu, OrigineMossa::Barra, 3, 11, 0, 16},
        Slide{"BarraGiuAlBordo", &FinestraLuoghi::LineaGiu, OrigineMossa::Barra, 4, 12, 4, 16}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// The first Page Down only takes the cursor to the last row. The second slides five records, to
// records 6 to 10, with thumb 10.
TEST_F(FinestraVenti, PageDownInsideTheWindowThenAgainSlidesAWholePage) {
    f_.RiempiFinestra(1);
    f_.PaginaGiu(OrigineMossa::Griglia);
    EXPECT_EQ(Nomi(f_), Da(1, 5));
    EXPECT_EQ(f_.Cursore(), 4);
    f_.PaginaGiu(OrigineMossa::Griglia);
    EXPECT_EQ(Nomi(f_), Da(6, 10));
    EXPECT_EQ(f_.Cursore(), 4);
    EXPECT_EQ(f_.Pollice(), 10);
}

// Sliding from row 4 reads past record 13, and the read of record 14 throws. The rows filled
// before the throw stay, and the codes list holds only the two records read.
TEST_F(FinestraVenti, AReadErrorDuringASlideKeepsWhatWasRead) {
    f_.RiempiFinestra(11);
    CursoreA(4);
    guasta_.guasto_ = 14;
    EXPECT_THROW(f_.LineaGiu(OrigineMossa::Griglia), ErroreFile);
    // New rows 12 and 13 on top, the former window's rows below them.
    EXPECT_EQ(Nomi(f_), (std::vector<std::string>{"ROMAGNANO", "ROMANO D'EZZELINO",
                                                  "ROMANO D'EZZELINO", "ROVIGO", "SAN TEODORO"}));
    EXPECT_EQ(f_.ElencoCodici().size(), 2u);
    EXPECT_EQ(f_.RecordCorrente(), 13);
}

// Records 1 and 2 are read, then record 3 throws, so the window keeps those two rows and record 2
// as the current one.
TEST_F(FinestraVenti, AReadErrorDuringAFillLeavesTheRowsReadSoFar) {
    guasta_.guasto_ = 3;
    EXPECT_THROW(f_.RiempiFinestra(1), ErroreFile);
    EXPECT_EQ(Nomi(f_), Da(1, 2));
    EXPECT_EQ(f_.RecordCorrente(), 2);
}

// Thumb released over 120 places: N div 50 = 2, N - N div 100 = 119.
struct Rilascio {
    int posizione;
    // The first record the window shows after the release.
    int primo;
    // The thumb expected after the release.
    int pollice;
};
void PrintTo(const Rilascio& r, std::ostream* os) {
    *os << "posizione " << r.posizione << ", primo " << r.primo << ", pollice " << r.pollice;
}

class RilascioPollice : public ::testing::TestWithParam<Rilascio> {};

// The cursor is stepped to row 2 before the release, and the release must leave it there.
// RecordCorrente is the fifth row shown, so it equals primo + 4.
TEST_P(RilascioPollice, ShowsTheWindowAtTheThumbKeepingTheCursor) {
    ArchivioProva prova(120);
    Archivio archivio(prova.Cartella().toStdString(), false);
    SorgenteArchivio sorgente(archivio);
    FinestraLuoghi f(sorgente);
    f.RiempiFinestra(40);
    f.SpostaCursore(1);
    f.SpostaCursore(2);
    f.RilasciaPollice(GetParam().posizione);
    ASSERT_EQ(f.NumRighe(), 5);
    char atteso[32];
    // The places are named by zero-padded number, so primo 61 expects "LUOGO 061".
    std::snprintf(atteso, sizeof atteso, "LUOGO %03d", GetParam().primo);
    EXPECT_EQ(f.Righe()[0].Nome, atteso);
    EXPECT_EQ(f.RecordCorrente(), GetParam().primo + 4);
    EXPECT_EQ(f.Pollice(), GetParam().pollice);
    EXPECT_EQ(f.Cursore(), 2);
}

// Positions 0 and 1 both give records 1 to 5 with thumb 0. Mid-file, primo is the position plus
// one and the thumb is the position. From 117 to 120 the window stays on records 116 to 120 with
// thumb 115.
INSTANTIATE_TEST_SUITE_P(Tabella, RilascioPollice,
                         ::testing::Values(Rilascio{0, 1, 0}, Rilascio{1, 1, 0}, Rilascio{2, 3, 2},
                                           Rilascio{60, 61, 60}, Rilascio{114, 115, 114},
                                           Rilascio{117, 116, 115}, Rilascio{119, 116, 115},
                                           Rilascio{120, 116, 115}),
                         [](const auto& caso) {
                             // Test names take letters, digits and underscores only, so the case
                             // is named by its number, for example Posizione117.
                             return "Posizione" + std::to_string(caso.param.posizione);
                         });

}  // namespace
