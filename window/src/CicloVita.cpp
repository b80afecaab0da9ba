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
#include "window/GestoreSelettore.h"
#include "window/Messaggi.h"
#include "window/Protetto.h"
#include "window/Servizi.h"

namespace brevando::finestra {

using namespace brevando::luoghi;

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
    if (!QDir::setCurrent(servizi_.Cartella)) {
        servizi_.Avvisi->Mostra(
            TitoloErrore,
            QStringLiteral("Impossibile aprire la cartella %1.").arg(servizi_.Cartella),
            TipoMessaggio::Errore);
        return true;
    }
    c_.ElencoLuoghi->horizontalHeader()->setDefaultSectionSize(Scala(240, PixelPerPollice));
    c_.ElencoLuoghi->verticalHeader()->setDefaultSectionSize(Scala(17, PixelPerPollice));
    // The province column ends at the list's right edge: the two columns fill its width
    // exactly, so no key or click (End, the Right arrow, a province cell) scrolls the
    // names out sideways.
    c_.ElencoLuoghi->setColumnWidth(
        1, c_.ElencoLuoghi->contentsRect().width() - c_.ElencoLuoghi->columnWidth(0));
    if (const auto mancante = FileDatiMancante(servizi_.Cartella)) {
        servizi_.Avvisi->Mostra(TitoloDati, *mancante, TipoMessaggio::Errore);
        return false;
    }
    return true;
}

void CicloVita::FormShow() {
    c_.CopiaCodice->setVisible(false);
    c_.IncollaCodice->setVisible(false);
    // The code files are opened at the first check, which tells when they are missing.
    Protetto(*servizi_.Avvisi, [&] { luoghi_.Apri(false); });
    // A set built before seals is read unchecked: said once, at the start.
    if (!luoghi_.AvvisoSenzaSigillo().empty())
        servizi_.Avvisi->Mostra(TitoloDati, Da1252(luoghi_.AvvisoSenzaSigillo()),
                                TipoMessaggio::Avviso);
    c_.BarraLuoghi->setRange(0, luoghi_.NumLocalita());
    c_.FCOG->setFocus(Qt::OtherFocusReason);
    c_.FLUONAS->clear();
}

void CicloVita::EsciClick() {
    finestra_.close();
    QApplication::quit();
}

void CicloVita::AiutoClick() {
    QFile file(QDir(servizi_.Cartella).filePath(FileAiuto));
    if (!file.open(QIODevice::ReadOnly)) {
        servizi_.Avvisi->Mostra(TitoloDati,
                                QStringLiteral("Il file della guida %1 è mancante!").arg(FileAiuto),
                                TipoMessaggio::Errore);
        return;
    }
    if (!aiuto_) {
        aiuto_ = new QTextBrowser(&finestra_);
        aiuto_->setWindowFlags(Qt::Window);
        aiuto_->setWindowTitle(QStringLiteral("Guida di Brevando"));
        aiuto_->setOpenExternalLinks(false);
        aiuto_->resize(560, 480);
        // Escape closes the help, as it does a dialog.
        aiuto_->installEventFilter(new ChiudiConEsc(aiuto_));
    }
    const bool chiusa = !aiuto_->isVisible();
    aiuto_->setSearchPaths({servizi_.Cartella});
    aiuto_->setHtml(QString::fromUtf8(file.readAll()));
    aiuto_->moveCursor(QTextCursor::Start);
    aiuto_->show();
    if (chiusa) {
        // Opens over the main window, centred on it (the frame is known once shown).
        QRect dove = aiuto_->frameGeometry();
        dove.moveCenter(finestra_.frameGeometry().center());
        aiuto_->move(dove.topLeft());
    }
    aiuto_->raise();
    aiuto_->activateWindow();
}

void CicloVita::InfoClick() {
    const bool grigliaAttiva = c_.ElencoLuoghi->hasFocus();
    if (servizi_.Info)
        servizi_.Info->Mostra();
    if (grigliaAttiva)
        selettore_.DopoDialogo();
}

}  // namespace brevando::finestra
