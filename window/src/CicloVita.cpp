#include "window/CicloVita.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextBrowser>

#include "places/Archivio.h"
#include "window/Avvio.h"
#include "window/Campi.h"
#include "window/FinestraLuoghi.h"
#include "window/GestoreSelettore.h"
#include "window/Messaggi.h"
#include "window/TFiscale.h"

namespace {
// Qt lays the window out in device-independent pixels (96 per inch) and scales the
// whole window on denser screens, so the grid is scaled at that logical density.
constexpr int PixelPerPollice = 96;
const QString FileAiuto = QStringLiteral("nurvex32.hlp");

// Closes the window it watches when Escape reaches it.
class ChiudiConEsc : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
            static_cast<QWidget*>(oggetto)->close();
            return true;
        }
        return false;
    }
};
}  // namespace

bool CicloVita::FormCreate() {
    // The date format ("dd/MM/yy", "/") is fixed in the program's own date handling:
    // nothing here follows the system's regional settings.
    if (!QDir::setCurrent(f_.Servizi().Cartella)) {
        f_.Msg().Mostra(
            TitoloErrore,
            QStringLiteral("Impossibile aprire la cartella %1.").arg(f_.Servizi().Cartella),
            TipoMessaggio::Errore);
        return true;
    }
    f_.StringGrid1->horizontalHeader()->setDefaultSectionSize(Scala(240, PixelPerPollice));
    f_.StringGrid1->verticalHeader()->setDefaultSectionSize(Scala(17, PixelPerPollice));
    // The province column ends at the list's right edge: the two columns fill its width
    // exactly, so no key or click (End, the Right arrow, a province cell) scrolls the
    // names out sideways.
    f_.StringGrid1->setColumnWidth(
        1, f_.StringGrid1->contentsRect().width() - f_.StringGrid1->columnWidth(0));
    if (const auto mancante = FileDatiMancante(f_.Servizi().Cartella)) {
        f_.Msg().Mostra(TitoloDati, *mancante, TipoMessaggio::Errore);
        return false;
    }
    return true;
}

void CicloVita::FormShow() {
    f_.VoceContesto(0)->setVisible(false);
    f_.VoceContesto(1)->setVisible(false);
    // The code files are opened at the first check, which tells when they are missing.
    f_.Protetto([&] { f_.Luoghi().Apri(false); });
    f_.ScrollBar1->setRange(0, f_.Luoghi().NumLocalita());
    f_.FCOG->setFocus(Qt::OtherFocusReason);
    f_.FLUONAS->clear();
}

void CicloVita::AppOnActivate() {
    f_.Selettore().RegolaEvidenziazione();
}

void CicloVita::Escidalprogramma1Click() {
    f_.close();
    QApplication::quit();
}

void CicloVita::Aiuto1Click() {
    QFile file(QDir(f_.Servizi().Cartella).filePath(FileAiuto));
    if (!file.open(QIODevice::ReadOnly)) {
        f_.Msg().Mostra(TitoloDati,
                        QStringLiteral("Il file della guida %1 è mancante!").arg(FileAiuto),
                        TipoMessaggio::Errore);
        return;
    }
    if (!aiuto_) {
        aiuto_ = new QTextBrowser(&f_);
        aiuto_->setWindowFlags(Qt::Window);
        aiuto_->setWindowTitle(QStringLiteral("Guida di Brevando"));
        aiuto_->setOpenExternalLinks(false);
        aiuto_->resize(560, 480);
        // Escape closes the help, as it does a dialog.
        aiuto_->installEventFilter(new ChiudiConEsc(aiuto_));
    }
    const bool chiusa = !aiuto_->isVisible();
    aiuto_->setSearchPaths({f_.Servizi().Cartella});
    aiuto_->setHtml(QString::fromUtf8(file.readAll()));
    aiuto_->moveCursor(QTextCursor::Start);
    aiuto_->show();
    if (chiusa) {
        // Opens over the main window, centred on it (the frame is known once shown).
        QRect dove = aiuto_->frameGeometry();
        dove.moveCenter(f_.frameGeometry().center());
        aiuto_->move(dove.topLeft());
    }
    aiuto_->raise();
    aiuto_->activateWindow();
}

void CicloVita::About1Click() {
    const bool grigliaAttiva = f_.StringGrid1->hasFocus();
    if (f_.Servizi().Info)
        f_.Servizi().Info->Mostra();
    if (grigliaAttiva) {
        FinestraLuoghi& fin = f_.Finestra();
        fin.ImpostaRigaEvidenziata(fin.Cursore());
        f_.Selettore().StringGrid1Enter();
    }
}
