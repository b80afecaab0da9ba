#pragma once
// A flat panel with an optional one-pixel bevel and an optional centred
// caption, which reports a click (press and release over it, or over a child
// that lets the mouse through).

#include <QColor>
#include <QString>
#include <QWidget>

class QPainter;

namespace brevando::informazioni {

class TPannello : public QWidget {
    Q_OBJECT
public:
    enum class Smusso { Nessuno, Rialzato, Incassato };

    explicit TPannello(QWidget* parent, QColor colore, Smusso smusso);

    QColor Colore() const { return colore_; }
    Smusso Bordo() const { return smusso_; }

    // Caption drawn centred, in the panel's font and text colour.
    void ImpostaTesto(const QString& testo);
    QString Testo() const { return testo_; }
    void ImpostaColoreTesto(QColor colore);

signals:
    void Cliccato();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

    // Draws the ground; the text window draws its own content over it.
    void DisegnaFondo(QPainter& pittore) const;
    void DisegnaSmusso(QPainter& pittore) const;

private:
    QColor colore_;
    Smusso smusso_;
    QString testo_;
    QColor coloreTesto_{Qt::black};
    bool premuto_ = false;
};

}  // namespace brevando::informazioni
