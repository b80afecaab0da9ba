#pragma once
// Rows of the place list that would read alike: where a name and province appear
// more than once in the place file (SOVIZZO VI, one ended and one made in 2024), each
// such row shows the period it was in force after the name, in a quieter colour.
// The place file is sorted by name and province, so the namesakes of a place are its
// neighbours.

#include <QString>
#include <QStyledItemDelegate>
#include <vector>

#include "places/Record.h"

namespace brevando::luoghi {
class Archivio;
}

namespace brevando::finestra {

using namespace brevando::luoghi;

class FinestraLuoghi;

// The data role of a list cell that holds its period text.
inline constexpr int RuoloPeriodo = Qt::UserRole + 1;

// "dal 2024" for a place still in force (its start known), "fino al 2024" for one
// that ceased; "in vigore" when only that is known; empty when nothing is.
QString TestoPeriodo(const TPeriodo& periodo);

// Each row's period text, empty for a row whose name and province no other place has
// (and for every row without dates of validity). A neighbour that cannot be read
// counts as another place.
std::vector<QString> PeriodiDelleRighe(const FinestraLuoghi& finestra, const Archivio& archivio);

// Paints a name cell: the name as usual, then the period in the placeholder colour.
class DelegatoNomePeriodo : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* pittore, const QStyleOptionViewItem& opzioni,
               const QModelIndex& indice) const override;
};

}  // namespace brevando::finestra
