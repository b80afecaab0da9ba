/*
 * Checks the scrolling text of the about window: the static functions that give each page's
 * character height, font and colour and lay out its text lines at a given step, and the widget
 * that paints one step. The layout tests pin exact coordinates for pages 0 and 1. The painting
 * test grabs the widget and checks that every tinted pixel row falls inside a line that
 * RighePagina reports for the same page, step, width and DPI. Mostra takes the step before the
 * page, the reverse of RighePagina.
 */
#include "about/TTestoScorrevole.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>

using namespace brevando::informazioni;

namespace {

TEST(TestoScorrevoleTest, AltezzaDelCarattere) {
    struct Caso {
        int pagina;
        int ppp;
        int altezza;
    };
    const Caso casi[] = {
        {0, 96, 10},   // 8 points: 10.67 -> 11, taken as 10
        {1, 96, 13},   // 10 points: 13.33 -> 13
        {2, 120, 13},  // 13.33
        {3, 120, 17},  // 16.67
        {0, 99, 10},   // exactly 11, taken as 10
        {1, 72, 10},  {0, 72, 8},
    };
    for (const Caso& caso : casi) {
        EXPECT_EQ(TTestoScorrevole::AltezzaCarattere(caso.pagina, caso.ppp), caso.altezza)
            << caso.pagina << " @ " << caso.ppp;
    }
    // AltezzaCarattere is not the font's pixel size: page 0 at 96 DPI gives an 11-pixel font but a
    // height of 10, while page 1 gives 13 for both.
    EXPECT_EQ(TTestoScorrevole::CarattereDellaPagina(0, 96).pixelSize(), 11);
    EXPECT_EQ(TTestoScorrevole::CarattereDellaPagina(1, 96).pixelSize(), 13);
    // Only pages 4 and 7 are pinned here, to pure blue and pure red, the two hues RigheColorate
    // below tells apart.
    EXPECT_EQ(TTestoScorrevole::ColoreDellaPagina(4), QColor(0, 0, 255));
    EXPECT_EQ(TTestoScorrevole::ColoreDellaPagina(7), QColor(255, 0, 0));
}

TEST(TestoScorrevoleTest, RigheDeiCrediti) {
    // The metrics come from the page's own font, so the centring check below uses the same
    // advances as RighePagina.
    const QFontMetrics metrica(TTestoScorrevole::CarattereDellaPagina(0, 96));
    // Page 0 at step 7 in a 176-pixel window gives 17 lines. Each text line is followed 13 pixels
    // lower by a blank eraser line (60 then 73), and the step moves every line up by 7, so the
    // first expected y is 53.
    const auto righe = TTestoScorrevole::RighePagina(0, 7, 176, 96, metrica);
    ASSERT_EQ(righe.size(), 17u);
    const QString cancellino(48, QLatin1Char(' '));
    // Erasers at x = 1 and base + H (10), texts centred; every line 7 pixels up.
    const int attese[] = {60,  73,  80,  93,  100, 115, 135, 150, 163,
                          170, 183, 185, 198, 200, 213, 215, 228};
    for (size_t i = 0; i < righe.size(); ++i) {
        EXPECT_EQ(righe[i].posizione.y(), attese[i] - 7) << i;
        // Any line made of the 48 blanks is an eraser; every other line is centred by halving the
        // leftover width with integer division.
        if (righe[i].testo == cancellino) {
            EXPECT_EQ(righe[i].posizione.x(), 1) << i;
        } else {
            EXPECT_EQ(righe[i].posizione.x(), (176 - metrica.horizontalAdvance(righe[i].testo)) / 2)
                << i;
        }
    }
    EXPECT_EQ(righe[0].testo, QString::fromUtf8("\u00A9 2026 Brevando"));
    EXPECT_EQ(righe[2].testo, "by");
    EXPECT_EQ(righe[4].testo, "Il team di Brevando");
    EXPECT_EQ(righe[5].testo, "Italia");
    EXPECT_EQ(righe[6].testo, "E-mail");
    EXPECT_EQ(righe[7].testo, "non disponibile");
    EXPECT_EQ(righe[9].testo, "Web");
    EXPECT_EQ(righe[11].testo, "non disponibile");
    EXPECT_EQ(righe[13].testo, "Dati: ANPR, ISTAT (CC BY)");
    EXPECT_EQ(righe[15].testo, "codice-fiscale-js (CC BY-SA)");
    // From index 4 to 7, four text lines follow one another with no eraser between them.
    for (int cancella : {1, 3, 8, 10, 12, 14, 16}) EXPECT_EQ(righe[cancella].testo, cancellino);
}

TEST(TestoScorrevoleTest, RigheDellaDescrizione) {
    const QFontMetrics metrica(TTestoScorrevole::CarattereDellaPagina(1, 96));
    // At step 0 the y values are the bases unchanged. Here each eraser lies 16 pixels below its
    // text (80 then 96), and the last three text lines are 20 apart.
    const auto righe = TTestoScorrevole::RighePagina(1, 0, 176, 96, metrica);
    const char* testi[] = {"Il programma",           nullptr,
                           "permette il calcolo",    nullptr,
                           "ed il controllo",        "del Codice Fiscale",
                           "delle persone fisiche.", nullptr};
    const int basi[] = {80, 96, 100, 116, 120, 140, 160, 176};
    ASSERT_EQ(righe.size(), 8u);
    for (size_t i = 0; i < righe.size(); ++i) {
        EXPECT_EQ(righe[i].posizione.y(), basi[i]) << i;
        // A null entry marks an eraser line, expected as 48 blanks at x = 1.
        if (testi[i] == nullptr) {
            EXPECT_EQ(righe[i].testo, QString(48, QLatin1Char(' '))) << i;
            EXPECT_EQ(righe[i].posizione.x(), 1);
        } else {
            EXPECT_EQ(righe[i].testo, testi[i]);
        }
    }
    // A string wider than the window starts left of it, truncated toward zero.
    const auto larga = TTestoScorrevole::RighePagina(1, 0, 1, 96, metrica);
    // For an advance of 80 pixels this is (1 - 80) / 2 = -39, since C++ integer division truncates
    // toward zero.
    EXPECT_EQ(larga[0].posizione.x(), (1 - metrica.horizontalAdvance("Il programma")) / 2);
}

// Rows of the picture holding pixels of the given colour.
std::vector<int> RigheColorate(const QImage& immagine, QColor colore) {
    std::vector<int> righe;
    for (int y = 0; y < immagine.height(); ++y) {
        for (int x = 0; x < immagine.width(); ++x) {
            const QColor c = immagine.pixelColor(x, y);
            // Antialiased text: count pixels clearly tinted towards the page colour.
            const bool simile =
                colore == QColor(0, 0, 255) ? c.blue() - c.red() > 60 : c.red() - c.blue() > 60;
            if (simile) {
                righe.push_back(y);
                // Stopping at the first matching pixel pushes each row once, so the list is in
                // ascending order.
                break;
            }
        }
    }
    return righe;
}

TEST(TestoScorrevoleTest, DisegnaSoloIlPassoCorrente) {
    // The widget has no parent and is sized to the 176-pixel width that the layout calls below
    // use.
    TTestoScorrevole finestra(nullptr);
    finestra.resize(176, 62);
    // The DPI comes from the widget, so the fonts rebuilt in the loop match the ones it paints
    // with.
    const int ppp = finestra.logicalDpiY();

    // Nothing drawn since the reset: plain silver.
    QImage vuota = finestra.grab().toImage();
    EXPECT_TRUE(RigheColorate(vuota, QColor(0, 0, 255)).empty());
    // The centre pixel (88, 31) of the 176 by 62 widget must be the silver background, 192 in each
    // channel.
    EXPECT_EQ(vuota.pixelColor(88, 31), QColor(192, 192, 192));

    struct Caso {
        int pagina;
        int passo;
    };
    for (const Caso caso : {Caso{0, 1}, Caso{0, 60}, Caso{1, 30}, Caso{1, 120}, Caso{2, 150}}) {
        // The step comes first and the page second.
        finestra.Mostra(caso.passo, caso.pagina);
        const QImage immagine = finestra.grab().toImage();
        const QColor colore = TTestoScorrevole::ColoreDellaPagina(caso.pagina);
        const QFontMetrics metrica(TTestoScorrevole::CarattereDellaPagina(caso.pagina, ppp));
        const auto righe =
            TTestoScorrevole::RighePagina(caso.pagina, caso.passo, 176, ppp, metrica);
        const auto colorate = RigheColorate(immagine, colore);
        EXPECT_FALSE(colorate.empty()) << caso.pagina << "/" << caso.passo;
        // Every tinted row lies in the cell of a text line at this step.
        for (int y : colorate) {
            bool inUnaRiga = false;
            for (const RigaTesto& riga : righe) {
                // Eraser lines are blank after trimming and paint no tint, so they may not account
                // for a tinted row.
                if (riga.testo.trimmed().isEmpty())
                    continue;
                // A row counts if it lies in [y, y + font height) of any text line.
                inUnaRiga |= y >= riga.posizione.y() && y < riga.posizione.y() + metrica.height();
            }
            EXPECT_TRUE(inUnaRiga) << "row " << y << " at " << caso.pagina << "/" << caso.passo;
        }
        // The other page's colour never shows.
        const QColor altro = TTestoScorrevole::ColoreDellaPagina(caso.pagina + 1);
        EXPECT_TRUE(RigheColorate(immagine, altro).empty());
    }

    // After Pulisci, neither hue may remain anywhere in the widget.
    finestra.Pulisci();
    EXPECT_TRUE(RigheColorate(finestra.grab().toImage(), QColor(255, 0, 0)).empty());
    EXPECT_TRUE(RigheColorate(finestra.grab().toImage(), QColor(0, 0, 255)).empty());
}

}  // namespace
