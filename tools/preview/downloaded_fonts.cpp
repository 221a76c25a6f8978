/*
 * Turns a font download into a table of 256 glyph slots and draws text from that table into a dot
 * mask. parse_soft_font fills the slots by character code and marks them present. draw_soft_text
 * relies on that mark, and on each present bitmap holding row_bytes x height bytes, which the
 * parser's length check ensures.
 */
#include "preview/downloaded_fonts.h"

#include <algorithm>
#include <cstdint>

namespace kovapreview {

SoftFont parse_soft_font(std::string_view payload, std::string& problem) {
  SoftFont font;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(payload[i]); };
  if (payload.size() < 3) {
    problem = "a soft font cut short before its height";
    return font;
  }
  const unsigned count = byte(0);
  font.height = byte(2);
  size_t pos = 3;
  unsigned read = 0;
  // A record is code, width, row_bytes and the bitmap: at height 16 with 2 bytes a row the bitmap
  // takes 32 bytes, so pos moves on by 35. A code sent twice keeps its last glyph.
  for (; read < count && pos + 3 <= payload.size(); ++read) {
    SoftGlyph glyph;
    const unsigned code = byte(pos);
    glyph.width = byte(pos + 1);
    glyph.row_bytes = byte(pos + 2);
    const size_t size = size_t(glyph.row_bytes) * font.height;
    if (pos + 3 + size > payload.size()) break;
    glyph.bitmap = std::string(payload.substr(pos + 3, size));
    glyph.present = true;
    font.glyphs[code] = std::move(glyph);
    pos += 3 + size;
  }
  if (read < count)
    problem = "a soft font cut short after " + std::to_string(read) + " of " +
              std::to_string(count) + " glyphs";
  return font;
}

Mask draw_soft_text(const SoftFont& font, std::string_view text, int h, int v,
                    std::string& missing) {
  h = std::max(h, 1), v = std::max(v, 1);
  int64_t width = 0;
  for (unsigned char c : text)
    if (font.glyphs[c].present) width += int64_t{font.glyphs[c].width} * h;
  const int64_t height = int64_t{font.height} * v;
  if (width * height > kMaxDots || width > kMaxSide || height > kMaxSide) {
    // Too wide a text is cut at kMaxSide; if that still makes more than kMaxDots dots, an empty
    // mask comes back.
    width = std::min<int64_t>(width, kMaxSide);
    if (width * height > kMaxDots) return Mask();
  }
  Mask out(static_cast<int>(width), static_cast<int>(height));
  int64_t pen = 0;
  std::array<bool, 256> noted{};
  for (unsigned char c : text) {
    const SoftGlyph& g = font.glyphs[c];
    if (!g.present) {
      if (!noted[c]) missing.push_back(static_cast<char>(c));
      noted[c] = true;
      continue;
    }
    if (g.width == 0) continue;
    // The glyph's dots, each one h x v.
    for (int row = 0; row < font.height; ++row) {
      // A width beyond the row's bits leaves the extra columns undrawn instead of reading into the
      // next row.
      for (int col = 0; col < std::min(g.width, g.row_bytes * 8); ++col) {
        // Column 10 is bit 5 of the row's byte 1.
        const auto bits = static_cast<unsigned char>(g.bitmap[size_t(row) * g.row_bytes + col / 8]);
        if (((bits >> (7 - col % 8)) & 1) == 0) continue;
        out.fill(static_cast<int>(std::min<int64_t>(pen + int64_t{col} * h, kMaxSide)), row * v, h,
                 v, 1);
      }
    }
    pen += int64_t{g.width} * h;
    if (pen >= width) break;
  }
  return out;
}

}  // namespace kovapreview
