// BMP files made for the tests from pictures written as text. Each character is one dot:
// '#' black, '.' white, 'r' red, 'g' grey (128, 128, 128), 'd' just darker (127, 128, 127).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace winkova::test {

struct BmpOptions {
  int bits = 24;  // 1, 4, 8, 16 (5-5-5), 24 or 32
  // Indexed depths: the colour table; a dot's index is its colour's place in it.
  std::vector<platform::Rgb> palette = {platform::kBlack, platform::kWhite};
  bool top_down = false;     // negative height, top row first
  bool offset_zero = false;  // pixel offset 0: pixels follow the colour table
  uint32_t gap = 0;          // bytes between the colour table and the pixels
};

platform::Rgb colour_of(char dot);

// A whole BMP file.
std::string make_bmp(const std::vector<std::string>& rows, const BmpOptions& options = {});

// A BMP file around the given information-header fields and data, for the cases the picture
// form can't make (compression, masks, odd headers).
struct RawBmp {
  int32_t width = 1, height = 1;
  uint16_t bits = 24;
  uint32_t compression = 0;
  uint32_t image_size = 0;
  uint32_t colours_used = 0;
  std::string table;  // masks and colour table, as bytes
  std::string pixels;
};
std::string make_raw_bmp(const RawBmp& raw);

// Little-endian fields.
std::string le16(uint32_t v);
std::string le32(uint32_t v);
// A colour-table entry: blue, green, red, 0.
std::string entry(platform::Rgb c);

}  // namespace winkova::test
