// Packed bitmaps: an information header, its colour table and its pixel array, as BMP files
// carry them behind their file header and as callers hand them over in memory.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/surface.h"

namespace winkova {

inline constexpr uint32_t kInfoHeaderSize = 40;

enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3 };

// The fields of an information header that drawing uses.
struct InfoHeader {
  uint32_t header_size = 0;
  int32_t width = 0;
  int32_t height = 0;  // positive: bottom row first; negative: top row first
  uint16_t planes = 0;
  uint16_t bits_per_pixel = 0;
  uint32_t compression = 0;
  uint32_t image_size = 0;
  uint32_t colours_used = 0;

  uint32_t rows() const {
    return height < 0 ? 0u - static_cast<uint32_t>(height) : static_cast<uint32_t>(height);
  }
  bool compressed() const { return compression == kRle8 || compression == kRle4; }
};

// Little-endian fields of BMP headers.
uint32_t get16(const uint8_t* p);
uint32_t get32(const uint8_t* p);

// Reads the 40 bytes of an information header.
InfoHeader read_info_header(const uint8_t* bytes);

// Whether the fields describe a picture that can be drawn: a size of at least one dot that a
// surface may have, one plane, a depth of 1, 4, 8, 16, 24 or 32 bits, a compression that goes
// with the depth (run-length only bottom row first), and a colour table that fits its 16-bit
// byte count.
bool info_header_sane(const InfoHeader& header);

// Colour-table entries: the colours-used field, or 2, 16 or 256 for 1, 4 or 8 bits.
uint32_t colour_count(const InfoHeader& header);
// The bytes between the information header's 40 bytes and the pixel array in a file: the
// bit-field masks of a bit-field bitmap, then the colour table.
uint32_t colour_table_bytes(const InfoHeader& header);
// One row of uncompressed pixels, padded to 4 bytes.
uint64_t row_bytes(const InfoHeader& header);
// The pixel array: rows x row bytes, or for run-length data the image-size field.
uint64_t pixel_array_bytes(const InfoHeader& header);

// A packed bitmap whose parts were found and sized.
struct PackedBitmap {
  InfoHeader header;
  std::array<uint32_t, 3> masks{};   // red, green, blue of a bit-field bitmap
  std::span<const uint8_t> colours;  // 4 bytes an entry: blue, green, red, unused
  std::span<const uint8_t> pixels;
};

// The parts of a packed bitmap in memory whose header passed info_header_sane: the colour
// table at the header-size offset, the pixels behind it, each as long as the header says.
PackedBitmap packed_bitmap_at(const uint8_t* data, const InfoHeader& header);

// The header, masks and colour table of a packed bitmap whose pixels come separately (a file
// read a few rows at a time): `data` holds the header and the table.
PackedBitmap packed_header_at(const uint8_t* data, const InfoHeader& header);

// Draws the bitmap into `surface`, which has its width and rows.
void draw_packed_bitmap(const PackedBitmap& bitmap, platform::Surface& surface);

// Rows of an uncompressed packed bitmap read straight into a 1-bit graphic of its own size by
// the black-or-white rule, without a drawing surface.
class MonoRows {
 public:
  // `bitmap`'s header and colour table; its pixels may come later, a row at a time.
  explicit MonoRows(const PackedBitmap& bitmap);
  // Row `i` of the pixel array, in the array's order, into `graphic`.
  void put(uint32_t i, const uint8_t* pixels, platform::MonoGraphic& graphic);

 private:
  PackedBitmap bitmap_;
  std::array<platform::Rgb, 256> palette_;
  std::vector<platform::Rgb> line_;
};

// An uncompressed packed bitmap as a 1-bit graphic of its own size. Throws std::bad_alloc.
platform::MonoGraphic mono_of(const PackedBitmap& bitmap);

}  // namespace winkova
