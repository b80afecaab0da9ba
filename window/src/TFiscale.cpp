#include "window/TFiscale.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

#include "places/Archivio.h"
#include "resources/Risorse.h"
#include "window/Accessibilita.h"
#include "window/Campi.h"
#include "window/CicloVita.h"
#include "window/DatiControllo.h"
#include "window/FinestraLuoghi.h"
#include "window/GestoreAppunti.h"
#include "window/GestoreCalcolo.h"
#include "window/GestoreControllo.h"
#include "window/GestoreSelettore.h"
#include "window/Messaggi.h"
#include "window/Modi.h"
#include "window/PeriodiRighe.h"
#include "window/RicaricaDati.h"

namespace brevando::finestra {

using namespace brevando::luoghi;
using namespace brevando::risorse;

namespace {

const QColor Verde(0x00, 0x80, 0x00);  // the green of the card and of the emblem
// "MS Sans Serif" is not on Linux: Liberation Sans has the same metrics as Arial.
const QString Carattere = QStringLiteral("Liberation Sans");

QFont Font(int pixel, bool grassetto) {
    QFont font(Carattere);
    font.setPixelSize(pixel);
    font.setBold(grassetto);
    return font;
}

// The face of the card: silver window, rounded card outline, green upper panel with
// the emblem, white lower band.
class FacciaTessera : public QWidget {
public:
    explicit FacciaTessera(QWidget* parent) : QWidget(parent), emblema_(EmblemaBianco()) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Argento);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(4.5, 4.5, 421, 313), 14, 14);
        p.setPen(Qt::NoPen);
        p.setBrush(Verde);
        p.drawRoundedRect(QRectF(9, 9, 412, 110), 10, 10);
        p.drawImage(QRect(24, 25, 74, 81), Emblema());
        p.setPen(Qt::white);
        p.setFont(Font(17, true));
        p.drawText(QRect(112, 30, 300, 24), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("REPUBBLICA ITALIANA"));
        p.setFont(Font(13, true));
        p.drawText(QRect(112, 68, 300, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("MINISTERO DELLE FINANZE"));
    }

private:
    // The 60 x 66 picture stretched to its box; on a denser screen (200 %) the
    // stretched pixels would show as blocks: the drawing is rendered at the screen's
    // own density instead, once for each density.
    const QImage& Emblema() {
        const qreal densita = devicePixelRatioF();
        if (densita <= 1.0)
            return emblema_;
        if (nitido_.isNull() || nitido_.devicePixelRatio() != densita) {
            nitido_ = QImage(QSize(74, 81) * densita, QImage::Format_RGB32);
            nitido_.fill(Verde);
            QPainter p(&nitido_);
            p.scale(74.0 * densita / emblema_.width(), 81.0 * densita / emblema_.height());
            DisegnaEmblemaBianco(p);
            p.end();
            nitido_.setDevicePixelRatio(densita);
        }
        return nitido_;
    }

    QImage emblema_;
    QImage nitido_;
};

// An access key (Alt+C, Alt+A, the About box's Alt+O ...) presses its button at once.
// Qt's own press is drawn for a tenth of a second and runs the action at its end:
// keys typed meanwhile went to the control that had the focus before the action
// moved it, and were lost. An access key that several buttons share still only
// moves the focus among them, as Qt does.
class AccessoImmediato : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() != QEvent::Shortcut)
            return false;
        auto* pulsante = qobject_cast<QAbstractButton*>(oggetto);
        if (!pulsante || static_cast<QShortcutEvent*>(evento)->isAmbiguous())
            return false;
        pulsante->click();
        return true;
    }
};

QLabel* Didascalia(QWidget* parent, const QString& testo, const QRect& dove) {
    auto* l = new QLabel(testo, parent);
    l->setFont(Font(9, true));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Verde);
    l->setPalette(pal);
    l->setWordWrap(true);
    l->setGeometry(dove);
    return l;
}

QLabel* Etichetta(QWidget* parent, const QRect& dove) {
    auto* l = new QLabel(parent);
    l->setFont(Font(12, true));
    l->setGeometry(dove);
    l->hide();
    return l;
}

}  // namespace

TFiscale::TFiscale(const ServiziFinestra& servizi, QWidget* parent)
    // The window keeps its size: no maximize button (the hints count as given only
    // with CustomizeWindowHint).
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      servizi_(servizi),
      luoghi_(std::make_unique<Archivio>(servizi.Cartella.toStdString(),
                                         Archivio::Righe::MessaggioAParte)),
      sorgente_(std::make_unique<SorgenteArchivio>(*luoghi_)),
      finestra_(std::make_unique<FinestraLuoghi>(*sorgente_)) {
    Accessibilita::InstallaFabbrica();
    // The window's dialogs (the About box, the message boxes) are other windows: the
    // access keys are watched where every event passes.
    qApp->installEventFilter(new AccessoImmediato(this));
    setWindowTitle(TitoloCalcolo);
    setWindowIcon(IconaProgramma());
    CreaFaccia();
    CreaCampi();
    CreaSelettore();
    CreaPulsanti();
    CreaMenu();
    CreaGestori();
    Collega();
    new Accessibilita(*this, *this);
    new DatiControllo(*this, *this, *MenuContesto, *servizi_.Avvisi);
    // The window keeps its size: 430 x 322 client pixels under the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    avviato_ = ciclo_->FormCreate();
}

TFiscale::~TFiscale() {
    // The handlers must not run while the controls go away.
    attivo_ = nullptr;
    const auto figli = findChildren<QWidget*>();
    for (QWidget* w : figli) w->removeEventFilter(this);
    qApp->disconnect(this);
}

void TFiscale::CreaFaccia() {
    auto* faccia = new FacciaTessera(this);
    faccia->setFixedSize(430, 322);
    setCentralWidget(faccia);
    Faccia = faccia;
    Didascalia(faccia, QStringLiteral("CODICE FISCALE"), {14, 131, 66, 28});
    Didascalia(faccia, QStringLiteral("COGNOME"), {14, 166, 66, 15});
    Didascalia(faccia, QStringLiteral("NOME"), {14, 188, 66, 15});
    Didascalia(faccia, QStringLiteral("SESSO"), {318, 188, 36, 15});
    Didascalia(faccia, QStringLiteral("LUOGO DI NASCITA"), {14, 205, 66, 24});
    Didascalia(faccia, QStringLiteral("PROVINCIA"), {14, 233, 66, 15});
    Didascalia(faccia, QStringLiteral("DATA DI NASCITA"), {200, 233, 86, 15});
}

void TFiscale::CreaCampi() {
    QWidget* faccia = Faccia;
    auto campo = [&](int massimo, const QRect& dove) {
        auto* c = new CampoMaiuscolo(massimo, faccia);
        c->setGeometry(dove);
        c->setFrame(false);
        c->setFont(Font(12, true));
        c->setContextMenuPolicy(Qt::NoContextMenu);
        c->setTextMargins(0, 0, 0, 0);
        ColoraFuoco(c, false);
        return c;
    };
    CCodice = campo(16, {83, 131, 288, 28});
    // Long names and places show whole, in a smaller size, with their first letters.
    const auto riduci = [](CampoMaiuscolo* c) {
        c->RiduciPerStare(8);
        return c;
    };
    CCodice->setFont(Font(24, true));
    // A code is often written or pasted in groups ("RSS MRA 70A01 H501S").
    CCodice->SenzaBlank();
    CCodice->setReadOnly(true);
    CCodice->setFocusPolicy(Qt::ClickFocus);
    FCOG = riduci(campo(30, {83, 166, 233, 15}));
    FNOM = riduci(campo(30, {83, 188, 211, 15}));
    FSesso = campo(1, {355, 188, 16, 15});
    FLUONAS = riduci(campo(0, {83, 210, 286, 15}));
    FPV = campo(0, {83, 233, 31, 15});
    FPV->setReadOnly(true);
    FPV->setFocusPolicy(Qt::ClickFocus);
    FPV->setCursor(Qt::ArrowCursor);
    FDATNAS = new CampoData(faccia);
    FDATNAS->setGeometry(289, 233, 91, 15);
    FDATNAS->setFrame(false);
    FDATNAS->setFont(Font(12, true));
    FDATNAS->setContextMenuPolicy(Qt::NoContextMenu);
    ColoraFuoco(FDATNAS, false);

    CCOG = Etichetta(faccia, FCOG->geometry());
    CNOM = Etichetta(faccia, FNOM->geometry());
    CLUONAS = Etichetta(faccia, FLUONAS->geometry());
    CSESSO = Etichetta(faccia, FSesso->geometry());
    CPV = Etichetta(faccia, FPV->geometry());
    CDATNAS = Etichetta(faccia, FDATNAS->geometry());
}

void TFiscale::CreaSelettore() {
    QWidget* faccia = Faccia;
    // The headers are hidden before the list has its cells: a shown header measures
    // its sections with the header font, work thrown away at every start.
    ElencoLuoghi = new QTableWidget(faccia);
    ElencoLuoghi->horizontalHeader()->hide();
    ElencoLuoghi->verticalHeader()->hide();
    ElencoLuoghi->setRowCount(1);
    ElencoLuoghi->setColumnCount(2);
    ElencoLuoghi->setGeometry(84, 226, 285, 91);
    ElencoLuoghi->setFont(Font(12, false));
    ElencoLuoghi->horizontalHeader()->setMinimumSectionSize(1);
    ElencoLuoghi->verticalHeader()->setMinimumSectionSize(1);
    ElencoLuoghi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ElencoLuoghi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ElencoLuoghi->setSelectionBehavior(QAbstractItemView::SelectRows);
    ElencoLuoghi->setSelectionMode(QAbstractItemView::SingleSelection);
    ElencoLuoghi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ElencoLuoghi->setTabKeyNavigation(false);
    ElencoLuoghi->setShowGrid(true);
    ElencoLuoghi->setWordWrap(false);
    ElencoLuoghi->setContextMenuPolicy(Qt::NoContextMenu);
    ElencoLuoghi->setItemDelegateForColumn(0, new DelegatoNomePeriodo(ElencoLuoghi));
    ElencoLuoghi->hide();

    BarraLuoghi = new QScrollBar(Qt::Vertical, faccia);
    BarraLuoghi->setGeometry(350, 227, 18, 90);
    BarraLuoghi->setRange(0, 0);
    BarraLuoghi->setSingleStep(1);
    BarraLuoghi->setPageStep(1);
    BarraLuoghi->setFocusPolicy(Qt::ClickFocus);
    BarraLuoghi->setContextMenuPolicy(Qt::NoContextMenu);
    BarraLuoghi->hide();
    BarraLuoghi->raise();
}

void TFiscale::CreaPulsanti() {
    auto* pannello = new QFrame(Faccia);
    pannello->setGeometry(107, 276, 216, 41);
    pannello->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pannello->setAutoFillBackground(true);
    PannelloPulsanti = pannello;
    auto pulsante = [&](const QString& testo, const QIcon& glifo, int sinistra) {
        auto* p = new QPushButton(glifo, testo, pannello);
        p->setGeometry(sinistra, 4, 104, 33);
        p->setFont(Font(11, true));
        return p;
    };
    CalCod = pulsante(QStringLiteral("&Calcola"), GlifoCalcola(), 4);
    AltCod = pulsante(QStringLiteral("&Altro Codice"), GlifoAltroCodice(), 108);
    CCalCod = pulsante(QStringLiteral("&Calcola"), GlifoCalcola(), 4);
    CAltCod = pulsante(QStringLiteral("&Altro Codice"), GlifoAltroCodice(), 108);
    CCalCod->hide();
    CAltCod->hide();
    // The open list lies over the fields and the buttons below it.
    ElencoLuoghi->raise();
    BarraLuoghi->raise();

    // Tab order: the code (a tab stop in check mode only), the inputs, the list, the buttons.
    setTabOrder(CCodice, FCOG);
    setTabOrder(FCOG, FNOM);
    setTabOrder(FNOM, FSesso);
    setTabOrder(FSesso, FLUONAS);
    setTabOrder(FLUONAS, ElencoLuoghi);
    setTabOrder(ElencoLuoghi, FDATNAS);
    setTabOrder(FDATNAS, CalCod);
    setTabOrder(CalCod, AltCod);
    setTabOrder(AltCod, CCalCod);
    setTabOrder(CCalCod, CAltCod);
}

void TFiscale::CreaMenu() {
    MenuFile = menuBar()->addMenu(QStringLiteral("&File"));
    VoceCalcolo = MenuFile->addAction(QStringLiteral("&Calcolo Codice Fiscale"));
    VoceCalcolo->setVisible(false);
    VoceControllo = MenuFile->addAction(QStringLiteral("Co&ntrollo Codice Fiscale"));
    MenuFile->addSeparator();
    VoceStampaDati = MenuFile->addAction(QStringLiteral("Sta&mpa dati anagrafici"));
    VoceStampaDati->setEnabled(false);
    VoceStampaTesserino = MenuFile->addAction(QStringLiteral("Stampa &tesserino"));
    VoceStampaTesserino->setEnabled(false);
    MenuFile->addSeparator();
    VoceEsci = MenuFile->addAction(QStringLiteral("&Esci"));

    MenuGuida = menuBar()->addMenu(QStringLiteral("&Guida"));
    VoceInfo = MenuGuida->addAction(QStringLiteral("&Info"));
    MenuGuida->addSeparator();
    VoceAiuto = MenuGuida->addAction(QStringLiteral("&Aiuto"));
    VoceAiuto->setShortcut(QKeySequence(Qt::Key_F1));
    VoceAiuto->setShortcutContext(Qt::ApplicationShortcut);

    MenuContesto = new QMenu(this);
    CopiaCodice = MenuContesto->addAction(QStringLiteral("Copia il Codice Fiscale negli appunti"));
    IncollaCodice =
        MenuContesto->addAction(QStringLiteral("Incolla il Codice Fiscale dagli appunti"));
    Incolla = MenuContesto->addAction(QStringLiteral("Incolla"));
    for (QAction* voce : MenuContesto->actions()) voce->setVisible(false);
    // Shift+F10 opens the menu as the Menu key does, by the control that has the focus.
    auto* daTastiera = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    connect(daTastiera, &QShortcut::activated, this, [this] {
        const QWidget* fuoco = focusWidget() ? focusWidget() : centralWidget();
        Protetto([&] { appunti_->ApriMenu(fuoco->mapToGlobal(fuoco->rect().center())); });
    });
}

// Each handler gets the controls it works on; the picker's choice reaches the
// calculation as the place kept, and the picker withdraws the code through the
// calculation's own rule.
void TFiscale::CreaGestori() {
    const GestoreSelettore::Controlli selettore{.FLUONAS = FLUONAS,
                                                .FPV = FPV,
                                                .FDATNAS = FDATNAS,
                                                .ElencoLuoghi = ElencoLuoghi,
                                                .BarraLuoghi = BarraLuoghi};
    selettore_ = std::make_unique<GestoreSelettore>(
        selettore, *finestra_, *luoghi_, [this] { calcolo_->TogliCodice(); },
        [this] {
            const StatoDati stato = ricarica_->Verifica();
            return stato == StatoDati::Ricaricati || stato == StatoDati::SceltaPersa;
        });
    ricarica_ = std::make_unique<RicaricaDati>(*luoghi_, *selettore_, *BarraLuoghi, servizi_);

    const GestoreCalcolo::Controlli calcolo{.CCodice = CCodice,
                                            .FCOG = FCOG,
                                            .FNOM = FNOM,
                                            .FSesso = FSesso,
                                            .FLUONAS = FLUONAS,
                                            .FPV = FPV,
                                            .FDATNAS = FDATNAS,
                                            .AltCod = AltCod,
                                            .VoceStampaDati = VoceStampaDati,
                                            .VoceStampaTesserino = VoceStampaTesserino};
    calcolo_ = std::make_unique<GestoreCalcolo>(calcolo, selettore_->Scelto(), *luoghi_, servizi_);

    const GestoreControllo::Controlli controllo{.CCodice = CCodice,
                                                .CCOG = CCOG,
                                                .CNOM = CNOM,
                                                .CSESSO = CSESSO,
                                                .CLUONAS = CLUONAS,
                                                .CPV = CPV,
                                                .CDATNAS = CDATNAS,
                                                .CAltCod = CAltCod,
                                                .CopiaCodice = CopiaCodice};
    controllo_ = std::make_unique<GestoreControllo>(controllo, *luoghi_, servizi_);

    // The two modes lay out the whole card and both menus.
    modi_ = std::make_unique<Modi>(*this, *this, *this);

    const GestoreAppunti::Controlli appunti{.CCodice = CCodice,
                                            .FCOG = FCOG,
                                            .FNOM = FNOM,
                                            .FLUONAS = FLUONAS,
                                            .MenuContesto = MenuContesto,
                                            .Incolla = Incolla};
    appunti_ = std::make_unique<GestoreAppunti>(appunti);

    const CicloVita::Controlli ciclo{.FCOG = FCOG,
                                     .FLUONAS = FLUONAS,
                                     .ElencoLuoghi = ElencoLuoghi,
                                     .BarraLuoghi = BarraLuoghi,
                                     .CopiaCodice = CopiaCodice,
                                     .IncollaCodice = IncollaCodice};
    ciclo_ = std::make_unique<CicloVita>(*this, ciclo, *luoghi_, *selettore_, servizi_);
}

void TFiscale::Osserva(QWidget* controllo) {
    controllo->installEventFilter(this);
}

void TFiscale::Collega() {
    for (QWidget* w : std::initializer_list<QWidget*>{CCodice, FCOG, FNOM, FSesso, FLUONAS, FPV,
                                                      FDATNAS, ElencoLuoghi, BarraLuoghi, CalCod,
                                                      AltCod, CCalCod, CAltCod}) {
        Osserva(w);
    }
    // A double click anywhere in the list, below its last row too, chooses the cursor row.
    Osserva(ElencoLuoghi->viewport());
    auto protetto = [this](auto gestore) { return [this, gestore] { Protetto(gestore); }; };

    connect(FCOG, &QLineEdit::textChanged, this, protetto([this] { calcolo_->CampoCambiato(); }));
    connect(FNOM, &QLineEdit::textChanged, this, protetto([this] { calcolo_->CampoCambiato(); }));
    connect(FDATNAS, &CampoData::Cambiato, this, protetto([this] { calcolo_->CampoCambiato(); }));
    connect(FSesso, &QLineEdit::textChanged, this, protetto([this] { calcolo_->FSessoChange(); }));
    connect(FLUONAS, &QLineEdit::textChanged, this,
            protetto([this] { selettore_->FLUONASChange(); }));
    connect(CCodice, &QLineEdit::textChanged, this,
            protetto([this] { controllo_->CCodiceChange(); }));

    connect(ElencoLuoghi, &QTableWidget::currentCellChanged, this, [this](int riga) {
        if (riga >= 0)
            Protetto([&] { selettore_->ElencoCursore(riga); });
    });
    connect(BarraLuoghi, &QScrollBar::actionTriggered, this, [this](int azione) {
        Protetto([&] {
            selettore_->BarraScorri(azione, BarraLuoghi->value(), BarraLuoghi->sliderPosition());
        });
    });
    connect(BarraLuoghi, &QScrollBar::sliderReleased, this, [this] {
        Protetto([&] { selettore_->BarraRilascio(BarraLuoghi->sliderPosition()); });
    });

    // The data are used as the set in use holds them: replaced since they were opened,
    // they are opened again before a calculation or a check (see RicaricaDati).
    connect(CalCod, &QPushButton::clicked, this, protetto([this] {
                switch (ricarica_->Verifica()) {
                    case StatoDati::Invariati:
                    case StatoDati::Ricaricati:
                        calcolo_->CalCodClick();
                        break;
                    case StatoDati::SceltaPersa:
                        FLUONAS->setFocus(Qt::OtherFocusReason);
                        break;
                    case StatoDati::Errore:
                        break;
                }
            }));
    connect(AltCod, &QPushButton::clicked, this, protetto([this] { calcolo_->AltCodClick(); }));
    connect(CCalCod, &QPushButton::clicked, this, protetto([this] {
                if (ricarica_->Verifica() != StatoDati::Errore)
                    controllo_->CCalCodClick();
            }));
    connect(CAltCod, &QPushButton::clicked, this, protetto([this] { controllo_->CAltCodClick(); }));

    connect(VoceControllo, &QAction::triggered, this, protetto([this] { modi_->Controllo(); }));
    connect(VoceCalcolo, &QAction::triggered, this, protetto([this] { modi_->Calcolo(); }));
    connect(VoceStampaDati, &QAction::triggered, this,
            protetto([this] { calcolo_->StampaDatiAnagraficiClick(); }));
    connect(VoceStampaTesserino, &QAction::triggered, this,
            protetto([this] { calcolo_->StampaTesserinoClick(); }));
    connect(VoceEsci, &QAction::triggered, this, protetto([this] { ciclo_->EsciClick(); }));
    connect(VoceInfo, &QAction::triggered, this, protetto([this] { ciclo_->InfoClick(); }));
    connect(VoceAiuto, &QAction::triggered, this, protetto([this] { ciclo_->AiutoClick(); }));
    connect(CopiaCodice, &QAction::triggered, this,
            protetto([this] { appunti_->CopiaCodiceClick(); }));
    connect(IncollaCodice, &QAction::triggered, this,
            protetto([this] { appunti_->IncollaCodiceClick(); }));
    connect(Incolla, &QAction::triggered, this, protetto([this] { appunti_->IncollaClick(); }));

    // The application active again: the list's highlight rule, as after a move of the focus.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive)
            Protetto([&] { selettore_->RegolaEvidenziazione(); });
    });
}

void TFiscale::showEvent(QShowEvent* evento) {
    QMainWindow::showEvent(evento);
    if (mostrata_)
        return;
    mostrata_ = true;
    if (QWindow* finestra = windowHandle())
        finestra->installEventFilter(this);
    if (const QScreen* schermo = screen()) {
        QRect cornice = frameGeometry();
        cornice.moveCenter(schermo->availableGeometry().center());
        move(cornice.topLeft());
    }
    Protetto([&] { ciclo_->FormShow(); });
}

void TFiscale::contextMenuEvent(QContextMenuEvent* evento) {
    appunti_->ApriMenu(evento->globalPos());
    evento->accept();
}

// The fields that show the focus in their colour: the code and every input the user
// types into (the province is only written by the program).
bool TFiscale::ColoraConFuoco(const QWidget* c) const {
    return c == CCodice || c == FCOG || c == FNOM || c == FSesso || c == FLUONAS || c == FDATNAS;
}

void TFiscale::Entra(QWidget* c) {
    if (ColoraConFuoco(c))
        ColoraFuoco(c, true);
    Protetto([&] {
        if (c == FCOG || c == FNOM || c == FLUONAS) {
            appunti_->CampoEnter(c);
        } else if (c == FDATNAS) {
            calcolo_->FDATNASEnter();
        } else if (c == ElencoLuoghi) {
            selettore_->ElencoEnter();
        }
    });
}

void TFiscale::Esci(QWidget* c) {
    if (ColoraConFuoco(c))
        ColoraFuoco(c, false);
    Protetto([&] {
        if (c == FCOG || c == FNOM) {
            appunti_->CampoExit();
        } else if (c == FLUONAS) {
            appunti_->CampoExit();
            selettore_->FLUONASExit();
        } else if (c == FDATNAS) {
            calcolo_->FDATNASExit();
        } else if (c == ElencoLuoghi) {
            selettore_->ElencoExit();
        } else if (c == BarraLuoghi) {
            selettore_->BarraExit();
        }
    });
}

bool TFiscale::TastoPremuto(QWidget* c, int tasto) {
    const bool invio = tasto == Qt::Key_Return || tasto == Qt::Key_Enter;
    bool gestito = false;
    Protetto([&] {
        if (c == ElencoLuoghi) {
            gestito = selettore_->ElencoTasto(tasto);
        } else if (c == FLUONAS && !invio) {
            gestito = selettore_->FLUONASTasto(tasto);
        } else if (!invio) {
            return;
        } else if (c == FLUONAS) {
            selettore_->FLUONASKeyDown();
            gestito = true;
        } else if (c == FCOG || c == FNOM || c == FSesso || c == FDATNAS) {
            calcolo_->InvioDa(c);
            gestito = true;
        } else if (auto* p = qobject_cast<QPushButton*>(c)) {
            // Enter presses the focused button, as Space does.
            p->click();
            gestito = true;
        }
    });
    return gestito;
}

void TFiscale::EvidenziaSeGriglia(QWidget* w) {
    // The list shows its row highlighted exactly while it has the focus; the return
    // of the application's activation applies the same rule.
    if (w == ElencoLuoghi) {
        Protetto([&] { selettore_->RegolaEvidenziazione(); });
    }
}

// A right click opens the window's menu and moves no focus: the menu's paste command
// names the field that has the focus, and leaving the place list would choose a row.
// Qt gives the focus to the clicked control before any widget sees the press, so the
// press is taken where it reaches the window.
bool TFiscale::ClicDestro(QEvent* evento) {
    const auto tipo = evento->type();
    if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonRelease &&
        tipo != QEvent::MouseButtonDblClick) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(evento);
    if (mouse->button() != Qt::RightButton)
        return false;
    const QPoint dove = mouse->globalPosition().toPoint();
    const QWidget* sotto = QApplication::widgetAt(dove);
    if (sotto && (sotto == menuBar() || menuBar()->isAncestorOf(sotto)))
        return false;
    if (tipo == QEvent::MouseButtonPress)
        Protetto([&] { appunti_->ApriMenu(dove); });
    return true;
}

// The wheel over the list moves it as the arrow keys do, one row a notch; the list
// takes the focus first, as with a click on its scroll bar.
bool TFiscale::Rotella(QWheelEvent* evento) {
    rotella_ += evento->angleDelta().y();
    const int scatti = rotella_ / QWheelEvent::DefaultDeltasPerStep;
    rotella_ %= QWheelEvent::DefaultDeltasPerStep;
    Protetto([&] {
        if (scatti != 0 && !ElencoLuoghi->hasFocus())
            ElencoLuoghi->setFocus(Qt::OtherFocusReason);
        for (int i = 0; i < std::abs(scatti) && ElencoLuoghi->hasFocus(); ++i)
            selettore_->ElencoTasto(scatti > 0 ? Qt::Key_Up : Qt::Key_Down);
    });
    return true;
}

bool TFiscale::eventFilter(QObject* oggetto, QEvent* evento) {
    if (windowHandle() && oggetto == windowHandle())
        return ClicDestro(evento);
    auto* w = qobject_cast<QWidget*>(oggetto);
    if (!w)
        return false;
    if (w == ElencoLuoghi->viewport()) {
        if (evento->type() == QEvent::Wheel)
            return Rotella(static_cast<QWheelEvent*>(evento));
        // A Ctrl+click would take the highlight off the row, as Ctrl+Space would: it
        // counts as a plain click.
        if (evento->type() == QEvent::MouseButtonPress ||
            evento->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(evento);
            mouse->setModifiers(mouse->modifiers() & ~Qt::ControlModifier);
            return false;
        }
        if (evento->type() != QEvent::MouseButtonDblClick)
            return false;
        Protetto([&] { selettore_->ElencoDoppioClic(); });
        return true;
    }
    switch (evento->type()) {
        case QEvent::FocusOut: {
            const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
            // The window losing activation (a message box, another program), a popup
            // menu or the menu bar taking the keyboard is no move of the focus between
            // the window's controls.
            if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason ||
                motivo == Qt::MenuBarFocusReason) {
                break;
            }
            if (w == attivo_) {
                attivo_ = nullptr;
                Esci(w);
            }
            EvidenziaSeGriglia(w);
            break;
        }
        case QEvent::FocusIn: {
            if (w == attivo_) {
                EvidenziaSeGriglia(w);
                break;
            }
            if (attivo_) {
                // The focus moved while the window was not active: the exit comes now.
                QWidget* vecchio = attivo_;
                attivo_ = nullptr;
                Esci(vecchio);
                if (QApplication::focusWidget() != w)
                    break;
            }
            attivo_ = w;
            Entra(w);
            EvidenziaSeGriglia(w);
            break;
        }
        case QEvent::KeyPress: {
            auto* tasto = static_cast<QKeyEvent*>(evento);
            if (w == CCodice && tasto->matches(QKeySequence::Paste)) {
                Protetto([&] { appunti_->IncollaNelCodice(); });
                return true;
            }
            // Ctrl+Space would take the highlight off the row while the list keeps the focus.
            if (w == ElencoLuoghi && tasto->key() == Qt::Key_Space)
                return true;
            if (tasto->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
                break;
            if (TastoPremuto(w, tasto->key()))
                return true;
            // The list has no search by typing: a letter moves no row.
            return w == ElencoLuoghi && !tasto->text().isEmpty() && tasto->text().at(0).isPrint();
        }
        case QEvent::MouseButtonDblClick:
            if (w == FLUONAS)
                Protetto([&] { selettore_->FLUONASChange(); });
            break;
        case QEvent::Wheel:
            // The wheel would move the thumb as a drag does, with no release to bring
            // the window there: over the scroll bar it moves the list as over the list.
            return w == BarraLuoghi && Rotella(static_cast<QWheelEvent*>(evento));
        default:
            break;
    }
    return false;
}

}  // namespace brevando::finestra
