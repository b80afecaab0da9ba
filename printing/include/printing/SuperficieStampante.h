/*
 * Implements the print surface with one QPainter on the QPrinter chosen in the dialog. Inizia
 * begins painting on that printer, Termina ends it and Interrompi aborts the printer's job; every
 * drawing call goes through the painter, so it belongs between a successful Inizia and its end.
 */
#pragma once
// The real surface: a QPainter on the QPrinter chosen in the print dialog.

#include <QPainter>

#include "printing/SuperficieStampa.h"

class QPrinter;

namespace brevando::stampa {

class SuperficieStampante : public SuperficieStampa {
public:
    explicit SuperficieStampante(QPrinter& stampante);
    ~SuperficieStampante() override;

    bool Orizzontale() const override;
    QSize Pagina() const override;
    int RisoluzioneX() const override;
    int RisoluzioneY() const override;

    void Titolo(const QString& titolo) override;
    bool Inizia() override;
    void Termina() override;
    void Interrompi() override;

    void Carattere(const QString& nome, bool grassetto, int punti) override;
    int Larghezza(const QString& testo) const override;
    void Testo(QPoint punto, const QString& testo) override;
    void Linea(QPoint da, QPoint a) override;
    void Modulo(const QRect& dove, QWidget& modulo) override;

private:
    QPrinter& stampante_;
    // Active only between a successful Inizia and Termina or Interrompi; the destructor ends it if
    // it is still active.
    QPainter pittore_;
};

}  // namespace brevando::stampa
