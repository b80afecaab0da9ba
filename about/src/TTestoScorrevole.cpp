#include "about/TTestoScorrevole.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "about/Caratteri.h"

namespace brevando::informazioni {

namespace {

const QColor kArgento(192, 192, 192);

// A line of a page: its top at step 0, as a fixed base plus (for erasers)
// the character height, and its text. An empty text is an eraser.
struct LineaPagina {
    int base;
    bool piuAltezza;
    const char* testo;
};

constexpr LineaPagina kCrediti[] = {
    {60, false, "\u00A9 2026 Brevando"},
    {63, true, nullptr},
    {80, false, "by"},
    {83, true, nullptr},
    {100, false, "Il team di Brevando"},
    {115, false, "Italia"},
    {135, false, "E-mail"},
    {150, false, "non disponibile"},
    {153, true, nullptr},
    {170, false, "Web"},
    {173, true, nullptr},
    {185, false, "non disponibile"},
    {188, true, nullptr},
    // Where the place data come from, as their licences ask.
    {200, false, "Dati: ANPR, ISTAT (CC BY)"},
    {203, true, nullptr},
    {215, false, "codice-fiscale-js (CC BY-SA)"},
    {218, true, nullptr},
};

constexpr LineaPagina kDescrizione[] = {
    {80, false, "Il programma"},
    {83, true, nullptr},
    {100, false, "permette il calcolo"},
    {103, true, nullptr},
    {120, false, "ed il controllo"},
    {140, false, "del Codice Fiscale"},
    {160, false, "delle persone fisiche."},
    {163, true, nullptr},
};

bool PaginaCrediti(int pagina) {
    return pagina % 2 == 0;
}

int PuntiDellaPagina(int pagina) {
    return PaginaCrediti(pagina) ? 8 : 10;
}

}  // namespace

TTestoScorrevole::TTestoScorrevole(QWidget* parent)
    : TPannello(parent, kArgento, Smusso::Nessuno) {}

void TTestoScorrevole::Mostra(int passo, int pagina) {
    passo_ = passo;
    pagina_ = pagina;
    disegnato_ = true;
    update();
}

void TTestoScorrevole::Pulisci() {
    passo_ = 0;
    pagina_ = 0;
    disegnato_ = false;
    update();
}

// Points to pixels as the screen counts them, rounded to the nearest pixel.
QFont TTestoScorrevole::CarattereDellaPagina(int pagina, int puntiPerPollice) {
    const int pixel =
        static_cast<int>(std::lround(PuntiDellaPagina(pagina) * puntiPerPollice / 72.0));
    return CaratterePixel(pixel);
}

QColor TTestoScorrevole::ColoreDellaPagina(int pagina) {
    return PaginaCrediti(pagina) ? QColor(0, 0, 255) : QColor(255, 0, 0);
}

int TTestoScorrevole::AltezzaCarattere(int pagina, int puntiPerPollice) {
    const int altezza =
        static_cast<int>(std::lround(PuntiDellaPagina(pagina) * puntiPerPollice / 72.0));
    return PaginaCrediti(pagina) && altezza == 11 ? 10 : altezza;
}

std::vector<RigaTesto> TTestoScorrevole::RighePagina(int pagina, int passo, int larghezza,
                                                     int puntiPerPollice,
                                                     const QFontMetrics& metrica) {
    const int altezza = AltezzaCarattere(pagina, puntiPerPollice);
    std::vector<RigaTesto> righe;
    auto aggiungi = [&](const LineaPagina& linea) {
        const int y = linea.base + (linea.piuAltezza ? altezza : 0) - passo;
        if (linea.testo == nullptr) {
            righe.push_back({QPoint(1, y), QString(kRigheCancellino, QLatin1Char(' '))});
            return;
        }
        const QString testo = QString::fromUtf8(linea.testo);
        // The division truncates toward zero, also for a string wider than the window.
        const int x = (larghezza - metrica.horizontalAdvance(testo)) / 2;
        righe.push_back({QPoint(x, y), testo});
    };
    if (PaginaCrediti(pagina)) {
        for (const LineaPagina& linea : kCrediti) aggiungi(linea);
    } else {
        for (const LineaPagina& linea : kDescrizione) aggiungi(linea);
    }
    return righe;
}

// Each string is drawn opaquely on silver, from the top of its cell, in the
// page's order, so later strings cover earlier ones where they meet.
void TTestoScorrevole::paintEvent(QPaintEvent*) {
    QPainter pittore(this);
    DisegnaFondo(pittore);
    if (!disegnato_)
        return;
    const int ppp = logicalDpiY();
    pittore.setFont(CarattereDellaPagina(pagina_, ppp));
    const QFontMetrics metrica = pittore.fontMetrics();
    pittore.setPen(ColoreDellaPagina(pagina_));
    pittore.setBackgroundMode(Qt::OpaqueMode);
    pittore.setBackground(Colore());
    for (const RigaTesto& riga : RighePagina(pagina_, passo_, width(), ppp, metrica)) {
        pittore.drawText(riga.posizione + QPoint(0, metrica.ascent()), riga.testo);
    }
}

}  // namespace brevando::informazioni
