// Graphics stored in the printer: PCX images decoded to dots.
#pragma once

#include <string>
#include <string_view>

#include "preview/canvas.h"

namespace kovapreview {

// Decodes a 1-bit, one-plane PCX image (bit 1 white, 0 black; the leftmost dot in the high
// bit; rows of bytes-per-line bytes, run-length encoded). Returns false with `problem` for
// anything else. Data that ends early leaves the rest white and sets `problem` too.
bool decode_pcx(std::string_view bytes, Mask& out, std::string& problem);

}  // namespace kovapreview
