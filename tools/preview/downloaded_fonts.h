// Soft fonts downloaded into the printer, and text drawn with them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "preview/canvas.h"

namespace kovapreview {

struct SoftGlyph {
  bool present = false;
  int width = 0;       // advance and ink width in dots
  int row_bytes = 0;   // bytes of one bitmap row
  std::string bitmap;  // rows top to bottom, 1 black, leftmost dot in the high bit
};

struct SoftFont {
  int height = 0;
  size_t bytes = 0;  // what the font takes of the printer's memory
  std::array<SoftGlyph, 256> glyphs{};
};

// Reads the download's count, 0, height and glyph records. A cut download keeps the whole
// glyphs it holds and sets `problem`.
SoftFont parse_soft_font(std::string_view payload, std::string& problem);

// The text in the font, each dot enlarged to h x v dots. Codes the font lacks are left out
// and collected in `missing`.
Mask draw_soft_text(const SoftFont& font, std::string_view text, int h, int v,
                    std::string& missing);

}  // namespace kovapreview
