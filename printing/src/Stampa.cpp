#include "printing/Stampa.h"

#include <QDate>
#include <QPrinter>
#include <QRegularExpression>

#include "engine/ControlliCalcolo.h"

#include "printing/FoglioDati.h"
#include "printing/StampaTessera.h"
#include "printing/SuperficieStampante.h"

namespace brevando::stampa {

using namespace brevando::motore;

namespace {

// The job's title is known before the dialog, which proposes it as the name of
// a PDF file.
void Titola(QPrinter& stampante, const char* titolo) {
    stampante.setDocName(QString::fromLatin1(titolo));
}

}  // namespace

QString DataStampata(const DatiStampa& dati) {
    static const QRegularExpression dueCifre(QStringLiteral("^(\\d\\d[/.-]\\d\\d[/.-])(\\d\\d)$"));
    const QRegularExpressionMatch data = dueCifre.match(dati.Data);
    if (!data.hasMatch())
        return dati.Data;
    DataOggi oggi;
    oggi.anno = dati.AnnoCorrente != 0 ? dati.AnnoCorrente : QDate::currentDate().year();
    return data.captured(1) + QString::number(AnnoNelSecolo(data.captured(2).toInt(), oggi));
}

// The printer works at its own resolution; cancelling the dialog prints nothing.
void StampaDatiAnagrafici(const DatiStampa& dati, DialogoStampa& dialogo, QWidget* genitore) {
    QPrinter stampante(QPrinter::HighResolution);
    Titola(stampante, TitoloFoglio);
    if (!dialogo.Esegui(stampante, genitore)) {
        return;
    }
    SuperficieStampante superficie(stampante);
    DisegnaDatiAnagrafici(dati, superficie);
}

void StampaTesserino(const DatiStampa& dati, DialogoStampa& dialogo, QWidget* genitore) {
    QPrinter stampante(QPrinter::HighResolution);
    Titola(stampante, TitoloTesserino);
    if (!dialogo.Esegui(stampante, genitore)) {
        return;
    }
    SuperficieStampante superficie(stampante);
    DisegnaTesserino(dati, superficie, genitore);
}

}  // namespace brevando::stampa
