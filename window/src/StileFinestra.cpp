#include "window/StileFinestra.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "resources/IconaPigra.h"

namespace brevando::finestra {

using namespace brevando::risorse;

// A new instance of the application's style by its name: the one the application
// holds is deleted when this style replaces it.
StileFinestra::StileFinestra() : QProxyStyle(QApplication::style()->name()) {}

QIcon StileFinestra::standardIcon(StandardPixmap icona, const QStyleOption* opzione,
                                  const QWidget* widget) const {
    // Only a request without a style option is deferred: an option does not outlive
    // the call that passes it.
    if (icona != SP_ToolBarHorizontalExtensionButton || opzione != nullptr)
        return QProxyStyle::standardIcon(icona, opzione, widget);
    return IconaPigra(
        [stile = QPointer<QStyle>(baseStyle()), icona, widget = QPointer<const QWidget>(widget)] {
            return stile ? stile->standardIcon(icona, nullptr, widget.data()) : QIcon();
        });
}

}  // namespace brevando::finestra
