/*
 * Builds the bytes of a font download from text and drawn glyphs. The head goes out first, then
 * one record for each code of the character set, so the head's glyph count has to come from that
 * same set. Record sizes worked out beforehand match the records built here because both use the
 * same row length.
 */
#include "fonts/soft_font.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace winkova::soft_font {

std::vector<uint8_t> character_set(std::string_view text) {
  std::array<bool, 256> used{};
  for (int code = 32; code <= 127; ++code) used[code] = true;
  // The cast matters where char is signed: byte 0xE9 would otherwise be a negative index. Text
  // bytes below 32 add nothing to the set.
  for (char c : text)
    if (static_cast<uint8_t>(c) >= 128) used[static_cast<uint8_t>(c)] = true;
  std::vector<uint8_t> codes;
  for (int code = 0; code < 256; ++code)
    if (used[code]) codes.push_back(static_cast<uint8_t>(code));
  return codes;
}

int32_t scaled_height(int32_t height, int dpi) {
  // Halves round away from zero: 50 at 203 dpi gives 101.5, so 102, and -50 gives -102. The clamp
  // keeps the cast to int32_t defined.
  const double scaled = std::round(static_cast<double>(height) * dpi / 100.0);
  return static_cast<int32_t>(std::clamp(scaled, double{INT32_MIN}, double{INT32_MAX}));
}

bool keeps_overhang(uint8_t code) { return code <= 128 || code == 255; }

int row_length(int width) { return std::max((width + 7) / 8, 1); }

std::string glyph_record(uint8_t code, const platform::InkMask& glyph, int font_height) {
  const int length = row_length(glyph.width());
  std::string record;
  record.reserve(3 + static_cast<size_t>(length) * font_height);
  record += static_cast<char>(code);
  record += static_cast<char>(glyph.width() & 0xFF);
  record += static_cast<char>(length & 0xFF);
  for (int y = 0; y < font_height; ++y) {
    std::string row(static_cast<size_t>(length), '\0');
    if (y < glyph.height()) {
      const uint8_t* dots = glyph.row(y);
      // The leftmost dot is the high bit: x = 9 sets 0x40 in byte 1.
      for (int x = 0; x < glyph.width(); ++x)
        if (dots[x]) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
    }
    record += row;
  }
  return record;
}

std::string download_head(char name, size_t glyph_count, int font_height) {
  std::string head = "ES\"";
  head += name;
  head += '"';
  head += static_cast<char>(glyph_count & 0xFF);
  head += '\0';
  head += static_cast<char>(font_height & 0xFF);
  return head;
}

}  // namespace winkova::soft_font
