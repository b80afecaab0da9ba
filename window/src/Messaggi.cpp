#include "window/Messaggi.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>

namespace brevando::finestra {

namespace {
QMessageBox::Icon Icona(TipoMessaggio tipo) {
    switch (tipo) {
        case TipoMessaggio::Errore:
            return QMessageBox::Critical;
        case TipoMessaggio::Informazione:
            return QMessageBox::Information;
        case TipoMessaggio::Avviso:
            return QMessageBox::Warning;
    }
    return QMessageBox::NoIcon;
}

// The title bar shows the title in bold beside the window's icon and its buttons.
int LarghezzaTitolo(const QString& titolo) {
    constexpr int IconaEPulsanti = 120;
    QFont carattere = QApplication::font();
    carattere.setBold(true);
    return QFontMetrics(carattere).horizontalAdvance(titolo) + IconaEPulsanti;
}
}  // namespace

std::unique_ptr<QMessageBox> MessaggiQt::Box(const QString& titolo, const QString& testo,
                                             TipoMessaggio tipo) {
    auto box = std::make_unique<QMessageBox>(
        Icona(tipo), titolo, QString(testo).replace(QLatin1Char('\r'), QLatin1Char('\n')),
        QMessageBox::Ok);
    box->setWindowModality(Qt::ApplicationModal);
    // A short message makes a narrow box, whose title the title bar would cut: the box's
    // layout, which fixes its size, gets a row as wide as the title needs.
    if (auto* griglia = qobject_cast<QGridLayout*>(box->layout())) {
        griglia->addItem(
            new QSpacerItem(LarghezzaTitolo(titolo), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
            griglia->rowCount(), 0, 1, griglia->columnCount());
    }
    return box;
}

void MessaggiQt::Mostra(const QString& titolo, const QString& testo, TipoMessaggio tipo) {
    QPointer<QWidget> attiva = QApplication::activeWindow();
    const auto box = Box(titolo, testo, tipo);
    box->exec();
    // The handler that showed the box goes on moving the focus: make the window
    // active again at once, so that its focus changes run their handlers now.
    if (attiva) {
        QApplication::setActiveWindow(attiva);
    }
}

}  // namespace brevando::finestra
