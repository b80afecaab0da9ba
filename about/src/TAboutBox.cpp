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
QString Piattaforma() {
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

    timer1_ = new QTimer(this);
    timer1_->setInterval(30);
    connect(timer1_, &QTimer::timeout, this, &TAboutBox::Timer1Timer);
    timer2_ = new QTimer(this);
    timer2_->setInterval(40);
    connect(timer2_, &QTimer::timeout, this, &TAboutBox::Timer2Timer);

    // Hints go to the status strip only, never to tool tips.
    SeguiMouse(this);
    for (QWidget* elemento : findChildren<QWidget*>()) SeguiMouse(elemento);
    RendiAccessibile(*this);
}

TAboutBox::~TAboutBox() = default;

// The red title lies over a white copy one pixel lower, which shows as its shadow.
void TAboutBox::CreaIntestazione() {
    const QFont titolo = CaratterePixel(19, true);
    productName_ =
        CreaTesto(this, QStringLiteral("Brevando"), QRect(26, 5, 185, 47), titolo, kBianco);
    productName_->setObjectName(QStringLiteral("ProductName"));
    productName_->setWordWrap(true);
    label1_ = CreaTesto(this, QStringLiteral("Brevando"), QRect(26, 4, 185, 48), titolo, kRosso);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setWordWrap(true);
    label1_->setStatusTip(QStringLiteral("Versione programma"));
}

void TAboutBox::CreaFinestraTesto() {
    panel1_ = new TPannello(this, kBianco, TPannello::Smusso::Incassato);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setGeometry(28, 61, 180, 66);
    panel3_ = new TPannello(panel1_, kArgento, TPannello::Smusso::Incassato);
    panel3_->setObjectName(QStringLiteral("Panel3"));
    panel3_->setGeometry(1, 1, 178, 64);
    paintBox1_ = new TTestoScorrevole(panel3_);
    paintBox1_->setObjectName(QStringLiteral("PaintBox1"));
    paintBox1_->setGeometry(1, 1, 176, 62);
    paintBox1_->setStatusTip(QStringLiteral("Click per chiudere"));
    connect(paintBox1_, &TPannello::Cliccato, this, &TAboutBox::PaintBox1Click);
}

// The cover and everything on it answer a click in the same way; the texts
// and the picture let the mouse through to the cover.
void TAboutBox::CreaCopertina() {
    // Silver is the classic button face, the ground the emblem is drawn on.
    panel4_ = new TPannello(panel3_, kArgento, TPannello::Smusso::Rialzato);
    panel4_->setObjectName(QStringLiteral("Panel4"));
    panel4_->setGeometry(1, 1, 176, 62);
    panel4_->setStatusTip(kHintCopertina);
    connect(panel4_, &TPannello::Cliccato, this, &TAboutBox::Panel4Click);

    image2_ = new QLabel(panel4_);
    image2_->setObjectName(QStringLiteral("Image2"));
    image2_->setGeometry(9, 2, 54, 58);
    image2_->setScaledContents(true);
    image2_->setPixmap(QPixmap::fromImage(EmblemaVerde()));
    image2_->setStatusTip(kHintCopertina);

    // The version of this build, whole: a longer build number takes a smaller
    // size of the cover's font, a pixel at a time, until it fits its place.
    const QString versione = QStringLiteral("Versione " BREVANDO_VERSIONE);
    const QRect areaVersione(68, 14, 99, 16);
    QFont carattereVersione = CaratterePixel(15, true);
    while (carattereVersione.pixelSize() > 9 &&
           QFontMetrics(carattereVersione).horizontalAdvance(versione) > areaVersione.width()) {
        carattereVersione.setPixelSize(carattereVersione.pixelSize() - 1);
    }
    versio_ = CreaTesto(panel4_, versione, areaVersione, carattereVersione, kBlu);
    versio_->setObjectName(QStringLiteral("Versio"));
    versio_->setStatusTip(kHintCopertina);

    windo_ = CreaTesto(panel4_, Piattaforma(), QRect(68, 33, 99, 13), CaratterePixel(12), kBlu);
    windo_->setObjectName(QStringLiteral("Windo"));
    windo_->setWordWrap(true);
    windo_->setStatusTip(kHintCopertina);
}

void TAboutBox::CreaPulsanteEStriscia() {
    bitBtn1_ = new QPushButton(QStringLiteral("&OK"), this);
    bitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    bitBtn1_->setGeometry(88, 138, 61, 25);
    bitBtn1_->setIcon(GlifoOk());
    bitBtn1_->setIconSize(QSize(16, 16));
    bitBtn1_->setDefault(true);
    bitBtn1_->setStatusTip(QStringLiteral("Torna a Brevando"));
    connect(bitBtn1_, &QPushButton::clicked, this, [this] {
        BitBtn1Click();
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
    if (timer2_->isActive() || panel4_->x() != 1 || panel4_->width() == 0) {
        return;
    }
    larghezzaRiposo_ = panel4_->width();
    sinistraImage2_ = image2_->x();
    sinistraVersio_ = versio_->x();
    sinistraWindo_ = windo_->x();
}

void TAboutBox::Panel4Click() {
    if (movimento_ == kApri)
        return;
    movimento_ = kApri;
    timer2_->start();
}

void TAboutBox::PaintBox1Click() {
    if (movimento_ == kChiudi)
        return;
    movimento_ = kChiudi;
    timer2_->start();
}

void TAboutBox::BitBtn1Click() {
    Riposo();
}

void TAboutBox::Riposo() {
    passo_ = 0;
    pagina_ = 0;
    movimento_.clear();
    panel4_->setGeometry(1, panel4_->y(), larghezzaRiposo_, panel4_->height());
    ImpostaSinistra(image2_, sinistraImage2_);
    ImpostaSinistra(versio_, sinistraVersio_);
    ImpostaSinistra(windo_, sinistraWindo_);
    timer1_->stop();
    timer2_->stop();
    paintBox1_->Pulisci();
}

void TAboutBox::Timer1Timer() {
    ++passo_;
    if (passo_ == kPassiPerPagina) {
        passo_ = 0;
        ++pagina_;
    }
    paintBox1_->Mostra(passo_, pagina_);
}

void TAboutBox::Timer2Timer() {
    if (movimento_ == kApri) {
        if (panel4_->width() == 0) {
            timer2_->stop();
            return;
        }
        if (panel4_->width() <= kMezzaApertura)
            AccendiTimer1();
        if (panel4_->x() < 0) {
            ImpostaLarghezza(panel4_, panel4_->width() - kPasso);
        } else {
            ImpostaSinistra(panel4_, panel4_->x() - kPasso);
        }
        SpostaContenuti(-kPasso);
    } else if (movimento_ == kChiudi) {
        if (panel4_->width() == larghezzaRiposo_) {
            if (panel4_->x() == 1) {
                passo_ = 0;
                pagina_ = 0;
                timer1_->stop();
                timer2_->stop();
                paintBox1_->Pulisci();
                return;
            }
            ImpostaSinistra(panel4_, panel4_->x() + kPasso);
            SpostaContenuti(kPasso);
        }
        if (panel4_->width() < larghezzaRiposo_) {
            ImpostaLarghezza(panel4_, panel4_->width() + kPasso);
            SpostaContenuti(kPasso);
        }
    }
    // The cover moved under a still mouse: the hint there may have changed.
    AggiornaHint();
}

void TAboutBox::SpostaContenuti(int delta) {
    ImpostaSinistra(image2_, image2_->x() + delta);
    ImpostaSinistra(versio_, versio_->x() + delta);
    ImpostaSinistra(windo_, windo_->x() + delta);
}

// Switching on a running timer leaves its rhythm alone.
void TAboutBox::AccendiTimer1() {
    if (!timer1_->isActive())
        timer1_->start();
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
        bitBtn1_->click();
        return;
    }
    QDialog::keyPressEvent(evento);
}
