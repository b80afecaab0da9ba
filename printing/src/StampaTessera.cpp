#include "printing/StampaTessera.h"

#include <QCoreApplication>
#include <cmath>
#include <memory>

#include "printing/LavoroStampa.h"
#include "printing/SuperficieStampa.h"
#include "printing/TTessera.h"

namespace brevando::stampa {

namespace {

constexpr double PixelPerPolliceProgetto = 96.0;

int Arrotonda(double v) {
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

QSize DimensioneStampata(QSize modulo, int risoluzioneX, int risoluzioneY) {
    return {Arrotonda(modulo.width() * risoluzioneX / PixelPerPolliceProgetto),
            Arrotonda(modulo.height() * risoluzioneY / PixelPerPolliceProgetto)};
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
    const QSize dimensione =
        DimensioneStampata(tessera->size(), superficie.RisoluzioneX(), superficie.RisoluzioneY());
    superficie.Modulo(QRect(QPoint(0, 0), dimensione), *tessera);
}

}  // namespace brevando::stampa
