#pragma once
// The box is laid out for "MS Sans Serif", which free systems lack: the face
// is asked for first and close free sans faces follow in order.

#include <QFont>

namespace brevando::informazioni {

// A font of the given pixel height (em size), bold if asked.
QFont CaratterePixel(int pixel, bool grassetto = false);

}  // namespace brevando::informazioni
