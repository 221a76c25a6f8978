// A label through the library: the setup exports, each inked band as a 1-bit graphic, and
// the print call, on the calling thread's selected printer.
#pragma once

#include <vector>

#include "page.h"
#include "settings.h"

namespace kova_app {

// 0, or the code of the first export that failed (the label is then not printed).
int compose_label(const LabelSetup& setup, const std::vector<Band>& bands);

}  // namespace kova_app
