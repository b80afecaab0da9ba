/*
 * Flattens a message onto one line, replacing each CR or LF by a space.
 */
#include "places/Righe.h"

namespace brevando::luoghi {

std::string SuUnaRiga(std::string_view messaggio) {
    std::string out(messaggio);
    for (char& c : out) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return out;
}

}  // namespace brevando::luoghi
