#include "window/Accessibilita.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QTableWidget>
#include <QTimer>

#include "window/Campi.h"
#include "window/PeriodiRighe.h"

namespace brevando::finestra {

namespace {

// The dynamic property that holds what a check-mode label means.
const char* const ProprietaSignificato = "brevandoSignificato";

const QString NomeCodice = QStringLiteral("Codice fiscale");
const QString NomeCognome = QStringLiteral("Cognome");
const QString NomeNome = QStringLiteral("Nome");
const QString NomeSesso = QStringLiteral("Sesso");
const QString NomeLuogo = QStringLiteral("Luogo di nascita");
const QString NomeProvincia = QStringLiteral("Provincia");
const QString NomeData = QStringLiteral("Data di nascita");

const QString DescrizioneProvincia = QStringLiteral("sigla della provincia del luogo scelto");
const QString DescrizioneAltroCodice = QStringLiteral("svuota la finestra per un altro codice");

// A check-mode label reads as its meaning and its value: "Data di nascita: 01/01/70".
class EtichettaConSignificato : public QAccessibleWidget {
public:
    explicit EtichettaConSignificato(QLabel* etichetta)
        : QAccessibleWidget(etichetta, QAccessible::StaticText) {}

    QString text(QAccessible::Text tipo) const override {
        const auto* etichetta = static_cast<const QLabel*>(widget());
        switch (tipo) {
            case QAccessible::Name: {
                const QString significato = Accessibilita::Significato(etichetta);
                return etichetta->text().isEmpty()
                           ? significato
                           : significato + QStringLiteral(": ") + etichetta->text();
            }
            case QAccessible::Value:
                return etichetta->text();
            default:
                return QAccessibleWidget::text(tipo);
        }
    }
};

QAccessibleInterface* Fabbrica(const QString& classe, QObject* oggetto) {
    if (classe != QLatin1String("QLabel"))
        return nullptr;
    auto* etichetta = qobject_cast<QLabel*>(oggetto);
    if (!etichetta || !etichetta->property(ProprietaSignificato).isValid())
        return nullptr;
    return new EtichettaConSignificato(etichetta);
}

// The caption printed beside a field on the card ("COGNOME"), found by its text.
QLabel* Didascalia(QWidget* faccia, const QString& testo) {
    const auto etichette = faccia->findChildren<QLabel*>();
    for (QLabel* etichetta : etichette) {
        if (etichetta->text() == testo)
            return etichetta;
    }
    return nullptr;
}

}  // namespace

void Accessibilita::InstallaFabbrica() {
    QAccessible::installFactory(Fabbrica);
}

void Accessibilita::ImpostaSignificato(QLabel* etichetta, const QString& significato) {
    etichetta->setProperty(ProprietaSignificato, significato);
}

QString Accessibilita::Significato(const QWidget* controllo) {
    return controllo->property(ProprietaSignificato).toString();
}

Accessibilita::Accessibilita(QWidget& finestra, const Scheda& scheda)
    : QObject(&finestra), finestra_(finestra), s_(scheda) {
    NominaCampi();
    NominaSelettore();
    connect(s_.CCodice, &QLineEdit::textChanged, this, &Accessibilita::CodiceCambiato);
    for (QWidget* w : {static_cast<QWidget*>(s_.AltCod), static_cast<QWidget*>(s_.CAltCod),
                       static_cast<QWidget*>(s_.FPV)}) {
        w->installEventFilter(this);
    }
    connect(qApp, &QApplication::focusChanged, this, &Accessibilita::FuocoCambiato);
    s_.AltCod->setAccessibleDescription(DescrizioneAltroCodice);
    s_.CAltCod->setAccessibleDescription(DescrizioneAltroCodice);
}

void Accessibilita::NominaCampi() {
    struct Campo {
        QWidget* campo;
        QLabel* etichetta;  // the check-mode label in the field's place, if any
        QString didascalia;
        QString nome;
        QString descrizione;
    };
    const Campo campi[] = {
        {s_.CCodice, nullptr, QStringLiteral("CODICE FISCALE"), NomeCodice,
         QStringLiteral("16 lettere e cifre")},
        {s_.FCOG, s_.CCOG, QStringLiteral("COGNOME"), NomeCognome,
         QStringLiteral("lettere, spazi e apostrofi, al massimo 30")},
        {s_.FNOM, s_.CNOM, QStringLiteral("NOME"), NomeNome,
         QStringLiteral("lettere, spazi e apostrofi, al massimo 30")},
        {s_.FSesso, s_.CSESSO, QStringLiteral("SESSO"), NomeSesso, QStringLiteral("M o F")},
        {s_.FLUONAS, s_.CLUONAS, QStringLiteral("LUOGO DI NASCITA"), NomeLuogo,
         QStringLiteral("l'inizio del nome, poi la scelta dall'elenco dei luoghi")},
        {s_.FPV, s_.CPV, QStringLiteral("PROVINCIA"), NomeProvincia, DescrizioneProvincia},
        {s_.FDATNAS, s_.CDATNAS, QStringLiteral("DATA DI NASCITA"), NomeData,
         QStringLiteral("gg/mm/aaaa")},
    };
    for (const Campo& c : campi) {
        c.campo->setAccessibleName(c.nome);
        c.campo->setAccessibleDescription(c.descrizione);
        if (QLabel* didascalia = Didascalia(s_.Faccia, c.didascalia))
            didascalia->setBuddy(c.campo);
        if (c.etichetta)
            ImpostaSignificato(c.etichetta, c.nome);
    }
}

void Accessibilita::NominaSelettore() {
    QTableWidget* griglia = s_.ElencoLuoghi;
    griglia->setAccessibleName(QStringLiteral("Elenco dei luoghi"));
    griglia->setAccessibleDescription(
        QStringLiteral("frecce e pagine per scorrere, Invio per scegliere"));
    // The headers stay hidden; they name the columns for a screen reader.
    griglia->setHorizontalHeaderLabels({NomeLuogo, NomeProvincia});
    s_.BarraLuoghi->setAccessibleName(QStringLiteral("Scorrimento dell'elenco dei luoghi"));

    connect(
        griglia->model(), &QAbstractItemModel::dataChanged, this,
        [this](const QModelIndex& da, const QModelIndex& a) { RigheCambiate(da.row(), a.row()); });
    // Qt tells a screen reader of the cursor's new row itself.
    connect(griglia->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& attuale) {
                const QTableWidgetItem* cella = s_.ElencoLuoghi->item(attuale.row(), 0);
                rigaAnnunciata_ = attuale.row();
                testoAnnunciato_ =
                    cella ? cella->data(Qt::AccessibleTextRole).toString() : QString();
            });
}

// A row reads as the place and its province, "ROMA, RM", and its period where the
// list shows one: "SOVIZZO, VI, fino al 2024".
void Accessibilita::RigheCambiate(int prima, int ultima) {
    QTableWidget* griglia = s_.ElencoLuoghi;
    bool cambiate = false;
    for (int r = std::max(0, prima); r <= ultima && r < griglia->rowCount(); ++r) {
        QTableWidgetItem* nome = griglia->item(r, 0);
        if (!nome)
            continue;
        const QTableWidgetItem* sigla = griglia->item(r, 1);
        QString testo = nome->text();
        if (sigla && !sigla->text().isEmpty())
            testo += QStringLiteral(", ") + sigla->text();
        const QString periodo = nome->data(RuoloPeriodo).toString();
        if (!periodo.isEmpty())
            testo += QStringLiteral(", ") + periodo;
        if (nome->data(Qt::AccessibleTextRole).toString() != testo) {
            nome->setData(Qt::AccessibleTextRole, testo);
            cambiate = true;
        }
    }
    // The whole window is rewritten before the row under the cursor is told.
    if (cambiate && !annuncioInAttesa_) {
        annuncioInAttesa_ = true;
        QTimer::singleShot(0, this, &Accessibilita::AnnunciaRiga);
    }
}

// The window slid under a cursor that stayed on its row: Qt tells nothing, as the
// cursor did not move; the row now holds another place.
void Accessibilita::AnnunciaRiga() {
    annuncioInAttesa_ = false;
    QTableWidget* griglia = s_.ElencoLuoghi;
    const int riga = griglia->currentRow();
    const QTableWidgetItem* cella = griglia->item(riga, 0);
    if (!griglia->hasFocus() || !cella)
        return;
    const QString testo = cella->data(Qt::AccessibleTextRole).toString();
    if (riga == rigaAnnunciata_ && testo == testoAnnunciato_)
        return;
    rigaAnnunciata_ = riga;
    testoAnnunciato_ = testo;
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* tabella = QAccessible::queryAccessibleInterface(griglia);
    if (!tabella || !tabella->tableInterface())
        return;
    if (QAccessibleInterface* interfaccia = tabella->tableInterface()->cellAt(riga, 0)) {
        QAccessibleEvent nome(interfaccia, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nome);
        QAccessibleEvent fuoco(interfaccia, QAccessible::Focus);
        QAccessible::updateAccessibility(&fuoco);
    }
}

void Accessibilita::FuocoCambiato() {
    if (mosseFuoco_++ == 0)
        QTimer::singleShot(0, this, &Accessibilita::RiannunciaFuoco);
}

// Qt tells the focus to a screen reader when a move of the focus ends; a move made
// inside another (the exit handler of the place field sends the focus into the list)
// ends first, and the outer one then tells a control that no longer has the focus.
void Accessibilita::RiannunciaFuoco() {
    const bool annidate = mosseFuoco_ > 1;
    mosseFuoco_ = 0;
    QWidget* fuoco = QApplication::focusWidget();
    if (!annidate || !fuoco || fuoco->window() != &finestra_ || !QAccessible::isActive())
        return;
    QAccessibleInterface* interfaccia = QAccessible::queryAccessibleInterface(fuoco);
    if (!interfaccia)
        return;
    // In the list, the row under the cursor has the focus.
    if (QAccessibleInterface* figlio = interfaccia->focusChild())
        interfaccia = figlio;
    QAccessibleEvent evento(interfaccia, QAccessible::Focus);
    QAccessible::updateAccessibility(&evento);
}

void Accessibilita::CodiceCambiato() {
    QAccessibleValueChangeEvent evento(s_.CCodice, s_.CCodice->text());
    QAccessible::updateAccessibility(&evento);
}

QStringList Accessibilita::VociRisultato(const Scheda& scheda, bool conNomeProvincia) {
    QStringList voci;
    if (!scheda.CCodice->text().isEmpty())
        voci << NomeCodice + QStringLiteral(": ") + scheda.CCodice->text();
    for (const QLabel* etichetta :
         {scheda.CCOG, scheda.CNOM, scheda.CDATNAS, scheda.CSESSO, scheda.CLUONAS, scheda.CPV}) {
        if (etichetta->isHidden() || etichetta->text().isEmpty())
            continue;
        QString voce = Significato(etichetta) + QStringLiteral(": ") + etichetta->text();
        if (conNomeProvincia && etichetta == scheda.CPV && !scheda.CPV->toolTip().isEmpty())
            voce += QStringLiteral(" - ") + scheda.CPV->toolTip();
        voci << voce;
    }
    return voci;
}

QString Accessibilita::Risultato() const {
    return VociRisultato(s_, false).join(QStringLiteral("; "));
}

// The hint of the province field holds the province's full name once a place is
// chosen. (The label of check mode has no description of its own: its hint is read.)
void Accessibilita::DescriviProvincia(QWidget* campo) {
    campo->setAccessibleDescription(campo->toolTip().isEmpty() ? DescrizioneProvincia
                                                               : campo->toolTip());
}

bool Accessibilita::eventFilter(QObject* oggetto, QEvent* evento) {
    auto* w = qobject_cast<QWidget*>(oggetto);
    if (!w)
        return false;
    if (evento->type() == QEvent::FocusIn && (w == s_.AltCod || w == s_.CAltCod)) {
        // The button takes the focus after a calculation and after a check: what it
        // describes is read with its name.
        const QString risultato = Risultato();
        w->setAccessibleDescription(risultato.isEmpty() ? DescrizioneAltroCodice : risultato);
    } else if (evento->type() == QEvent::ToolTipChange && w == s_.FPV) {
        DescriviProvincia(w);
    }
    return false;
}

}  // namespace brevando::finestra
