#pragma once
// Icons made when first needed.

#include <QIcon>
#include <QList>
#include <QSize>
#include <functional>

namespace brevando::risorse {

// An icon that crea makes the first time it is drawn, measured or asked for a
// pixmap, and that is that icon from then on: an icon never shown costs nothing.
// misure, when given, are the sizes of the normal, off icon, told without making
// it; such an icon is also known not to be null.
QIcon IconaPigra(std::function<QIcon()> crea, QList<QSize> misure = {});

}  // namespace brevando::risorse
