#include "window/Messaggi.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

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
}  // namespace

std::unique_ptr<QMessageBox> MessaggiQt::Box(const QString& titolo, const QString& testo,
                                             TipoMessaggio tipo) {
    auto box = std::make_unique<QMessageBox>(
        Icona(tipo), titolo, QString(testo).replace(QLatin1Char('\r'), QLatin1Char('\n')),
        QMessageBox::Ok);
    box->setWindowModality(Qt::ApplicationModal);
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
