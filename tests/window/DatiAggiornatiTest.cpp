// The place data updated under an open window: before the window uses the data again
// it opens the new set whole, says so, and never answers from the old places read
// with the new code files.

#include <algorithm>

#include "Prova.h"

using namespace brevando::finestra;

namespace {

// PIEVE EMANUELE comes before ROMA: in the updated set ROMA is record 12, where the
// twenty places had ROMAGNANO. A window that kept its places and read the new code
// files would name ROMAGNANO for H501.
std::vector<TLocalita> ConPieveEmanuele() {
    std::vector<TLocalita> luoghi = InstallazioneProva::Venti();
    luoghi.insert(luoghi.begin() + 10, TLocalita{"PIEVE EMANUELE", "MI", "G634", "", 0});
    return luoghi;
}

class DatiAggiornati : public FinestraProva {
protected:
    void SetUp() override {
        f_ = std::make_unique<TFiscale>(
            ServiziFinestra{installazione_.Programma(), &msg_, &dialogo_, &info_});
        ASSERT_TRUE(f_->Avviato());
        f_->show();
        QApplication::setActiveWindow(f_.get());
        f_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f_.get()));
        ASSERT_TRUE(msg_.elenco.empty()) << msg_.elenco.front().Testo.toStdString();
    }
    // The one box said, which must tell that the data changed.
    void DettoAggiornati(std::size_t quanti = 1) {
        ASSERT_EQ(msg_.elenco.size(), quanti);
        EXPECT_EQ(msg_.elenco.front().Titolo, QStringLiteral("Codice Fiscale"));
        EXPECT_TRUE(msg_.elenco.front().Testo.startsWith(
            QStringLiteral("Dati dei luoghi aggiornati: 21 luoghi, fonti al 01/12/2026")))
            << msg_.elenco.front().Testo.toStdString();
    }
    void Verifica(const QString& codice) {
        f_->VoceControllo->trigger();
        f_->CCodice->setFocus();
        QTest::keyClicks(f_->CCodice, codice);
        f_->CCalCod->click();
    }

    InstallazioneProva installazione_;
};

TEST_F(DatiAggiornati, IlControlloLeggeIlNuovoInsiemeIntero) {
    installazione_.Aggiorna(ConPieveEmanuele(), 20261201);
    Verifica(QStringLiteral("RSSMRA70A01H501S"));
    DettoAggiornati();
    EXPECT_EQ(msg_.elenco.front().Tipo, TipoMessaggio::Informazione);
    EXPECT_EQ(f_->CLUONAS->text(), QStringLiteral("ROMA"));
    EXPECT_EQ(f_->CPV->text(), QStringLiteral("RM"));
    // Said once: the next check uses the set now open without a word.
    Verifica(QStringLiteral("RSSMRA70A01G634F"));
    EXPECT_EQ(msg_.elenco.size(), 1u);
    EXPECT_EQ(f_->CLUONAS->text(), QStringLiteral("PIEVE EMANUELE"));
}

// The picker of a window opened before the update finds the new municipality: the
// keystroke that the old set would take back reopens the data first.
TEST_F(DatiAggiornati, IlSelettoreTrovaIlNuovoComune) {
    installazione_.Aggiorna(ConPieveEmanuele(), 20261201);
    Scrivi(f_->FLUONAS, QStringLiteral("pieve"));
    DettoAggiornati();
    EXPECT_EQ(f_->FLUONAS->text(), QStringLiteral("PIEVE"));
    ASSERT_FALSE(Righe().isEmpty());
    EXPECT_EQ(Righe().front(), QStringLiteral("PIEVE EMANUELE"));
    // The scroll bar spans the new set.
    EXPECT_EQ(f_->BarraLuoghi->maximum(), 21);
    Tasto(Qt::Key_Return);
    Tasto(Qt::Key_Return);
    Scrivi(f_->FCOG, QStringLiteral("rossi"));
    Scrivi(f_->FNOM, QStringLiteral("mario"));
    Scrivi(f_->FSesso, QStringLiteral("m"));
    Scrivi(f_->FDATNAS, QStringLiteral("01011970"));
    f_->CalCod->click();
    EXPECT_EQ(f_->CCodice->text(), QStringLiteral("RSSMRA70A01G634F"));
    EXPECT_EQ(msg_.elenco.size(), 1u);
}

// A place chosen before the update is found again in the new set, or asked for again.
TEST_F(DatiAggiornati, IlLuogoSceltoSiRitrovaOSiChiedeDiNuovo) {
    Compila(QStringLiteral("01011970"));
    installazione_.Aggiorna(ConPieveEmanuele(), 20261201);
    f_->CalCod->click();
    DettoAggiornati();
    EXPECT_EQ(f_->CCodice->text(), QStringLiteral("RSSMRA70A01H501S"));

    // ROMA is gone from the next update: no code from a place that is not there.
    std::vector<TLocalita> senzaRoma = ConPieveEmanuele();
    std::erase_if(senzaRoma, [](const TLocalita& l) { return l.Nome == "ROMA"; });
    installazione_.Aggiorna(senzaRoma, 20261215);
    msg_.elenco.clear();
    f_->CalCod->click();
    ASSERT_EQ(msg_.elenco.size(), 1u);
    EXPECT_EQ(msg_.elenco[0].Tipo, TipoMessaggio::Avviso);
    EXPECT_TRUE(msg_.elenco[0].Testo.contains(QStringLiteral("sceglierlo di nuovo")))
        << msg_.elenco[0].Testo.toStdString();
    EXPECT_TRUE(f_->CCodice->text().isEmpty());
    EXPECT_FALSE(Stampabile());
    EXPECT_EQ(Fuoco(), f_->FLUONAS);
}

// An update that cannot be opened is an error at every use, never an answer from
// either set.
TEST_F(DatiAggiornati, UnAggiornamentoGuastoEUnErrore) {
    Compila(QStringLiteral("01011970"));
    const QString nuovo = installazione_.Aggiorna(ConPieveEmanuele(), 20261201);
    QFile(QDir(nuovo).filePath(QStringLiteral("nurvex.lox"))).resize(8);
    for (int volta = 1; volta <= 2; ++volta) {
        f_->CalCod->click();
        ASSERT_EQ(msg_.elenco.size(), static_cast<std::size_t>(volta));
        EXPECT_EQ(msg_.elenco.back().Tipo, TipoMessaggio::Errore);
        EXPECT_TRUE(msg_.elenco.back().Testo.contains(QStringLiteral("nurvex.lox")))
            << msg_.elenco.back().Testo.toStdString();
        EXPECT_TRUE(f_->CCodice->text().isEmpty());
    }
    Verifica(QStringLiteral("RSSMRA70A01H501S"));
    EXPECT_EQ(msg_.elenco.back().Tipo, TipoMessaggio::Errore);
    EXPECT_TRUE(f_->CLUONAS->text().isEmpty());
}

}  // namespace

// A set built before seals is read unchecked, and the window says so once, at the start.
TEST(DatiSenzaSigillo, SiDiceAllAvvio) {
    const ArchivioProva prova;
    ASSERT_TRUE(QFile::remove(QDir(prova.Cartella()).filePath(QStringLiteral("nurvex.sig"))));
    Registratore msg;
    DialogoFinto dialogo;
    InfoFinta info;
    TFiscale finestra(ServiziFinestra{prova.Cartella(), &msg, &dialogo, &info});
    ASSERT_TRUE(finestra.Avviato());
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    ASSERT_EQ(msg.elenco.size(), 1u);
    EXPECT_EQ(msg.elenco[0].Tipo, TipoMessaggio::Avviso);
    EXPECT_TRUE(msg.elenco[0].Testo.contains(QStringLiteral("non hanno il sigillo nurvex.sig")))
        << msg.elenco[0].Testo.toStdString();
    // The places are read all the same.
    finestra.FLUONAS->setFocus();
    QTest::keyClicks(finestra.FLUONAS, QStringLiteral("roma"));
    EXPECT_EQ(finestra.FLUONAS->text(), QStringLiteral("ROMA"));
    EXPECT_EQ(msg.elenco.size(), 1u);
}
