#pragma once
// The page of a print job as the drawing code sees it: the chosen printer's
// page and the few drawing operations the sheet and the card need.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QFont;
class QWidget;

namespace brevando::stampa {

class SuperficieStampa {
public:
    virtual ~SuperficieStampa() = default;

    // The chosen printer.
    virtual bool Orizzontale() const = 0;  // landscape orientation
    virtual QSize Pagina() const = 0;      // printable area in device pixels
    virtual int RisoluzioneX() const = 0;  // device pixels per inch
    virtual int RisoluzioneY() const = 0;

    // The job: the title applies to the next job; Inizia is false when the
    // platform could not begin it. A begun job ends with Termina, or with
    // Interrompi when drawing failed half-way.
    virtual void Titolo(const QString& titolo) = 0;
    virtual bool Inizia() = 0;
    virtual void Termina() = 0;
    virtual void Interrompi() = 0;

    // Drawing, in device pixels from the top-left corner of the printable area.
    // The font size is in points; Testo puts the top-left corner of the text's
    // cell at the point; Linea draws a solid black rule one device pixel thick. Modulo
    // draws a form's widgets scaled into the rectangle, texts as text and shapes as
    // shapes, so that the printer draws them at its own resolution.
    virtual void Carattere(const QString& nome, bool grassetto, int punti) = 0;
    // How wide the text is in the current font, in device pixels.
    virtual int Larghezza(const QString& testo) const = 0;
    virtual void Testo(QPoint punto, const QString& testo) = 0;
    virtual void Linea(QPoint da, QPoint a) = 0;
    virtual void Modulo(const QRect& dove, QWidget& modulo) = 0;
};

// The font Carattere sets: its em height is the point size at the vertical resolution,
// so that the text is as tall as the layout expects on any printer.
QFont CaratterePagina(const QString& nome, bool grassetto, int punti, int risoluzioneY);

}  // namespace brevando::stampa
