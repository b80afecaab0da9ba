#pragma once
// The main window as a screen reader sees it. The fields are borderless edits whose
// captions are separate pictures of text ("COGNOME"): each field gets the name of its
// caption, a short description of what it takes and the caption as its buddy. The
// labels of check mode read as "Data di nascita: 01/01/70"; the place list reads its
// rows as "ROMA, RM" ("SOVIZZO, VI, dal 2024" for a row that shows its period) and
// tells the row under the cursor also when the window slides under a cursor that
// stays on its row; a change of the code is announced, and the
// "Altro Codice" button that takes the focus after a calculation or a check describes
// its result. When a handler moves the focus on from the control that is just taking
// it (Enter in the place field with the list open), Qt tells the control that was
// passed through last: the control that has the focus is told again.

#include <QObject>
#include <QString>
#include <QStringList>

#include "window/Scheda.h"

namespace brevando::finestra {

class Accessibilita : public QObject {
    Q_OBJECT
public:
    // The interfaces of the window's own kinds of control. Run before the controls
    // exist: an interface, once asked for, is kept for the control's life.
    static void InstallaFabbrica();

    // Lives as a child of the window finestra, whose card is scheda.
    Accessibilita(QWidget& finestra, const Scheda& scheda);

    // What a check-mode label means ("Data di nascita"); the label then reads
    // "Data di nascita: 01/01/70".
    static void ImpostaSignificato(QLabel* etichetta, const QString& significato);
    static QString Significato(const QWidget* controllo);

    // The result as the "Altro Codice" buttons describe it: the code, then the
    // decoded values that the window shows, each with its meaning.
    QString Risultato() const;
    // The same values, one text each ("Cognome: RSS"); conNomeProvincia adds the
    // province's full name to its abbreviation ("Provincia: RM - ROMA").
    static QStringList VociRisultato(const Scheda& scheda, bool conNomeProvincia);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void NominaCampi();
    void NominaSelettore();
    void CodiceCambiato();
    void RigheCambiate(int prima, int ultima);
    void AnnunciaRiga();
    void DescriviProvincia(QWidget* campo);
    void FuocoCambiato();
    void RiannunciaFuoco();

    QWidget& finestra_;
    const Scheda s_;
    bool annuncioInAttesa_ = false;
    // Moves of the focus since the event loop last ran.
    int mosseFuoco_ = 0;
    // The cursor row and its text that a screen reader was last told of.
    int rigaAnnunciata_ = -1;
    QString testoAnnunciato_;
};

}  // namespace brevando::finestra
