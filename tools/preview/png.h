// Label images as PNG files.
#pragma once

#include <string>

#include "preview/canvas.h"

namespace winkova::preview {

// Writes the image as a 1-bit greyscale PNG (black dots black) with its resolution. Returns
// false, with the reason in `error`, when the file cannot be written.
bool write_png(const std::string& path, const Mask& image, int dpi, std::string& error);

}  // namespace winkova::preview
