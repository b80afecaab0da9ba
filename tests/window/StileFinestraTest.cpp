// The program's style hands over the menu bar's overflow icon unread, and the same
// icon as the style underneath once it is drawn.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <memory>

#include "Prova.h"
#include "window/StileFinestra.h"

using namespace brevando::finestra;

namespace {

// Whether any of Qt's image-format plugins is mapped into this process.
bool PluginImmaginiCaricato() {
    QFile mappe(QStringLiteral("/proc/self/maps"));
    if (!mappe.open(QIODevice::ReadOnly))
        return false;
    return mappe.readAll().contains("/imageformats/");
}

// The same picture at the sizes of a menu bar's button.
void StesseImmagini(const QIcon& data, const QIcon& attesa) {
    EXPECT_FALSE(data.isNull());
    for (const int lato : {8, 16, 32}) {
        const QSize misura(lato, lato);
        EXPECT_EQ(data.pixmap(misura).toImage(), attesa.pixmap(misura).toImage()) << lato;
    }
}

}  // namespace

TEST(StileFinestra, EveryIconIsTheUnderlyingStyles) {
    StileFinestra stile;
    const QStyle* base = stile.baseStyle();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->name(), QApplication::style()->name());
    QWidget widget;
    QStyleOption opzione;
    opzione.initFrom(&widget);
    for (const auto icona :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_MessageBoxWarning, QStyle::SP_ArrowRight}) {
        SCOPED_TRACE(icona);
        StesseImmagini(stile.standardIcon(icona), base->standardIcon(icona));
        StesseImmagini(stile.standardIcon(icona, &opzione), base->standardIcon(icona, &opzione));
    }
}

// The real window, built and painted under the program's style.
class StileProva : public FinestraProva {
protected:
    void SetUp() override {
        // Run alone (as CTest runs each test), the process has loaded none yet.
        if (PluginImmaginiCaricato())
            GTEST_SKIP() << "an earlier test in this process loaded the image plugins";
        nomePrecedente_ = QApplication::style()->name();
        QApplication::setStyle(new StileFinestra);
        FinestraProva::SetUp();
    }
    void TearDown() override {
        FinestraProva::TearDown();
        if (!nomePrecedente_.isEmpty())
            QApplication::setStyle(QStyleFactory::create(nomePrecedente_));
    }
    QString nomePrecedente_;
};

TEST_F(StileProva, TheWindowStartsWithoutLoadingAnImagePlugin) {
    f_->repaint();
    EXPECT_FALSE(PluginImmaginiCaricato());
    // The overflow button still shows the style's icon when drawn.
    QWidget* pulsante = f_->menuBar()->findChild<QWidget*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(pulsante, nullptr);
    const QIcon icona = qobject_cast<QAbstractButton*>(pulsante)->icon();
    const auto* stile = qobject_cast<const QProxyStyle*>(QApplication::style());
    ASSERT_NE(stile, nullptr);
    StesseImmagini(icona, stile->baseStyle()->standardIcon(
                              QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, pulsante));
}
