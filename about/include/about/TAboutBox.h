#pragma once
// The "Info" box, created once at start and shown modally from "&Info".
//
// A cover panel with the emblem and the version hides a small text window.
// A click on the cover slides it away to the left (Timer2, 40 ms a step) and,
// once it is half open, starts the scroller (Timer1, 30 ms a step) that moves
// two pages of text up the window without end. A click on the uncovered text
// slides the cover back; OK puts everything back at rest. The state lives as
// long as the box, so a box closed by other means keeps it.
//
// The timer handlers are public so that the movement can be stepped without
// waiting for the clock.

#include <QDialog>
#include <QPoint>
#include <QString>

class QLabel;
class QPushButton;
class QTimer;
class TPannello;
class TTestoScorrevole;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

    // Handlers, as the box's events run them.
    void FormActivate();
    void Panel4Click();
    void PaintBox1Click();
    void BitBtn1Click();
    void Timer1Timer();
    void Timer2Timer();
    // Shows the application's current hint in the status strip, when the
    // mouse is over the box and the box is the active window.
    void DisplayHint(const QString& hint);

    // State of the movement.
    int Passo() const { return passo_; }
    int Pagina() const { return pagina_; }
    const QString& Movimento() const { return movimento_; }
    bool MouseDentro() const { return mouseDentro_; }
    int LarghezzaRiposo() const { return larghezzaRiposo_; }
    int SinistraRiposoImage2() const { return sinistraImage2_; }
    int SinistraRiposoVersio() const { return sinistraVersio_; }
    int SinistraRiposoWindo() const { return sinistraWindo_; }

    // The box's elements.
    QLabel* ProductName() const { return productName_; }
    QLabel* Label1() const { return label1_; }
    TPannello* Panel1() const { return panel1_; }
    TPannello* Panel3() const { return panel3_; }
    TTestoScorrevole* PaintBox1() const { return paintBox1_; }
    TPannello* Panel4() const { return panel4_; }
    QLabel* Image2() const { return image2_; }
    QLabel* Versio() const { return versio_; }
    QLabel* Windo() const { return windo_; }
    QPushButton* BitBtn1() const { return bitBtn1_; }
    TPannello* InfoHint() const { return infoHint_; }
    QTimer* Timer1() const { return timer1_; }
    QTimer* Timer2() const { return timer2_; }

    // The hint of the element at a point of the box: the long hint of the
    // element there or of the nearest element around it that has one.
    QString HintAl(QPoint puntoNelBox) const;

protected:
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void CreaIntestazione();
    void CreaFinestraTesto();
    void CreaCopertina();
    void CreaPulsanteEStriscia();
    void SeguiMouse(QWidget* elemento);
    void SpostaContenuti(int delta);
    // Cover closed, contents back, text at its start, both timers off.
    void Riposo();
    void AccendiTimer1();
    void AggiornaHint();

    QLabel* productName_ = nullptr;
    QLabel* label1_ = nullptr;
    TPannello* panel1_ = nullptr;
    TPannello* panel3_ = nullptr;
    TTestoScorrevole* paintBox1_ = nullptr;
    TPannello* panel4_ = nullptr;
    QLabel* image2_ = nullptr;
    QLabel* versio_ = nullptr;
    QLabel* windo_ = nullptr;
    QPushButton* bitBtn1_ = nullptr;
    TPannello* infoHint_ = nullptr;
    QTimer* timer1_ = nullptr;
    QTimer* timer2_ = nullptr;

    int passo_ = 0;
    int pagina_ = 0;
    QString movimento_;
    bool mouseDentro_ = false;
    // The rest geometry: the cover's width and its contents' left edges, as
    // laid out until the first activation records them.
    int larghezzaRiposo_ = 176;
    int sinistraImage2_ = 9;
    int sinistraVersio_ = 68;
    int sinistraWindo_ = 68;
    // Where the mouse was last seen, in the box's coordinates.
    QPoint ultimoMouse_{-1, -1};
};
