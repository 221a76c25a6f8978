// A small PCX decoder for the tests: the library's graphic data decoded back to dots, so that
// pictures are compared dot for dot rather than byte for byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace winkova::test {

struct DecodedPcx {
  int width = 0;
  int height = 0;
  uint32_t bytes_per_line = 0;
  std::vector<std::vector<uint8_t>> rows;  // top row first, each bytes_per_line long
  bool black(int x, int y) const { return ((rows[y][x / 8] >> (7 - x % 8)) & 1) == 0; }
  // The picture as text, one line a row, '#' black and '.' white.
  std::string picture() const;
};

// Decodes a 1-bit PCX image; fails the current test (and returns what it got) on a malformed
// header or a run crossing a row.
DecodedPcx decode_pcx(std::string_view pcx);

}  // namespace winkova::test
