#include "resources/IconaPigra.h"

#include <QIconEngine>
#include <utility>

namespace brevando::risorse {

namespace {

class MotoreIconaPigra : public QIconEngine {
public:
    MotoreIconaPigra(std::function<QIcon()> crea, QList<QSize> misure)
        : crea_(std::move(crea)), misure_(std::move(misure)) {}

    void paint(QPainter* pittore, const QRect& area, QIcon::Mode modo,
               QIcon::State stato) override {
        Icona().paint(pittore, area, Qt::AlignCenter, modo, stato);
    }
    QSize actualSize(const QSize& misura, QIcon::Mode modo, QIcon::State stato) override {
        return Icona().actualSize(misura, modo, stato);
    }
    // QIcon asks its engine for sizes in device pixels and scales what it gets, so
    // the made icon is asked at a ratio of 1, or at the logical size for a ratio:
    // asked once more at the ratio, it would scale twice.
    QPixmap pixmap(const QSize& misura, QIcon::Mode modo, QIcon::State stato) override {
        return Icona().pixmap(misura, 1.0, modo, stato);
    }
    QPixmap scaledPixmap(const QSize& misura, QIcon::Mode modo, QIcon::State stato,
                         qreal scala) override {
        if (!(scala > 1.0))
            return pixmap(misura, modo, stato);
        return Icona().pixmap(misura / scala, scala, modo, stato);
    }
    QList<QSize> availableSizes(QIcon::Mode modo, QIcon::State stato) override {
        if (misure_.isEmpty())
            return Icona().availableSizes(modo, stato);
        return modo == QIcon::Normal && stato == QIcon::Off ? misure_ : QList<QSize>();
    }
    bool isNull() override { return misure_.isEmpty() && Icona().isNull(); }
    QString key() const override { return QStringLiteral("IconaPigra"); }
    QIconEngine* clone() const override { return new MotoreIconaPigra(*this); }

private:
    const QIcon& Icona() {
        if (crea_) {
            icona_ = crea_();
            crea_ = nullptr;
        }
        return icona_;
    }

    std::function<QIcon()> crea_;  // empty once the icon is made
    QList<QSize> misure_;
    QIcon icona_;
};

}  // namespace

QIcon IconaPigra(std::function<QIcon()> crea, QList<QSize> misure) {
    return QIcon(new MotoreIconaPigra(std::move(crea), std::move(misure)));
}

}  // namespace brevando::risorse
