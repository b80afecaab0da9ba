#pragma once
// The program's widget style: the desktop's own, with one icon read late.

#include <QProxyStyle>

namespace brevando::finestra {

// Every Qt menu bar holds an overflow button, whose icon the style hands over when
// the menu bar is built. Reading that icon makes Qt load every one of its
// image-format plugins, about a twentieth of the window's start, for a button that
// the fixed-width main window never shows. Under this style the icon is read the
// first time something draws it or asks for its sizes; all else is the style that
// the application had when this one was made (the desktop's, or the one chosen with
// -style or QT_STYLE_OVERRIDE).
class StileFinestra : public QProxyStyle {
public:
    StileFinestra();

    QIcon standardIcon(StandardPixmap icona, const QStyleOption* opzione = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace brevando::finestra
