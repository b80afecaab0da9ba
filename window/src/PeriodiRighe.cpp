/*
 * Labels a row of the place list with a validity period when that row's name and province repeat
 * in a neighbouring row, and paints the label after the name. PeriodiDelleRighe compares each row
 * with the one before and the one after it, reaching past the window's edges into the archive. It
 * turns the archive's first and last day for that place into text with TestoPeriodo. The grid
 * stores that text under RuoloPeriodo, where DelegatoNomePeriodo reads it back to draw it.
 */
#include "window/PeriodiRighe.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <optional>

#include "places/Archivio.h"
#include "window/FinestraLuoghi.h"

namespace brevando::finestra {

using namespace brevando::luoghi;

namespace {

// Keeps the digits above the last four: 19270315 gives "1927".
QString Anno(int32_t giorno) {
    return QString::number(giorno / 10000);
}

struct NomeProvincia {
    std::string Nome;
    std::string Provincia;
    bool operator==(const NomeProvincia&) const = default;
};

// The name and province of place n, none outside the file.
std::optional<NomeProvincia> Vicino(const Archivio& archivio, int numero) {
    // Archive numbers run from 1 to NumLocalita; anything else yields nullopt, which never equals
    // a real row.
    if (numero < 1 || numero > archivio.NumLocalita())
        return std::nullopt;
    const Luogo l = archivio.Localita(numero);
    return NomeProvincia{std::string(l.Nome), std::string(l.Provincia)};
}

}  // namespace

QString TestoPeriodo(const TPeriodo& periodo) {
    // Checked first: a place still in force shows its start year, or "in vigore" when no start is
    // known; otherwise an end wins over a start, and with neither the text is empty.
    if (periodo.Fine == TPeriodo::kInVigore) {
        return periodo.Inizio != 0 ? QStringLiteral("dal ") + Anno(periodo.Inizio)
                                   : QStringLiteral("in vigore");
    }
    if (periodo.Fine != 0)
        return QStringLiteral("fino al ") + Anno(periodo.Fine);
    if (periodo.Inizio != 0)
        return QStringLiteral("dal ") + Anno(periodo.Inizio);
    return {};
}

std::vector<QString> PeriodiDelleRighe(const FinestraLuoghi& finestra, const Archivio& archivio) {
    const int righe = finestra.NumRighe();
    std::vector<QString> periodi(static_cast<std::size_t>(righe));
    if (!archivio.ConPeriodi() || righe == 0)
        return periodi;
    // The rows, with the places just above and below the window.
    std::vector<std::optional<NomeProvincia>> luoghi;
    // ElencoNumeri holds each row's archive number, so front() minus one and back() plus one are
    // the places just outside the window; it must not be empty when rows exist.
    const int primo = finestra.ElencoNumeri().front();
    luoghi.push_back(Vicino(archivio, primo - 1));
    for (const auto& riga : finestra.Righe())
        luoghi.push_back(NomeProvincia{riga.Nome, riga.Provincia});
    luoghi.push_back(Vicino(archivio, finestra.ElencoNumeri().back() + 1));
    for (int r = 0; r < righe; ++r) {
        const auto i = static_cast<std::size_t>(r) + 1;
        // Entries are offset by one for the place above. Example: above X, rows A, A, B, below C:
        // rows 0 and 1 get a period, row 2 none.
        if (luoghi[i] != luoghi[i - 1] && luoghi[i] != luoghi[i + 1])
            continue;
        // A place suppressed and made again reads by its first and last day alike.
        periodi[i - 1] = TestoPeriodo(archivio.Estremi(finestra.ElencoNumeri()[i - 1]));
    }
    return periodi;
}

// The cell's background, selection and focus as usual; the name then the period drawn
// here, the name shortened when both do not fit, so that the period always shows.
void DelegatoNomePeriodo::paint(QPainter* pittore, const QStyleOptionViewItem& opzioni,
                                const QModelIndex& indice) const {
    const QString periodo = indice.data(RuoloPeriodo).toString();
    if (periodo.isEmpty()) {
        QStyledItemDelegate::paint(pittore, opzioni, indice);
        return;
    }
    // The style draws the background, selection and focus with the text removed; the name and
    // period are then drawn by hand.
    QStyleOptionViewItem o(opzioni);
    initStyleOption(&o, indice);
    const QString nome = o.text;
    o.text.clear();
    const QWidget* vista = o.widget;
    const QStyle* stile = vista ? vista->style() : QApplication::style();
    stile->drawControl(QStyle::CE_ItemViewItem, &o, pittore, vista);

    // The margin that the style leaves inside a cell's text area.
    const int margine = stile->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1;
    const QRect area = stile->subElementRect(QStyle::SE_ItemViewItemText, &o, vista)
                           .adjusted(margine, 0, -margine, 0);
    const QFontMetrics misure(o.font);
    const int larghezzaPeriodo = misure.horizontalAdvance(QLatin1Char(' ') + periodo);
    const QString nomeVisto =
        misure.elidedText(nome, Qt::ElideRight, std::max(0, area.width() - larghezzaPeriodo));
    const int finePeriodo = area.left() + misure.horizontalAdvance(nomeVisto);
    const bool scelta = o.state & QStyle::State_Selected;
    // The period takes the placeholder colour, or on a selected row the highlighted text colour at
    // three-quarters opacity.
    QColor coloreNome = o.palette.color(scelta ? QPalette::HighlightedText : QPalette::Text);
    QColor colorePeriodo = o.palette.color(QPalette::PlaceholderText);
    if (scelta) {
        colorePeriodo = coloreNome;
        colorePeriodo.setAlphaF(0.75f);
    }
    pittore->save();
    pittore->setFont(o.font);
    pittore->setPen(coloreNome);
    pittore->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, nomeVisto);
    pittore->setPen(colorePeriodo);
    pittore->drawText(QRect(finePeriodo, area.top(), area.right() - finePeriodo + 1, area.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, QLatin1Char(' ') + periodo);
    pittore->restore();
}

}  // namespace brevando::finestra
