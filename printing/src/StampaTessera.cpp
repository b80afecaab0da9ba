#include "printing/StampaTessera.h"

#include <QCoreApplication>
#include <cmath>
#include <memory>

#include "printing/LavoroStampa.h"
#include "printing/SuperficieStampa.h"
#include "printing/TTessera.h"

namespace {

constexpr double PixelPerPolliceProgetto = 96.0;

int Arrotonda(double v) {
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

double PixelPerPollice(const QImage& immagine) {
    return PixelPerPolliceProgetto * immagine.devicePixelRatio();
}

QSize DimensioneStampata(const QImage& immagine, int risoluzioneX, int risoluzioneY) {
    const double pollice = PixelPerPollice(immagine);
    return {Arrotonda(immagine.width() * risoluzioneX / pollice),
            Arrotonda(immagine.height() * risoluzioneY / pollice)};
}

void DisegnaTesserino(const DatiStampa& dati, SuperficieStampa& superficie, QWidget* genitore) {
    // Declared before the job, so the card is freed after the job has ended,
    // on every path.
    const auto tessera = std::make_unique<TTessera>(genitore);
    tessera->MostraAlCentro();
    tessera->Riempi(dati);
    // Lets the card appear on the screen, filled, while the job is produced;
    // the user's input waits until the handler is over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    LavoroStampa lavoro(superficie, QString::fromLatin1(TitoloTesserino));
    if (!lavoro.Inizia()) {
        return;
    }
    const QImage immagine = tessera->Immagine();
    const QSize dimensione =
        DimensioneStampata(immagine, superficie.RisoluzioneX(), superficie.RisoluzioneY());
    superficie.Immagine(QRect(QPoint(0, 0), dimensione), immagine);
}
