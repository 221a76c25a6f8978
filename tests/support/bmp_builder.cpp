/*
 * Builds BMP files in memory as byte strings. make_bmp turns characters into colours through
 * colour_of, packs them into padded pixel rows for the chosen depth and adds a colour table for
 * depths up to 8 bits, while make_raw_bmp takes its fields and bytes as given. Both end in
 * file_around, which puts the 14-byte file header in front and derives its size and offset from
 * the lengths of the parts.
 */
#include "support/bmp_builder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace winkova::test {

using platform::Rgb;

std::string le16(uint32_t v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
// Low half first: 0x12345678 comes out as the bytes 78 56 34 12.
std::string le32(uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }
std::string entry(Rgb c) {
  return {static_cast<char>(c & 0xFF), static_cast<char>((c >> 8) & 0xFF),
          static_cast<char>((c >> 16) & 0xFF), '\0'};
}

Rgb colour_of(char dot) {
  switch (dot) {
    case '#':
      return platform::kBlack;
    case 'r':
      return platform::rgb(255, 0, 0);
    case 'g':
      return platform::rgb(128, 128, 128);
    case 'd':
      return platform::rgb(127, 128, 127);
    default:
      return platform::kWhite;
  }
}

namespace {

std::string file_around(const std::string& info, const std::string& table, const std::string& gap,
                        const std::string& pixels, bool offset_zero) {
  // With a 40-byte information header, two table entries and no gap, the pixels start at 14 + 40 +
  // 8 = 62.
  const uint32_t offset =
      offset_zero ? 0 : static_cast<uint32_t>(14 + info.size() + table.size() + gap.size());
  const uint32_t size =
      static_cast<uint32_t>(14 + info.size() + table.size() + gap.size() + pixels.size());
  return "BM" + le32(size) + le32(0) + le32(offset) + info + table + gap + pixels;
}

std::string info_header(int32_t width, int32_t height, uint16_t bits, uint32_t compression,
                        uint32_t image_size, uint32_t colours_used) {
  // The casts keep the two's complement bits, so a height of -2 is written as 0xFFFFFFFE.
  return le32(40) + le32(static_cast<uint32_t>(width)) + le32(static_cast<uint32_t>(height)) +
         le16(1) + le16(bits) + le32(compression) + le32(image_size) + le32(2835) + le32(2835) +
         le32(colours_used) + le32(0);
}

}  // namespace

std::string make_bmp(const std::vector<std::string>& rows, const BmpOptions& o) {
  const int width = static_cast<int>(rows[0].size());
  const int height = static_cast<int>(rows.size());
  // Rows are padded to whole 32-bit words: 3 dots at 24 bits are 72 bits, and (72 + 31) / 32 * 4 =
  // 12 bytes.
  const size_t stride = (static_cast<size_t>(o.bits) * width + 31) / 32 * 4;
  std::string pixels;
  for (int i = 0; i < height; ++i) {
    // Without top_down the bottom row is stored first: of 3 rows, i = 0 takes row 2.
    const std::string& row = rows[o.top_down ? i : height - 1 - i];
    std::string bytes(stride, '\0');
    for (int x = 0; x < width; ++x) {
      const Rgb c = colour_of(row[x]);
      if (o.bits <= 8) {
        const auto at = std::find(o.palette.begin(), o.palette.end(), c);
        EXPECT_NE(at, o.palette.end()) << "colour not in the palette: " << row[x];
        const uint32_t index = static_cast<uint32_t>(at - o.palette.begin());
        const int per_byte = 8 / o.bits;
        // The leftmost dot sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0;
        // at 1 bit, x = 0 shifts by 7.
        const int shift = 8 - o.bits * (x % per_byte + 1);
        bytes[x / per_byte] = static_cast<char>(bytes[x / per_byte] | (index << shift));
      } else if (o.bits == 16) {
        // Each channel keeps its top 5 bits, red highest: (255, 0, 0) becomes 31 << 10 = 0x7C00.
        const uint32_t v =
            (((c >> 16) & 0xFF) >> 3) << 10 | (((c >> 8) & 0xFF) >> 3) << 5 | ((c & 0xFF) >> 3);
        bytes.replace(2 * x, 2, le16(v));
      } else {
        const int step = o.bits / 8;
        // At 32 bits the fourth byte of a dot keeps the 0 that the row was filled with.
        bytes.replace(step * x, 3, entry(c).substr(0, 3));
      }
    }
    pixels += bytes;
  }
  std::string table;
  if (o.bits <= 8) {
    for (Rgb c : o.palette) table += entry(c);
  }
  const uint32_t colours_used = o.bits <= 8 ? static_cast<uint32_t>(o.palette.size()) : 0;
  return file_around(info_header(width, o.top_down ? -height : height,
                                 static_cast<uint16_t>(o.bits), 0, 0, colours_used),
                     table, std::string(o.gap, '\x5A'), pixels, o.offset_zero);
}

std::string make_raw_bmp(const RawBmp& r) {
  return file_around(
      info_header(r.width, r.height, r.bits, r.compression, r.image_size, r.colours_used), r.table,
      "", r.pixels, false);
}

}  // namespace winkova::test
