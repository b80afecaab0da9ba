#pragma once
// A surface that records what would be drawn, on a page of a chosen size,
// resolution and orientation.

#include <QImage>
#include <functional>
#include <stdexcept>
#include <vector>

#include "printing/SuperficieStampa.h"

using namespace brevando::stampa;

struct Scritto {
    QPoint punto;
    QString testo;
    QString carattere;
    bool grassetto;
    int punti;
    bool operator==(const Scritto&) const = default;
};

struct Tratto {
    QPoint da;
    QPoint a;
    bool operator==(const Tratto&) const = default;
};

struct Disegnata {
    QRect dove;
    QImage immagine;
};

// Thrown by the surface when told to fail, as a platform error would be.
struct GuastoStampante : std::runtime_error {
    GuastoStampante() : std::runtime_error("guasto della stampante") {}
};

class SuperficieFinta : public SuperficieStampa {
public:
    SuperficieFinta(QSize pagina, int dpi, bool orizzontale = false)
        : pagina_(pagina), dpi_(dpi), orizzontale_(orizzontale) {}

    bool Orizzontale() const override { return orizzontale_; }
    QSize Pagina() const override { return pagina_; }
    int RisoluzioneX() const override { return dpi_; }
    int RisoluzioneY() const override { return dpi_; }

    void Titolo(const QString& nuovo) override { titolo_ = nuovo; }
    bool Inizia() override;
    void Termina() override { ++fini; }
    void Interrompi() override { ++interruzioni; }

    void Carattere(const QString& nome, bool grassetto, int punti) override;
    int Larghezza(const QString& testo) const override;
    void Testo(QPoint punto, const QString& testo) override;
    void Linea(QPoint da, QPoint a) override;
    // Records the form as the screen shows it.
    void Modulo(const QRect& dove, QWidget& modulo) override;

    // Behaviour of the fake printer.
    bool rifiutaLavoro = false;      // Inizia answers false
    int guastoAlTesto = -1;          // the text with this index throws
    bool guastoAllImmagine = false;  // drawing the picture throws
    std::function<void()> mentreDisegnaImmagine;

    // What happened.
    QString titolo;  // the title the job had when it began
    int inizi = 0;
    int fini = 0;
    int interruzioni = 0;
    std::vector<Scritto> testi;
    std::vector<Tratto> linee;
    std::vector<Disegnata> immagini;

private:
    QSize pagina_;
    int dpi_;
    bool orizzontale_;
    QString titolo_;
    QString carattere_;
    bool grassetto_ = false;
    int punti_ = 0;
};

// Readable failure messages.
#include <ostream>
inline void PrintTo(const Scritto& s, std::ostream* os) {
    *os << "(" << s.punto.x() << "," << s.punto.y() << ") \"" << s.testo.toStdString() << "\" "
        << s.carattere.toStdString() << (s.grassetto ? " bold " : " ") << s.punti;
}
inline void PrintTo(const Tratto& t, std::ostream* os) {
    *os << "(" << t.da.x() << "," << t.da.y() << ")-(" << t.a.x() << "," << t.a.y() << ")";
}
