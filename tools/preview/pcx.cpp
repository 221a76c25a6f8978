/*
 * Turns the bytes of a PCX image into a mask of black and white dots. The header is checked first,
 * so that an unsupported or oversized image is refused before a mask is made for it. The runs are
 * then expanded into one continuous stream of bytes, and each byte's row and column follow from
 * its place in that stream.
 */
#include "preview/pcx.h"

#include <cstdint>

namespace kovapreview {
namespace {

// Low byte first: 0x2C 0x01 gives 300. The caller must know that both bytes exist; here the header
// length check sees to it.
unsigned u16(std::string_view b, size_t at) {
  return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

bool decode_pcx(std::string_view bytes, Mask& out, std::string& problem) {
  constexpr size_t kHeader = 128;
  if (bytes.size() < kHeader) {
    problem = "a PCX image shorter than its 128-byte header";
    return false;
  }
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (byte(0) != 10 || byte(2) != 1) {
    problem = "not a run-length encoded PCX image";
    return false;
  }
  if (byte(3) != 1 || byte(65) != 1) {
    problem = "a PCX image of " + std::to_string(byte(3)) + " bits and " +
              std::to_string(byte(65)) + " planes (only 1-bit images are drawn)";
    return false;
  }
  const unsigned x_min = u16(bytes, 4), y_min = u16(bytes, 6);
  const unsigned x_max = u16(bytes, 8), y_max = u16(bytes, 10);
  const unsigned bytes_per_line = u16(bytes, 66);
  if (x_max < x_min || y_max < y_min) {
    problem = "a PCX image with a negative size";
    return false;
  }
  // The limits are inclusive, so 0 to 7 is 8 dots wide.
  const int64_t width = int64_t{x_max} - x_min + 1, height = int64_t{y_max} - y_min + 1;
  // As the width is at least 1, this also refuses zero bytes per line, by which the decoding below
  // divides.
  if (bytes_per_line * 8 < width) {
    problem = "a PCX image whose rows are shorter than its width";
    return false;
  }
  if (width * height > kMaxDots) {
    problem = "a PCX image larger than the preview draws";
    return false;
  }
  out = Mask(static_cast<int>(width), static_cast<int>(height));
  // Runs may cross rows in files of other makers: decode the byte stream as one.
  const uint64_t total = uint64_t{bytes_per_line} * static_cast<uint64_t>(height);
  uint64_t produced = 0;
  size_t pos = kHeader;
  const auto put = [&](unsigned char value, unsigned count) {
    // A run that goes past the last row is cut at the total.
    for (unsigned k = 0; k < count && produced < total; ++k, ++produced) {
      // With 2 bytes per line, byte 5 of the stream falls in row 2, column 1, and its dots start
      // at x = 8.
      const uint64_t row = produced / bytes_per_line, column = produced % bytes_per_line;
      for (int bit = 0; bit < 8; ++bit) {
        const uint64_t x = column * 8 + static_cast<unsigned>(bit);
        // Padding at the end of a row: with 10 dots in 2 bytes, the last 6 bits are dropped.
        if (x >= static_cast<uint64_t>(width)) break;
        const bool white = (value >> (7 - bit)) & 1;
        out.set(static_cast<int>(x), static_cast<int>(row), white ? 0 : 1);
      }
    }
  };
  while (produced < total && pos < bytes.size()) {
    const unsigned char c = byte(pos++);
    // Two high bits set mark a run, its length in the low six: 0xC5 0x00 is five black bytes. Any
    // other byte stands for itself.
    if ((c & 0xC0) == 0xC0) {
      if (pos >= bytes.size()) break;
      put(byte(pos++), c & 0x3F);
    } else {
      put(c, 1);
    }
  }
  if (produced < total) problem = "a PCX image cut short (the rest is drawn white)";
  return true;
}

}  // namespace kovapreview
