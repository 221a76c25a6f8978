// Pictures written as text for the tests: one string a row, '#' black, '.' white.
#pragma once

#include <string>
#include <vector>

#include "platform/surface.h"

namespace winkova::test {

platform::Surface surface_from(const std::vector<std::string>& rows);
// '#' black, '.' white, '?' any other colour; one line a row.
std::string picture_of(const platform::Surface& surface);
std::string picture_of(const platform::MonoGraphic& graphic);
// Joins rows with line feeds, the form picture_of gives.
std::string lines(const std::vector<std::string>& rows);

}  // namespace winkova::test
