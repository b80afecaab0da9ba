#include "about/TAboutBox.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSysInfo>
#include <QTimer>

#include "about/AccessibilitaInfo.h"
#include "about/Caratteri.h"
#include "about/TPannello.h"
#include "about/TTestoScorrevole.h"
#include "resources/Risorse.h"

namespace brevando::informazioni {

using namespace brevando::risorse;

namespace {

const QColor kArgento(192, 192, 192);
const QColor kBlu(0, 0, 128);
const QColor kRosso(255, 0, 0);
const QColor kBianco(255, 255, 255);

const QString kApri = QStringLiteral("apri");
const QString kChiudi = QStringLiteral("chiudi");
const QString kHintCopertina = QStringLiteral("Click per altre informazioni sul programma");

constexpr int kPasso = 2;           // pixels per step of the cover
constexpr int kMezzaApertura = 90;  // the scroller starts at this cover width
constexpr int kPassiPerPagina = 200;

void ImpostaSinistra(QWidget* elemento, int sinistra) {
    elemento->move(sinistra, elemento->y());
}

void ImpostaLarghezza(QWidget* elemento, int larghezza) {
    elemento->resize(larghezza, elemento->height());
}

void ImpostaColoreTesto(QWidget* elemento, QColor colore) {
    QPalette tavolozza = elemento->palette();
    tavolozza.setColor(QPalette::WindowText, colore);
    elemento->setPalette(tavolozza);
}

// The platform line of the cover names the system the program runs on.
QString NomePiattaforma() {
#if defined(Q_OS_LINUX)
    return QStringLiteral("Linux");
#elif defined(Q_OS_WIN)
    return QStringLiteral("Windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macOS");
#else
    QString nome = QSysInfo::kernelType();
    if (!nome.isEmpty())
        nome[0] = nome[0].toUpper();
    return nome;
#endif
}

QLabel* CreaTesto(QWidget* genitore, const QString& testo, QRect area, const QFont& carattere,
                  QColor colore) {
    auto* etichetta = new QLabel(testo, genitore);
    etichetta->setGeometry(area);
    etichetta->setFont(carattere);
    etichetta->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ImpostaColoreTesto(etichetta, colore);
    return etichetta;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent)
    // A box of fixed size: of the title bar's buttons only close, which does something.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Info"));
    setFixedSize(237, 191);
    setFont(CaratterePixel(11));
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::Window, kArgento);
    tavolozza.setColor(QPalette::WindowText, Qt::black);
    setPalette(tavolozza);
    setAutoFillBackground(true);

    CreaIntestazione();
    CreaFinestraTesto();
    CreaCopertina();
    CreaPulsanteEStriscia();

    timerTesto_ = new QTimer(this);
    timerTesto_->setInterval(30);
    connect(timerTesto_, &QTimer::timeout, this, &TAboutBox::PassoTesto);
    timerCopertina_ = new QTimer(this);
    timerCopertina_->setInterval(40);
    connect(timerCopertina_, &QTimer::timeout, this, &TAboutBox::PassoCopertina);

    // Hints go to the status strip only, never to tool tips.
    SeguiMouse(this);
    for (QWidget* elemento : findChildren<QWidget*>()) SeguiMouse(elemento);
    RendiAccessibile(*this);
}

TAboutBox::~TAboutBox() = default;

// The red title lies over a white copy one pixel lower, which shows as its shadow.
void TAboutBox::CreaIntestazione() {
    const QFont titolo = CaratterePixel(19, true);
    ombraTitolo_ =
        CreaTesto(this, QStringLiteral("Brevando"), QRect(26, 5, 185, 47), titolo, kBianco);
    ombraTitolo_->setObjectName(QStringLiteral("OmbraTitolo"));
    ombraTitolo_->setWordWrap(true);
    titolo_ = CreaTesto(this, QStringLiteral("Brevando"), QRect(26, 4, 185, 48), titolo, kRosso);
    titolo_->setObjectName(QStringLiteral("Titolo"));
    titolo_->setWordWrap(true);
    titolo_->setStatusTip(QStringLiteral("Versione programma"));
}

void TAboutBox::CreaFinestraTesto() {
    corniceTesto_ = new TPannello(this, kBianco, TPannello::Smusso::Incassato);
    corniceTesto_->setObjectName(QStringLiteral("CorniceTesto"));
    corniceTesto_->setGeometry(28, 61, 180, 66);
    fondoTesto_ = new TPannello(corniceTesto_, kArgento, TPannello::Smusso::Incassato);
    fondoTesto_->setObjectName(QStringLiteral("FondoTesto"));
    fondoTesto_->setGeometry(1, 1, 178, 64);
    testoScorrevole_ = new TTestoScorrevole(fondoTesto_);
    testoScorrevole_->setObjectName(QStringLiteral("TestoScorrevole"));
    testoScorrevole_->setGeometry(1, 1, 176, 62);
    testoScorrevole_->setStatusTip(QStringLiteral("Click per chiudere"));
    connect(testoScorrevole_, &TPannello::Cliccato, this, &TAboutBox::TestoClick);
}

// The cover and everything on it answer a click in the same way; the texts
// and the picture let the mouse through to the cover.
void TAboutBox::CreaCopertina() {
    // Silver is the classic button face, the ground the emblem is drawn on.
    copertina_ = new TPannello(fondoTesto_, kArgento, TPannello::Smusso::Rialzato);
    copertina_->setObjectName(QStringLiteral("Copertina"));
    copertina_->setGeometry(1, 1, 176, 62);
    copertina_->setStatusTip(kHintCopertina);
    connect(copertina_, &TPannello::Cliccato, this, &TAboutBox::CopertinaClick);

    emblema_ = new QLabel(copertina_);
    emblema_->setObjectName(QStringLiteral("Emblema"));
    emblema_->setGeometry(9, 2, 54, 58);
    emblema_->setScaledContents(true);
    emblema_->setPixmap(QPixmap::fromImage(EmblemaVerde()));
    emblema_->setStatusTip(kHintCopertina);

    // The version of this build, whole: a longer build number takes a smaller
    // size of the cover's font, a pixel at a time, until it fits its place.
    const QString versione = QStringLiteral("Versione " BREVANDO_VERSIONE);
    const QRect areaVersione(68, 14, 99, 16);
    QFont carattereVersione = CaratterePixel(15, true);
    while (carattereVersione.pixelSize() > 9 &&
           QFontMetrics(carattereVersione).horizontalAdvance(versione) > areaVersione.width()) {
        carattereVersione.setPixelSize(carattereVersione.pixelSize() - 1);
    }
    versione_ = CreaTesto(copertina_, versione, areaVersione, carattereVersione, kBlu);
    versione_->setObjectName(QStringLiteral("Versione"));
    versione_->setStatusTip(kHintCopertina);

    piattaforma_ =
        CreaTesto(copertina_, NomePiattaforma(), QRect(68, 33, 99, 13), CaratterePixel(12), kBlu);
    piattaforma_->setObjectName(QStringLiteral("Piattaforma"));
    piattaforma_->setWordWrap(true);
    piattaforma_->setStatusTip(kHintCopertina);
}

void TAboutBox::CreaPulsanteEStriscia() {
    pulsanteOk_ = new QPushButton(QStringLiteral("&OK"), this);
    pulsanteOk_->setObjectName(QStringLiteral("PulsanteOk"));
    pulsanteOk_->setGeometry(88, 138, 61, 25);
    pulsanteOk_->setIcon(GlifoOk());
    pulsanteOk_->setIconSize(QSize(16, 16));
    pulsanteOk_->setDefault(true);
    pulsanteOk_->setStatusTip(QStringLiteral("Torna a Brevando"));
    connect(pulsanteOk_, &QPushButton::clicked, this, [this] {
        OkClick();
        accept();
    });

    infoHint_ = new TPannello(this, kArgento, TPannello::Smusso::Incassato);
    infoHint_->setObjectName(QStringLiteral("InfoHint"));
    infoHint_->setGeometry(0, height() - 17, width(), 17);
    infoHint_->setFont(CaratterePixel(12));
    infoHint_->ImpostaColoreTesto(kBlu);
}

void TAboutBox::SeguiMouse(QWidget* elemento) {
    elemento->setMouseTracking(true);
    elemento->installEventFilter(this);
}

// An activation records the rest geometry only from a cover at rest: taken while
// the cover moves (the user switched to another program and back), a half-open
// cover would become the rest, and the cover would stop half-way for the rest of
// the session, the version cut to its last characters.
void TAboutBox::FormActivate() {
    if (timerCopertina_->isActive() || copertina_->x() != 1 || copertina_->width() == 0) {
        return;
    }
    larghezzaRiposo_ = copertina_->width();
    sinistraEmblema_ = emblema_->x();
    sinistraVersione_ = versione_->x();
    sinistraPiattaforma_ = piattaforma_->x();
}

void TAboutBox::CopertinaClick() {
    if (movimento_ == kApri)
        return;
    movimento_ = kApri;
    timerCopertina_->start();
}

void TAboutBox::TestoClick() {
    if (movimento_ == kChiudi)
        return;
    movimento_ = kChiudi;
    timerCopertina_->start();
}

void TAboutBox::OkClick() {
    Riposo();
}

void TAboutBox::Riposo() {
    passo_ = 0;
    pagina_ = 0;
    movimento_.clear();
    copertina_->setGeometry(1, copertina_->y(), larghezzaRiposo_, copertina_->height());
    ImpostaSinistra(emblema_, sinistraEmblema_);
    ImpostaSinistra(versione_, sinistraVersione_);
    ImpostaSinistra(piattaforma_, sinistraPiattaforma_);
    timerTesto_->stop();
    timerCopertina_->stop();
    testoScorrevole_->Pulisci();
}

void TAboutBox::PassoTesto() {
    ++passo_;
    if (passo_ == kPassiPerPagina) {
        passo_ = 0;
        ++pagina_;
    }
    testoScorrevole_->Mostra(passo_, pagina_);
}

void TAboutBox::PassoCopertina() {
    if (movimento_ == kApri) {
        if (copertina_->width() == 0) {
            timerCopertina_->stop();
            return;
        }
        if (copertina_->width() <= kMezzaApertura)
            AccendiTesto();
        if (copertina_->x() < 0) {
            ImpostaLarghezza(copertina_, copertina_->width() - kPasso);
        } else {
            ImpostaSinistra(copertina_, copertina_->x() - kPasso);
        }
        SpostaContenuti(-kPasso);
    } else if (movimento_ == kChiudi) {
        if (copertina_->width() == larghezzaRiposo_) {
            if (copertina_->x() == 1) {
                passo_ = 0;
                pagina_ = 0;
                timerTesto_->stop();
                timerCopertina_->stop();
                testoScorrevole_->Pulisci();
                return;
            }
            ImpostaSinistra(copertina_, copertina_->x() + kPasso);
            SpostaContenuti(kPasso);
        }
        if (copertina_->width() < larghezzaRiposo_) {
            ImpostaLarghezza(copertina_, copertina_->width() + kPasso);
            SpostaContenuti(kPasso);
        }
    }
    // The cover moved under a still mouse: the hint there may have changed.
    AggiornaHint();
}

void TAboutBox::SpostaContenuti(int delta) {
    ImpostaSinistra(emblema_, emblema_->x() + delta);
    ImpostaSinistra(versione_, versione_->x() + delta);
    ImpostaSinistra(piattaforma_, piattaforma_->x() + delta);
}

// Switching on a running timer leaves its rhythm alone.
void TAboutBox::AccendiTesto() {
    if (!timerTesto_->isActive())
        timerTesto_->start();
}

void TAboutBox::DisplayHint(const QString& hint) {
    if (mouseDentro_ && isActiveWindow())
        infoHint_->ImpostaTesto(hint);
}

QString TAboutBox::HintAl(QPoint puntoNelBox) const {
    if (!rect().contains(puntoNelBox))
        return {};
    for (QWidget* elemento = childAt(puntoNelBox); elemento != nullptr && elemento != this;
         elemento = elemento->parentWidget()) {
        if (!elemento->statusTip().isEmpty())
            return elemento->statusTip();
    }
    return {};
}

void TAboutBox::AggiornaHint() {
    if (ultimoMouse_.x() < 0)
        return;
    DisplayHint(HintAl(ultimoMouse_));
}

bool TAboutBox::event(QEvent* evento) {
    if (evento->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(evento);
}

// The box follows the mouse over itself and all its elements: entering any of
// them means the mouse is inside; only leaving the box itself means outside.
bool TAboutBox::eventFilter(QObject* oggetto, QEvent* evento) {
    auto* elemento = qobject_cast<QWidget*>(oggetto);
    if (elemento == nullptr)
        return QDialog::eventFilter(oggetto, evento);
    switch (evento->type()) {
        case QEvent::Enter:
            mouseDentro_ = true;
            ultimoMouse_ =
                elemento->mapTo(this, static_cast<QEnterEvent*>(evento)->position().toPoint());
            AggiornaHint();
            break;
        case QEvent::MouseMove:
            mouseDentro_ = true;
            ultimoMouse_ =
                elemento->mapTo(this, static_cast<QMouseEvent*>(evento)->position().toPoint());
            AggiornaHint();
            break;
        case QEvent::Leave:
            if (elemento == this)
                mouseDentro_ = false;
            break;
        case QEvent::ToolTip:
            return true;  // no tool tips anywhere in the box
        default:
            break;
    }
    return QDialog::eventFilter(oggetto, evento);
}

// Every showing starts from the closed cover, whatever the last one left, and with
// an empty strip: the last hint told of a place that the mouse has left long since.
void TAboutBox::showEvent(QShowEvent* evento) {
    if (!evento->spontaneous()) {
        Riposo();
        infoHint_->ImpostaTesto(QString());
        ultimoMouse_ = {-1, -1};
    }
    QDialog::showEvent(evento);
    if (const QScreen* schermo = screen()) {
        QRect area = frameGeometry();
        area.moveCenter(schermo->availableGeometry().center());
        move(area.topLeft());
    }
}

// Escape closes the box as OK does, putting the cover back at rest.
void TAboutBox::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        evento->accept();
        pulsanteOk_->click();
        return;
    }
    QDialog::keyPressEvent(evento);
}

}  // namespace brevando::informazioni
