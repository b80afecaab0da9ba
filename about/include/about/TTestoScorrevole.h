#pragma once
// The About box's text window: two pages of text that move up one pixel per
// step of the scroller. The window holds no picture of its own; it draws the
// step it was last told to show, or plain silver when the scroller has not
// drawn since the last reset.

#include <QFont>
#include <QPoint>
#include <QString>
#include <vector>

#include "about/TPannello.h"

class QFontMetrics;

namespace brevando::informazioni {

// One string of a page as the scroller draws it: top-left corner and text.
struct RigaTesto {
    QPoint posizione;
    QString testo;
};

class TTestoScorrevole : public TPannello {
    Q_OBJECT
public:
    static constexpr int kRigheCancellino = 48;  // blanks of an eraser

    explicit TTestoScorrevole(QWidget* parent);

    // The page shown at this step, or none (plain silver).
    void Mostra(int passo, int pagina);
    void Pulisci();
    bool HaTesto() const { return disegnato_; }

    // Font and colour of the page: even pages are the credits (blue,
    // 8 points), odd pages the description (red, 10 points).
    static QFont CarattereDellaPagina(int pagina, int puntiPerPollice);
    static QColor ColoreDellaPagina(int pagina);
    // H: the character height in pixels of the page's font; 11 on the
    // credits page counts as 10.
    static int AltezzaCarattere(int pagina, int puntiPerPollice);

    // The page's strings in drawing order, for a window of the given width.
    static std::vector<RigaTesto> RighePagina(int pagina, int passo, int larghezza,
                                              int puntiPerPollice, const QFontMetrics& metrica);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    int passo_ = 0;
    int pagina_ = 0;
    bool disegnato_ = false;
};

}  // namespace brevando::informazioni
