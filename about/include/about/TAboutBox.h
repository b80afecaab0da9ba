#pragma once
// The "Info" box, created once at start and shown modally from "&Info".
//
// A cover panel with the emblem and the version hides a small text window.
// A click on the cover slides it away to the left (TimerCopertina, 40 ms a step) and,
// once it is half open, starts the scroller (TimerTesto, 30 ms a step) that moves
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

namespace brevando::informazioni {

class TPannello;
class TTestoScorrevole;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

    // Handlers, as the box's events run them.
    void FormActivate();
    void CopertinaClick();
    void TestoClick();
    void OkClick();
    void PassoTesto();
    void PassoCopertina();
    // Shows the application's current hint in the status strip, when the
    // mouse is over the box and the box is the active window.
    void DisplayHint(const QString& hint);

    // State of the movement.
    int Passo() const { return passo_; }
    int Pagina() const { return pagina_; }
    const QString& Movimento() const { return movimento_; }
    bool MouseDentro() const { return mouseDentro_; }
    int LarghezzaRiposo() const { return larghezzaRiposo_; }
    int SinistraRiposoEmblema() const { return sinistraEmblema_; }
    int SinistraRiposoVersione() const { return sinistraVersione_; }
    int SinistraRiposoPiattaforma() const { return sinistraPiattaforma_; }

    // The box's elements.
    QLabel* OmbraTitolo() const { return ombraTitolo_; }
    QLabel* Titolo() const { return titolo_; }
    TPannello* CorniceTesto() const { return corniceTesto_; }
    TPannello* FondoTesto() const { return fondoTesto_; }
    TTestoScorrevole* TestoScorrevole() const { return testoScorrevole_; }
    TPannello* Copertina() const { return copertina_; }
    QLabel* Emblema() const { return emblema_; }
    QLabel* Versione() const { return versione_; }
    QLabel* Piattaforma() const { return piattaforma_; }
    QPushButton* PulsanteOk() const { return pulsanteOk_; }
    TPannello* InfoHint() const { return infoHint_; }
    QTimer* TimerTesto() const { return timerTesto_; }
    QTimer* TimerCopertina() const { return timerCopertina_; }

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
    void AccendiTesto();
    void AggiornaHint();

    QLabel* ombraTitolo_ = nullptr;
    QLabel* titolo_ = nullptr;
    TPannello* corniceTesto_ = nullptr;
    TPannello* fondoTesto_ = nullptr;
    TTestoScorrevole* testoScorrevole_ = nullptr;
    TPannello* copertina_ = nullptr;
    QLabel* emblema_ = nullptr;
    QLabel* versione_ = nullptr;
    QLabel* piattaforma_ = nullptr;
    QPushButton* pulsanteOk_ = nullptr;
    TPannello* infoHint_ = nullptr;
    QTimer* timerTesto_ = nullptr;
    QTimer* timerCopertina_ = nullptr;

    int passo_ = 0;
    int pagina_ = 0;
    QString movimento_;
    bool mouseDentro_ = false;
    // The rest geometry: the cover's width and its contents' left edges, as
    // laid out until the first activation records them.
    int larghezzaRiposo_ = 176;
    int sinistraEmblema_ = 9;
    int sinistraVersione_ = 68;
    int sinistraPiattaforma_ = 68;
    // Where the mouse was last seen, in the box's coordinates.
    QPoint ultimoMouse_{-1, -1};
};

}  // namespace brevando::informazioni
