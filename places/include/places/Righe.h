#pragma once
// Messages break lines with "\r", as a message box shows them; on a terminal or in a
// CSV field they stay on one line.

#include <string>
#include <string_view>

namespace brevando::luoghi {

std::string SuUnaRiga(std::string_view messaggio);

}  // namespace brevando::luoghi
