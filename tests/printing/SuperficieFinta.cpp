/*
 * Records drawing calls instead of printing: Inizia snapshots the pending title and counts starts
 * unless refused, Testo and Linea append to vectors using the font Carattere set last, and Modulo
 * grabs the widget's picture after an optional hook or throw.
 */
#include "SuperficieFinta.h"

#include <QFontMetrics>
#include <QWidget>

bool SuperficieFinta::Inizia() {
    if (rifiutaLavoro) {
        return false;
    }
    titolo = titolo_;
    ++inizi;
    return true;
}

void SuperficieFinta::Carattere(const QString& nome, bool grassetto, int punti) {
    carattere_ = nome;
    grassetto_ = grassetto;
    punti_ = punti;
}

int SuperficieFinta::Larghezza(const QString& testo) const {
    return QFontMetrics(CaratterePagina(carattere_, grassetto_, punti_, dpi_))
        .horizontalAdvance(testo);
}

void SuperficieFinta::Testo(QPoint punto, const QString& testo) {
    // Compares against the count already recorded, so the text with zero-based index guastoAlTesto
    // throws; the default -1 never matches.
    if (static_cast<int>(testi.size()) == guastoAlTesto) {
        throw GuastoStampante();
    }
    testi.push_back({punto, testo, carattere_, grassetto_, punti_});
}

void SuperficieFinta::Linea(QPoint da, QPoint a) {
    linee.push_back({da, a});
}

void SuperficieFinta::Modulo(const QRect& dove, QWidget& modulo) {
    if (mentreDisegnaImmagine) {
        mentreDisegnaImmagine();
    }
    if (guastoAllImmagine) {
        throw GuastoStampante();
    }
    immagini.push_back({dove, modulo.grab().toImage()});
}
