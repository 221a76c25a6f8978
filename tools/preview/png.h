// Label images as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "preview/canvas.h"

namespace kovapreview {

// Writes the image as a 1-bit greyscale PNG (black dots black) with its resolution. Returns
// false, with the reason in `error`, when the file cannot be written.
bool write_png(const std::string& path, const Mask& image, int dpi, std::string& error);
// The same PNG in memory (the bytes write_png puts in its file); false when libpng fails.
bool encode_png(const Mask& image, int dpi, std::vector<uint8_t>& out);

}  // namespace kovapreview
