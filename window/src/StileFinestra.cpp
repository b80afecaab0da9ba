#include "window/StileFinestra.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QWidget>

namespace {

// An icon of the base style, asked of it the first time it is drawn or measured.
// Only requests without a style option come here: an option does not outlive the
// call that passes it.
class IconaDifferita : public QIconEngine {
public:
    IconaDifferita(QStyle* stile, QStyle::StandardPixmap quale, const QWidget* widget)
        : stile_(stile), quale_(quale), widget_(widget) {}

    void paint(QPainter* pittore, const QRect& area, QIcon::Mode modo,
               QIcon::State stato) override {
        Vera().paint(pittore, area, Qt::AlignCenter, modo, stato);
    }
    // QIcon hands its engine sizes in device pixels, and scales the ones it is given:
    // the real icon is asked at a ratio of 1, or at the logical size for a ratio.
    QPixmap pixmap(const QSize& misura, QIcon::Mode modo, QIcon::State stato) override {
        return Vera().pixmap(misura, 1.0, modo, stato);
    }
    QPixmap scaledPixmap(const QSize& misura, QIcon::Mode modo, QIcon::State stato,
                         qreal scala) override {
        if (!(scala > 1.0))
            return pixmap(misura, modo, stato);
        return Vera().pixmap(misura / scala, scala, modo, stato);
    }
    QSize actualSize(const QSize& misura, QIcon::Mode modo, QIcon::State stato) override {
        return Vera().actualSize(misura, modo, stato);
    }
    QList<QSize> availableSizes(QIcon::Mode modo, QIcon::State stato) override {
        return Vera().availableSizes(modo, stato);
    }
    bool isNull() override { return Vera().isNull(); }
    QString key() const override { return QStringLiteral("IconaDifferita"); }
    QIconEngine* clone() const override { return new IconaDifferita(*this); }

private:
    const QIcon& Vera() {
        if (!letta_) {
            letta_ = true;
            if (stile_)
                vera_ = stile_->standardIcon(quale_, nullptr, widget_.data());
        }
        return vera_;
    }

    QPointer<QStyle> stile_;
    QStyle::StandardPixmap quale_;
    QPointer<const QWidget> widget_;
    bool letta_ = false;
    QIcon vera_;
};

}  // namespace

// A new instance of the application's style by its name: the one the application
// holds is deleted when this style replaces it.
StileFinestra::StileFinestra() : QProxyStyle(QApplication::style()->name()) {}

QIcon StileFinestra::standardIcon(StandardPixmap icona, const QStyleOption* opzione,
                                  const QWidget* widget) const {
    if (icona == SP_ToolBarHorizontalExtensionButton && opzione == nullptr)
        return QIcon(new IconaDifferita(baseStyle(), icona, widget));
    return QProxyStyle::standardIcon(icona, opzione, widget);
}
