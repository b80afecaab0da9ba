#include "window/CaratteriInAnticipo.h"

#include <system_error>

#ifdef BREVANDO_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

CaratteriInAnticipo::CaratteriInAnticipo() {
#ifdef BREVANDO_FONTCONFIG
    try {
        // fontconfig keeps one configuration for the process, set up by its first
        // caller; Qt's later calls find it ready.
        lettura_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No second thread: Qt reads the configuration when it first needs it.
    }
#endif
}

CaratteriInAnticipo::~CaratteriInAnticipo() {
    Attendi();
}

void CaratteriInAnticipo::Attendi() {
    if (lettura_.joinable())
        lettura_.join();
}
