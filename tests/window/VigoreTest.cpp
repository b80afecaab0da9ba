// Dates of validity through the real window: the place in force on the day of birth
// among the rows of one name and province, and the warning box: shown over the code,
// with the change note, in calculation mode; after the decoded data in check mode.

#include "Prova.h"
#include "places/ScritturaDati.h"
#include "window/PeriodiRighe.h"

using namespace brevando::luoghi;
using namespace brevando::finestra;

namespace {

constexpr int32_t kSempre = TPeriodo::kInVigore;

// A merger (CORIGLIANO CALABRO), one name and province under two codes (LONGARONE),
// a new name under the same code (PRIMO, then SECONDO), places with no dates.
const std::vector<TLocalita> kLuoghi = {
    {"CORIGLIANO CALABRO", "CS", "D005", "A", 1},
    {"CORIGLIANO-ROSSANO", "CS", "M403", "", 0},
    {"LONGARONE", "BL", "E672", "A", 2},
    {"LONGARONE", "BL", "M342", "", 0},
    {"PRIMO", "PR", "Z100", "O", 3},
    {"ROMA", "RM", "H501", "", 0},
    {"SECONDO", "PR", "Z100", "", 0},
    {"VENEZIA", "VE", "L736", "", 0},
    {"ZUGLIO", "UD", "M200", "", 0},
};
const std::vector<TPeriodo> kPeriodi = {
    {18610317, 20180330},
    {20180331, kSempre},
    // From 1923 here, so that an E672 code of 20 is of neither 1920 nor 2020.
    {19230101, 20140221},
    {20140222, kSempre},
    {0, 19991231},
    {0, 0},
    {20000101, kSempre},
    {0, 0},
    {0, 0},
};

const QString kAvvisoCorigliano = QStringLiteral(
    "Attenzione: alla data di nascita (01/01/2020) il luogo CORIGLIANO CALABRO (CS) non era in "
    "vigore.\rEra in vigore dal 17/03/1861 al 30/03/2018.\rAlla data di nascita il luogo era "
    "CORIGLIANO-ROSSANO (CS), codice M403: usato questo codice.");

class Vigore : public FinestraProva {
protected:
    void SetUp() override {
        const std::filesystem::path cartella = prova_.Cartella().toStdString();
        ScriviArchivio(cartella, kLuoghi,
                       {{"CORIGLIANO-ROSSANO", "CS"}, {"LONGARONE", "BL"}, {"SECONDO", "PR"}},
                       {{"CS", "COSENZA"}, {"BL", "BELLUNO"}});
        if (conPeriodi_)
            ScriviPeriodi(cartella / "nurvex.per", kPeriodi);
        Avvia(prova_.Cartella());
    }
    // The window over the data files of cartella, on 16/12/2026.
    void Avvia(const QString& cartella) {
        ServiziFinestra servizi{cartella, &msg_, &dialogo_, &info_};
        servizi.Oggi = [] { return DataOggi{2026, 12, 16}; };
        f_ = std::make_unique<TFiscale>(servizi);
        msg_.codice = [this] { return f_->CCodice->text(); };
        ASSERT_TRUE(f_->Avviato());
        f_->show();
        QApplication::setActiveWindow(f_.get());
        f_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f_.get()));
    }
    // ROSSI MARIO, M, the place on row riga of the list for luogo, born on data.
    QString Calcola(const QString& luogo, int riga, const QString& data) {
        Scrivi(f_->FCOG, QStringLiteral("ROSSI"));
        Scrivi(f_->FNOM, QStringLiteral("MARIO"));
        Scrivi(f_->FSesso, QStringLiteral("M"));
        Scegli(luogo, riga);
        Scrivi(f_->FDATNAS, data);
        f_->CalCod->click();
        return f_->CCodice->text();
    }
    void Controlla(const QString& codice) {
        f_->VoceControllo->trigger();
        f_->CCodice->setFocus();
        QTest::keyClicks(f_->CCodice, codice);
        f_->CCalCod->click();
    }
    // The texts of the warning boxes shown so far.
    std::vector<QString> Avvisi() const {
        std::vector<QString> avvisi;
        for (const auto& m : msg_.elenco) {
            if (m.Tipo == TipoMessaggio::Avviso)
                avvisi.push_back(m.Testo);
        }
        return avvisi;
    }
    bool conPeriodi_ = true;
};

// The data files built beside the program.
class VigoreDatiReali : public Vigore {
protected:
    void SetUp() override {
        const QString cartella = QString::fromStdString(
            std::filesystem::path(BREVANDO_PROGRAMMA).parent_path().string());
        if (!std::filesystem::exists(cartella.toStdString() + "/nurvex.per"))
            GTEST_SKIP() << "the data files are not built beside the program";
        Avvia(cartella);
    }
};

class SenzaPeriodi : public Vigore {
protected:
    void SetUp() override {
        conPeriodi_ = false;
        Vigore::SetUp();
    }
};

TEST_F(Vigore, EitherRowOfOneNameAndProvinceGivesTheCodeInForceOnTheDayOfBirth) {
    const struct {
        int riga;
        const char* data;
        const char* codice;
    } casi[] = {
        {0, "010190", "RSSMRA90A01E672H"},
        {1, "010190", "RSSMRA90A01E672H"},
        {0, "010120", "RSSMRA20A01M342O"},
        {1, "010120", "RSSMRA20A01M342O"},
        // 27 is 1927 on 16/12/2026.
        {1, "010127", "RSSMRA27A01E672Y"},
    };
    for (const auto& c : casi) {
        f_->AltCod->click();
        msg_.elenco.clear();
        EXPECT_EQ(Calcola(QStringLiteral("LONGARONE"), c.riga, QString::fromLatin1(c.data)),
                  QString::fromLatin1(c.codice))
            << c.riga << " " << c.data;
        EXPECT_EQ(f_->FLUONAS->text(), QStringLiteral("LONGARONE"));
        EXPECT_EQ(f_->FPV->text(), QStringLiteral("BL"));
        // E672 carries its merger note; the row whose code was not used warns, in the
        // same box as the note.
        const bool e672 = QString::fromLatin1(c.codice).contains("E672");
        const bool sostituito = e672 != (c.riga == 0);
        EXPECT_EQ(Avvisi().size(), sostituito ? 1u : 0u) << c.riga << " " << c.data;
        EXPECT_EQ(msg_.elenco.size(), e672 || sostituito ? 1u : 0u) << c.riga << " " << c.data;
        EXPECT_TRUE(Stampabile());
    }
}

TEST_F(Vigore, AMergedPlaceGivesItsSuccessorsCodeAndWarnsOnceTheCodeIsShown) {
    // In force on the day: the merger note alone, before the code.
    Calcola(QStringLiteral("CORIGLIANO CALABRO"), 0, QStringLiteral("010190"));
    ASSERT_EQ(msg_.elenco.size(), 1u);
    EXPECT_EQ(msg_.elenco[0].Tipo, TipoMessaggio::Informazione);
    EXPECT_TRUE(msg_.elenco[0].CodiceAllora.isEmpty());
    const QString nota = msg_.elenco[0].Testo;
    EXPECT_EQ(nota, QStringLiteral("CORIGLIANO CALABRO (CS)\rè stato aggregato a\r"
                                   "CORIGLIANO-ROSSANO (CS)"));

    // Not in force: the code of the one place it was merged into, and the warning
    // that says so once the code shows.
    f_->AltCod->click();
    msg_.elenco.clear();
    EXPECT_EQ(Calcola(QStringLiteral("CORIGLIANO CALABRO"), 0, QStringLiteral("010120")),
              QStringLiteral("RSSMRA20A01M403O"));
    // The successor has no note of its own.
    ASSERT_EQ(msg_.elenco.size(), 1u);
    EXPECT_EQ(msg_.elenco[0].Titolo, QStringLiteral("Calcolo Codice Fiscale"));
    EXPECT_EQ(msg_.elenco[0].Testo, kAvvisoCorigliano);
    EXPECT_EQ(msg_.elenco[0].Tipo, TipoMessaggio::Avviso);
    EXPECT_EQ(msg_.elenco[0].CodiceAllora, QStringLiteral("RSSMRA20A01M403O"));
    EXPECT_EQ(Fuoco(), f_->AltCod);
    EXPECT_TRUE(Stampabile());
}

TEST_F(Vigore, WarningsNameThePlaceInForceThenOrNone) {
    const struct {
        const char* luogo;
        const char* data;
        QString avviso;  // "" for no box at all
    } casi[] = {
        // The same code under its later name; the warning's box holds the rename note first.
        {"PRIMO", "010120",
         QStringLiteral(
             "PRIMO (PR)\rha cambiato denominazione in\rSECONDO (PR)\r\r"
             "Attenzione: alla data di nascita (01/01/2020) il luogo PRIMO (PR) non "
             "era in vigore.\rEra in vigore fino al 31/12/1999.\rAlla data di nascita il "
             "luogo era SECONDO (PR), codice Z100.")},
        {"SECONDO", "010190",
         QStringLiteral("Attenzione: alla data di nascita (01/01/1990) il luogo SECONDO (PR) non "
                        "era in vigore.\rEra in vigore dal 01/01/2000.\rAlla data di nascita il "
                        "luogo era PRIMO (PR), codice Z100.")},
        {"SECONDO", "010120", QString()},
        // Unknown dates: nothing is said.
        {"ROMA", "010120", QString()},
    };
    for (const auto& c : casi) {
        f_->AltCod->click();
        msg_.elenco.clear();
        Calcola(QString::fromLatin1(c.luogo), 0, QString::fromLatin1(c.data));
        EXPECT_EQ(Avvisi(),
                  c.avviso.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.avviso})
            << c.luogo << " " << c.data;
        EXPECT_EQ(msg_.elenco.size(), Avvisi().size()) << c.luogo << " " << c.data;
    }
}

TEST_F(Vigore, CheckModeWarnsAfterTheDecodedDataOfACorrectCode) {
    Controlla(QStringLiteral("RSSMRA20A01E672R"));
    // One box: the merger note, then the warning, under the warning's icon.
    ASSERT_EQ(msg_.elenco.size(), 1u);
    EXPECT_EQ(msg_.elenco[0].Titolo, QStringLiteral("Controllo Codice Fiscale"));
    EXPECT_EQ(msg_.elenco[0].Tipo, TipoMessaggio::Avviso);
    EXPECT_TRUE(msg_.elenco[0].Testo.startsWith(
        QStringLiteral("LONGARONE (BL) codice E672\rè stato aggregato a\rLONGARONE (BL) codice "
                       "M342\r\rAttenzione:")))
        << msg_.elenco[0].Testo.toStdString();
    EXPECT_TRUE(msg_.elenco[0].Testo.endsWith(
        QStringLiteral("Attenzione: alla data di nascita (01/01/2020) il luogo LONGARONE "
                       "(BL) non era in vigore.\rEra in vigore dal 01/01/1923 al 21/02/2014.\rAlla "
                       "data di "
                       "nascita il luogo era LONGARONE (BL), codice M342.")));
    EXPECT_EQ(f_->CDATNAS->text(), QStringLiteral("01/01/2020"));
    EXPECT_EQ(f_->CLUONAS->text(), QStringLiteral("LONGARONE"));
    EXPECT_EQ(Fuoco(), f_->CAltCod);  // still a correct code

    // A code whose place has no dates, and one whose code was in force under another
    // name: no box.
    for (const char* codice : {"RSSMRA70A01H501S", "RSSMRA90A01E672H", "RSSMRA20A01Z100M"}) {
        msg_.elenco.clear();
        f_->CAltCod->click();
        QTest::keyClicks(f_->CCodice, QString::fromLatin1(codice));
        f_->CCalCod->click();
        EXPECT_TRUE(Avvisi().empty()) << codice;
        EXPECT_EQ(Fuoco(), f_->CAltCod) << codice;
    }
}

// The periods and the rows' accessible texts, from the first row on.
QStringList Periodi(const QTableWidget* griglia) {
    QStringList periodi;
    for (int r = 0; r < griglia->rowCount(); ++r)
        periodi << griglia->item(r, 0)->data(RuoloPeriodo).toString();
    return periodi;
}

TEST_F(Vigore, RowsOfOneNameAndProvinceShowTheirPeriods) {
    Scrivi(f_->FLUONAS, QStringLiteral("LONG"));
    EXPECT_EQ(Periodi(f_->ElencoLuoghi), (QStringList{"fino al 2014", "dal 2014", "", "", ""}));
    EXPECT_EQ(f_->ElencoLuoghi->item(1, 0)->data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("LONGARONE, BL, dal 2014"));
    EXPECT_EQ(f_->ElencoLuoghi->item(2, 0)->data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("PRIMO, PR"));
    // A window that holds both from its second row; one whose top row is the second
    // LONGARONE, the first just above it.
    f_->FLUONAS->clear();
    Scrivi(f_->FLUONAS, QStringLiteral("CORIGLIANO-"));
    EXPECT_EQ(Periodi(f_->ElencoLuoghi), (QStringList{"", "fino al 2014", "dal 2014", "", ""}));
    f_->FLUONAS->clear();
    Scrivi(f_->FLUONAS, QStringLiteral("LONGARONE"));
    Tasto(Qt::Key_Return);
    Tasto(Qt::Key_Down);
    Tasto(Qt::Key_Down);
    Tasto(Qt::Key_Down);
    Tasto(Qt::Key_Down);
    Tasto(Qt::Key_Down);  // the window slides one place down: LONGARONE (M342) on top
    EXPECT_EQ(f_->ElencoLuoghi->item(0, 0)->text(), QStringLiteral("LONGARONE"));
    EXPECT_EQ(Periodi(f_->ElencoLuoghi).first(), QStringLiteral("dal 2014"));
}

TEST(TestoPeriodo, SaysWhatIsKnown) {
    EXPECT_EQ(TestoPeriodo({20140222, kSempre}), QStringLiteral("dal 2014"));
    EXPECT_EQ(TestoPeriodo({0, kSempre}), QStringLiteral("in vigore"));
    EXPECT_EQ(TestoPeriodo({18610317, 20140221}), QStringLiteral("fino al 2014"));
    EXPECT_EQ(TestoPeriodo({0, 20140221}), QStringLiteral("fino al 2014"));
    EXPECT_EQ(TestoPeriodo({19280101, 0}), QStringLiteral("dal 1928"));
    EXPECT_EQ(TestoPeriodo({0, 0}), QString());
}

TEST_F(SenzaPeriodi, WithoutTheFileThePickedRowCountsAndNothingWarns) {
    EXPECT_EQ(Calcola(QStringLiteral("LONGARONE"), 0, QStringLiteral("010120")),
              QStringLiteral("RSSMRA20A01E672R"));
    EXPECT_TRUE(Avvisi().empty());
    Controlla(QStringLiteral("RSSMRA20A01E672R"));
    EXPECT_TRUE(Avvisi().empty());
    EXPECT_EQ(f_->CLUONAS->text(), QStringLiteral("LONGARONE"));
    f_->VoceCalcolo->trigger();
    Scrivi(f_->FLUONAS, QStringLiteral("LONG"));
    EXPECT_EQ(Periodi(f_->ElencoLuoghi), (QStringList{"", "", "", "", ""}));
}

TEST_F(VigoreDatiReali, EitherSovizzoRowGivesTheCodeOfTheDayOfBirth) {
    const struct {
        int riga;
        const char* data;
        const char* codice;
    } casi[] = {
        {0, "010324", "RSSMRA24C01M436H"},
        {1, "010324", "RSSMRA24C01M436H"},
        {0, "010390", "RSSMRA90C01I879J"},
        {1, "010390", "RSSMRA90C01I879J"},
    };
    for (const auto& c : casi) {
        f_->AltCod->click();
        msg_.elenco.clear();
        EXPECT_EQ(Calcola(QStringLiteral("SOVIZZO"), c.riga, QString::fromLatin1(c.data)),
                  QString::fromLatin1(c.codice))
            << c.riga << " " << c.data;
        EXPECT_EQ(f_->FPV->text(), QStringLiteral("VI"));
        // The row of the other code says its code was not used.
        const bool sostituito = (c.riga == 0) != QString::fromLatin1(c.codice).contains("I879");
        ASSERT_EQ(Avvisi().size(), sostituito ? 1u : 0u) << c.riga << " " << c.data;
        if (sostituito) {
            EXPECT_TRUE(Avvisi()[0].endsWith(QStringLiteral(": usato questo codice.")));
        }
    }
}

// A code's year has two digits: an E672 code of 20 is of 1920, when that LONGARONE
// was in force, and its date says so. The M342 LONGARONE began in 2014: a code of 10
// is of neither 1910 nor 2010, and warns for 2010.
TEST_F(VigoreDatiReali, TheCenturyOfACheckedCodeIsTheOneItsPlaceWasInForce) {
    Controlla(QStringLiteral("RSSMRA20A01E672R"));
    EXPECT_TRUE(Avvisi().empty());
    EXPECT_EQ(f_->CDATNAS->text(), QStringLiteral("01/01/1920"));
    f_->CAltCod->click();
    msg_.elenco.clear();
    Controlla(QStringLiteral("RSSMRA10A01M342J"));
    ASSERT_EQ(Avvisi().size(), 1u);
    EXPECT_EQ(f_->CDATNAS->text(), QStringLiteral("01/01/2010"));
    EXPECT_TRUE(Avvisi()[0].contains(QStringLiteral("il luogo LONGARONE (BL) non era in vigore")));
    EXPECT_TRUE(Avvisi()[0].endsWith(
        QStringLiteral("\rAlla data di nascita il luogo era LONGARONE (BL), codice E672.")));
    f_->CAltCod->click();
    msg_.elenco.clear();
    QTest::keyClicks(f_->CCodice, QStringLiteral("RSSMRA70A01H501S"));
    f_->CCalCod->click();
    EXPECT_TRUE(msg_.elenco.empty());
}

}  // namespace
