/*
 * Decodes a 1-bit run-length coded PCX image into rows of bytes, reporting malformed input as
 * failures of the running test. decode_pcx checks the 128-byte header and then unpacks row by row;
 * data that ends early returns the rows finished so far.
 */
#include "support/pcx_decoder.h"

#include <gtest/gtest.h>

namespace winkova::test {
namespace {

uint32_t get16(std::string_view s, size_t at) {
  // char may be signed, so without the uint8_t cast a byte such as 0x80 would widen with its high
  // bits set.
  return static_cast<uint8_t>(s[at]) |
         (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 8);
}

}  // namespace

std::string DecodedPcx::picture() const {
  std::string text;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) text += black(x, y) ? '#' : '.';
    text += '\n';
  }
  return text;
}

DecodedPcx decode_pcx(std::string_view pcx) {
  DecodedPcx out;
  if (pcx.size() < 128) {
    ADD_FAILURE() << "PCX shorter than its header: " << pcx.size();
    return out;
  }
  EXPECT_EQ(pcx[0], 10);
  EXPECT_EQ(pcx[1], 5);
  EXPECT_EQ(pcx[2], 1);
  EXPECT_EQ(pcx[3], 1);
  EXPECT_EQ(pcx[65], 1);
  // The header holds first and last coordinates, both inclusive: 0 to 99 is a width of 100.
  out.width = static_cast<int>(get16(pcx, 8) - get16(pcx, 4) + 1);
  out.height = static_cast<int>(get16(pcx, 10) - get16(pcx, 6) + 1);
  out.bytes_per_line = get16(pcx, 66);
  EXPECT_EQ(out.bytes_per_line % 4, 0u);
  EXPECT_GE(out.bytes_per_line * 8, static_cast<uint32_t>(out.width));
  size_t at = 128;
  for (int y = 0; y < out.height; ++y) {
    std::vector<uint8_t> row;
    while (row.size() < out.bytes_per_line) {
      if (at >= pcx.size()) {
        ADD_FAILURE() << "PCX data ends in row " << y;
        return out;
      }
      const uint8_t b = static_cast<uint8_t>(pcx[at++]);
      size_t count = 1;
      uint8_t value = b;
      // A byte from 0xC0 up is a run length and the next byte its value: 0xC5 0xFF stands for five
      // bytes of 0xFF.
      if (b >= 0xC0) {
        count = b - 0xC0;
        if (at >= pcx.size()) {
          ADD_FAILURE() << "PCX run without its byte in row " << y;
          return out;
        }
        value = static_cast<uint8_t>(pcx[at++]);
      }
      row.insert(row.end(), count, value);
    }
    EXPECT_EQ(row.size(), out.bytes_per_line) << "a run crosses the end of row " << y;
    // Cuts off what an overlong run added, so that the row keeps its stated length.
    row.resize(out.bytes_per_line);
    out.rows.push_back(std::move(row));
  }
  EXPECT_EQ(at, pcx.size()) << "bytes after the last row";
  return out;
}

}  // namespace winkova::test
