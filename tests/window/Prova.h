#pragma once
// The real main window over the twenty-place files, with a recorder in place of the
// message boxes and a fake print dialog, shown and active on the offscreen platform.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "Archivi.h"
#include "printing/Stampa.h"
#include "window/Campi.h"
#include "window/FinestraLuoghi.h"
#include "window/GestoreCalcolo.h"
#include "window/GestoreControllo.h"
#include "window/GestoreSelettore.h"
#include "window/Messaggi.h"
#include "window/TFiscale.h"

using namespace brevando::stampa;
using namespace brevando::finestra;

struct Messaggio {
    QString Titolo;
    QString Testo;
    TipoMessaggio Tipo;
    QString CodiceAllora;  // what the code field showed while the box was open
};

class Registratore : public Messaggi {
public:
    void Mostra(const QString& titolo, const QString& testo, TipoMessaggio tipo) override {
        elenco.push_back({titolo, testo, tipo, codice ? codice() : QString()});
    }
    std::vector<Messaggio> elenco;
    std::function<QString()> codice;
};

class DialogoFinto : public DialogoStampa {
public:
    bool Esegui(QPrinter&, QWidget* finestra) override {
        ++chiamate;
        genitore = finestra;
        return false;  // cancelled: nothing reaches a printer
    }
    int chiamate = 0;
    QWidget* genitore = nullptr;
};

class InfoFinta : public FinestraInfo {
public:
    void Mostra() override { ++volte; }
    int volte = 0;
};

class FinestraProva : public ::testing::Test {
protected:
    FinestraProva() = default;
    explicit FinestraProva(const std::vector<TLocalita>& luoghi) : prova_(luoghi) {}

    void SetUp() override {
        f_ = std::make_unique<TFiscale>(
            ServiziFinestra{prova_.Cartella(), &msg_, &dialogo_, &info_});
        msg_.codice = [this] { return f_->CCodice->text(); };
        ASSERT_TRUE(f_->Avviato());
        f_->show();
        QApplication::setActiveWindow(f_.get());
        f_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f_.get()));
    }
    void TearDown() override { f_.reset(); }

    QWidget* Fuoco() const { return QApplication::focusWidget(); }
    void Scrivi(QWidget* campo, const QString& testo) {
        campo->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(campo, testo);
    }
    void Tasto(Qt::Key tasto) { QTest::keyClick(Fuoco(), tasto); }
    // Types the text into the place field and chooses the cursor row with Enter, Enter.
    void Scegli(const QString& testo, int righeGiu = 0) {
        Scrivi(f_->FLUONAS, testo);
        Tasto(Qt::Key_Return);
        for (int i = 0; i < righeGiu; ++i) Tasto(Qt::Key_Down);
        Tasto(Qt::Key_Return);
    }
    // A person whose code can be computed: ROSSI MARIO, M, ROMA, 01/01/70.
    void Compila(const QString& data = QStringLiteral("010170")) {
        Scrivi(f_->FCOG, QStringLiteral("rossi"));
        Scrivi(f_->FNOM, QStringLiteral("mario"));
        Scrivi(f_->FSesso, QStringLiteral("m"));
        Scegli(QStringLiteral("ROMA"));
        Scrivi(f_->FDATNAS, data);
    }
    QStringList Righe() const {
        QStringList righe;
        for (int r = 0; r < f_->ElencoLuoghi->rowCount(); ++r) {
            righe << f_->ElencoLuoghi->item(r, 0)->text();
        }
        return righe;
    }
    bool Stampabile() const {
        return f_->VoceStampaDati->isEnabled() && f_->VoceStampaTesserino->isEnabled();
    }

    ArchivioProva prova_;
    Registratore msg_;
    DialogoFinto dialogo_;
    InfoFinta info_;
    std::unique_ptr<TFiscale> f_;
};
