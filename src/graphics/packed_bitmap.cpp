#include "graphics/packed_bitmap.h"

#include <algorithm>
#include <bit>

namespace winkova {
namespace {

using platform::Rgb;
using platform::rgb;

// The largest colour table whose byte size a 16-bit count holds.
constexpr uint32_t kMaxColours = 0xFFFF / 4;
// Run-length data of a bitmap in memory is at most this long.
constexpr uint32_t kMaxCompressedBytes = uint32_t{1} << 30;

// The colours indices stand for; an index beyond the table is black.
std::array<Rgb, 256> palette_of(const PackedBitmap& bitmap) {
  // Always 256 long, so that the pixel loops can use any 8-bit index without a range check,
  // however short the table is.
  std::array<Rgb, 256> palette{};
  const size_t entries = std::min<size_t>(bitmap.colours.size() / 4, 256);
  for (size_t i = 0; i < entries; ++i) {
    const uint8_t* e = bitmap.colours.data() + 4 * i;
    palette[i] = rgb(e[2], e[1], e[0]);
  }
  return palette;
}

// One channel of a bit-field pixel, scaled to 8 bits.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint64_t max = 0;
  explicit Channel(uint32_t m) : mask(m) {
    if (m == 0) return;
    // For the mask 0x07E0 the shift is 5 and `max` is 63, so a field value of 32 scales to 32 *
    // 255 / 63 = 129, and 63 to 255.
    shift = std::countr_zero(m);
    max = m >> shift;
  }
  uint32_t operator()(uint32_t pixel) const {
    // An empty mask means the channel is absent; this also avoids dividing by zero.
    if (max == 0) return 0;
    return static_cast<uint32_t>(((pixel & mask) >> shift) * 255 / max);
  }
};

// Converts one stored row, left to right. `p` must hold a full row of the header's depth and `out`
// must have room for `width` dots. Depths up to 8 bits go through the palette, the others carry
// their colours themselves.
void draw_row(const PackedBitmap& bitmap, const std::array<Rgb, 256>& palette, const uint8_t* p,
              Rgb* out, int width) {
  const InfoHeader& h = bitmap.header;
  switch (h.bits_per_pixel) {
    case 1:
      // The leftmost dot is the top bit of its byte: x = 10 reads p[1] shifted right by 5.
      for (int x = 0; x < width; ++x) out[x] = palette[(p[x >> 3] >> (7 - (x & 7))) & 1];
      return;
    case 4:
      for (int x = 0; x < width; ++x) out[x] = palette[(p[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
      return;
    case 8:
      for (int x = 0; x < width; ++x) out[x] = palette[p[x]];
      return;
    case 24:
      for (int x = 0; x < width; ++x, p += 3) out[x] = rgb(p[2], p[1], p[0]);
      return;
    default:
      break;
  }
  if (h.compression == kBitfields) {
    const Channel red(bitmap.masks[0]), green(bitmap.masks[1]), blue(bitmap.masks[2]);
    const int step = h.bits_per_pixel / 8;
    for (int x = 0; x < width; ++x, p += step) {
      // Two sizes are enough, since info_header_sane lets bit fields through only at 16 and 32
      // bits.
      const uint32_t v = step == 2 ? get16(p) : get32(p);
      out[x] = rgb(red(v), green(v), blue(v));
    }
  } else if (h.bits_per_pixel == 16) {
    // 5-5-5, each channel widened by repeating its top bits.
    for (int x = 0; x < width; ++x, p += 2) {
      const uint32_t v = get16(p);
      // Repeating the top bits reaches the full range: 31 becomes 255 and 16 becomes 132, where a
      // plain shift would end at 248.
      auto widen = [](uint32_t c) { return (c << 3) | (c >> 2); };
      out[x] = rgb(widen((v >> 10) & 31), widen((v >> 5) & 31), widen(v & 31));
    }
  } else {
    for (int x = 0; x < width; ++x, p += 4) out[x] = rgb(p[2], p[1], p[0]);
  }
}

// Run-length data, bottom row first. Dots the data skips keep colour index 0; a run beyond
// the width or the rows is cut off, and the data ends where its bytes do.
void draw_run_lengths(const PackedBitmap& bitmap, const std::array<Rgb, 256>& palette,
                      platform::Surface& surface) {
  surface.fill(palette[0]);
  const bool four = bitmap.header.compression == kRle4;
  const std::span<const uint8_t> data = bitmap.pixels;
  const int width = surface.width(), rows = surface.height();
  // 64 bits, because runs and deltas may move far past the edges, and up to 1 GiB of data could
  // overflow an int.
  int64_t x = 0, row = 0;
  auto put = [&](uint8_t index) {
    // Row 0 of the data is the lowest: with 10 rows it lands on surface row 9. `x` advances even
    // when nothing is drawn, so later dots keep their place.
    if (x < width && row < rows) surface.row(rows - 1 - static_cast<int>(row))[x] = palette[index];
    ++x;
  };
  size_t i = 0;
  while (i + 1 < data.size() && row < rows) {
    const uint8_t count = data[i], value = data[i + 1];
    i += 2;
    if (count > 0) {
      // With 4 bits the two halves of `value` alternate, high half first: a count of 3 with 0x12
      // draws 1, 2, 1.
      for (int k = 0; k < count; ++k) put(four ? ((k & 1) ? value & 0xF : value >> 4) : value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++row;
    } else if (value == 1) {  // end of bitmap
      break;
    } else if (value == 2) {  // delta
      if (i + 1 >= data.size()) break;
      x += data[i];
      row += data[i + 1];
      i += 2;
    } else {  // a literal run of `value` dots, padded to a 16-bit boundary
      // Five 4-bit dots take 3 bytes, and the padding below then moves `i` on by 4.
      const size_t bytes = four ? (value + 1u) / 2 : value;
      // A literal run cut short by the end of the data is dropped whole and ends the drawing.
      if (i + bytes > data.size()) break;
      for (int k = 0; k < value; ++k) {
        put(four ? ((k & 1) ? data[i + k / 2] & 0xF : data[i + k / 2] >> 4) : data[i + k]);
      }
      i += bytes + (bytes & 1);
    }
  }
}

// A 24-bit row straight to bits: the sum of a dot's three bytes decides, as is_white does.
void pack_bgr_row(const uint8_t* p, int width, uint8_t* out) {
  int x = 0;
  for (; x + 8 <= width; x += 8, p += 24) {
    uint32_t byte = 0;
    for (int k = 0; k < 8; ++k) {
      const uint32_t sum = uint32_t{p[3 * k]} + p[3 * k + 1] + p[3 * k + 2];
      byte = (byte << 1) | (sum >= 383 ? 1u : 0u);
    }
    out[x / 8] = static_cast<uint8_t>(byte);
  }
  for (int k = 0; x + k < width; ++k, p += 3) {
    if (uint32_t{p[0]} + p[1] + p[2] < 383)
      out[x / 8] = static_cast<uint8_t>(out[x / 8] & ~(0x80 >> k));
  }
}

}  // namespace

// Built byte by byte, so neither the alignment of `p` nor the host's byte order matters.
uint32_t get16(const uint8_t* p) { return p[0] | (uint32_t{p[1]} << 8); }
uint32_t get32(const uint8_t* p) { return get16(p) | (get16(p + 2) << 16); }

InfoHeader read_info_header(const uint8_t* b) {
  InfoHeader h;
  h.header_size = get32(b);
  h.width = static_cast<int32_t>(get32(b + 4));
  h.height = static_cast<int32_t>(get32(b + 8));
  h.planes = static_cast<uint16_t>(get16(b + 12));
  h.bits_per_pixel = static_cast<uint16_t>(get16(b + 14));
  h.compression = get32(b + 16);
  h.image_size = get32(b + 20);
  h.colours_used = get32(b + 32);
  return h;
}

bool info_header_sane(const InfoHeader& h) {
  // Measured by rows(), since a top-down bitmap has a negative height.
  if (h.height == 0 || !platform::surface_size_allowed(h.width, h.rows())) return false;
  if (h.planes != 1) return false;
  const uint16_t bpp = h.bits_per_pixel;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
  switch (h.compression) {
    case kRgb:
      break;
    case kRle8:
    case kRle4:
      if (bpp != (h.compression == kRle8 ? 8 : 4) || h.height < 0) return false;
      // For run-length data this field becomes the length of the pixel span, so it is bounded
      // here.
      if (h.image_size > kMaxCompressedBytes) return false;
      break;
    case kBitfields:
      if (bpp != 16 && bpp != 32) return false;
      break;
    default:
      return false;
  }
  return h.colours_used <= kMaxColours;
}

uint32_t colour_count(const InfoHeader& h) {
  // A stated count is honoured at direct-colour depths too, as such a table still lies before the
  // pixels and must be stepped over.
  if (h.colours_used != 0) return h.colours_used;
  switch (h.bits_per_pixel) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    default:
      return 0;
  }
}

uint32_t colour_table_bytes(const InfoHeader& h) {
  return (h.compression == kBitfields ? 12 : 0) + 4 * colour_count(h);
}

uint64_t row_bytes(const InfoHeader& h) {
  // Rounds up to whole 32-bit units: 10 dots of 24 bits are 240 bits, or 30 bytes, stored as 32.
  // The 64-bit product can't wrap for a wide row.
  return (uint64_t{h.bits_per_pixel} * h.planes * static_cast<uint32_t>(h.width) + 31) / 32 * 4;
}

uint64_t pixel_array_bytes(const InfoHeader& h) {
  return h.compressed() ? h.image_size : row_bytes(h) * h.rows();
}

PackedBitmap packed_header_at(const uint8_t* data, const InfoHeader& h) {
  PackedBitmap bitmap;
  bitmap.header = h;
  const uint8_t* table = data + h.header_size;
  if (h.compression == kBitfields) {
    // The masks follow a 40-byte header; longer headers hold them at the same place.
    const uint8_t* masks = data + kInfoHeaderSize;
    bitmap.masks = {get32(masks), get32(masks + 4), get32(masks + 8)};
    if (h.header_size == kInfoHeaderSize) table += 12;
  }
  bitmap.colours = {table, 4 * size_t{colour_count(h)}};
  return bitmap;
}

PackedBitmap packed_bitmap_at(const uint8_t* data, const InfoHeader& h) {
  PackedBitmap bitmap = packed_header_at(data, h);
  bitmap.pixels = {bitmap.colours.data() + bitmap.colours.size(),
                   static_cast<size_t>(pixel_array_bytes(h))};
  return bitmap;
}

void draw_packed_bitmap(const PackedBitmap& bitmap, platform::Surface& surface) {
  const std::array<Rgb, 256> palette = palette_of(bitmap);
  if (bitmap.header.compressed()) {
    draw_run_lengths(bitmap, palette, surface);
    return;
  }
  const InfoHeader& h = bitmap.header;
  const size_t stride = static_cast<size_t>(row_bytes(h));
  const int rows = surface.height();
  for (int i = 0; i < rows; ++i) {
    // `i` counts rows as stored and `y` as shown, so a positive height flips the picture.
    const int y = h.height > 0 ? rows - 1 - i : i;
    draw_row(bitmap, palette, bitmap.pixels.data() + stride * i, surface.row(y), surface.width());
  }
}

MonoRows::MonoRows(const PackedBitmap& bitmap) : bitmap_(bitmap), palette_(palette_of(bitmap)) {
  if (bitmap.header.bits_per_pixel != 24) line_.resize(static_cast<size_t>(bitmap.header.width));
}

void MonoRows::put(uint32_t i, const uint8_t* pixels, platform::MonoGraphic& graphic) {
  const InfoHeader& h = bitmap_.header;
  const int y = h.height > 0 ? graphic.height - 1 - static_cast<int>(i) : static_cast<int>(i);
  uint8_t* out = graphic.bits.data() + static_cast<size_t>(y) * graphic.stride;
  if (h.bits_per_pixel == 24) {
    pack_bgr_row(pixels, h.width, out);
    return;
  }
  draw_row(bitmap_, palette_, pixels, line_.data(), h.width);
  platform::pack_row(line_.data(), h.width, out);
}

platform::MonoGraphic mono_of(const PackedBitmap& bitmap) {
  MonoRows rows(bitmap);
  platform::MonoGraphic mono =
      platform::MonoGraphic::white(bitmap.header.width, static_cast<int>(bitmap.header.rows()));
  const size_t stride = static_cast<size_t>(row_bytes(bitmap.header));
  for (uint32_t i = 0; i < bitmap.header.rows(); ++i)
    rows.put(i, bitmap.pixels.data() + stride * i, mono);
  return mono;
}

}  // namespace winkova
