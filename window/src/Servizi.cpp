/*
 * Converts text between Qt strings and Windows-1252 byte strings, passing through UTF-8 in both
 * directions.
 */
#include "window/Servizi.h"

#include "places/Windows1252.h"

namespace brevando::finestra {

using namespace brevando::luoghi;

std::string In1252(const QString& testo) {
    // When the conversion yields no value, the result is an empty string.
    return Windows1252DaUtf8(testo.toUtf8().toStdString(), true).value_or(std::string());
}

QString Da1252(std::string_view testo) {
    return QString::fromStdString(Utf8DaWindows1252(testo));
}

}  // namespace brevando::finestra
