#include "preview/png.h"

#include <png.h>
#include <zlib.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <bit>
#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace kovapreview {

namespace {

// Where the PNG goes: a file, or memory when `file` is null.
struct Sink {
  std::FILE* file;
  std::vector<uint8_t>* memory;
};

void append(png_structp png, png_bytep data, size_t size) {
  auto* memory = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  bool grown = true;
  try {
    memory->insert(memory->end(), data, data + size);
  } catch (const std::bad_alloc&) {
    grown = false;
  }
  if (!grown) png_error(png, "no memory for the image");  // outside the handler: it jumps
}

void flush_nothing(png_structp) {}

// The libpng part, free of objects with destructors because libpng reports errors by longjmp.
bool write_rows(png_structp png, png_infop info, Sink sink, const png_byte* rows, png_uint_32 width,
                png_uint_32 height, size_t row_bytes, png_uint_32 per_metre) {
  if (setjmp(png_jmpbuf(png))) return false;
  if (sink.file)
    png_init_io(png, sink.file);
  else
    png_set_write_fn(png, sink.memory, append, flush_nothing);
  png_set_IHDR(png, info, width, height, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, per_metre, per_metre, PNG_RESOLUTION_METER);
  // Label pictures are long runs of one colour: the fastest level packs them nearly as well.
  png_set_compression_level(png, Z_BEST_SPEED);
  png_write_info(png, info);
  for (png_uint_32 y = 0; y < height; ++y) png_write_row(png, rows + y * row_bytes);
  png_write_end(png, info);
  return true;
}

// Eight dots (one byte each, black non-zero) as one byte, the first dot in the high bit and
// black 0.
png_byte pack_eight(const uint8_t* dots) {
  if constexpr (std::endian::native == std::endian::little) {
    uint64_t eight;
    std::memcpy(&eight, dots, 8);
    constexpr uint64_t kLow = 0x7F7F7F7F7F7F7F7Full;
    // 1 in each byte whose dot is black; the multiplication gathers the first byte's bit into
    // bit 63, the second's into bit 62, and so on.
    const uint64_t black = ((((eight & kLow) + kLow) | eight) & ~kLow) >> 7;
    return static_cast<png_byte>(~((black * 0x8040201008040201ull) >> 56));
  } else {
    unsigned black = 0;
    for (size_t k = 0; k < 8; ++k) black = (black << 1) | (dots[k] != 0 ? 1u : 0u);
    return static_cast<png_byte>(~black);
  }
}

void pack_row(const uint8_t* dots, size_t width, png_byte* out) {
  size_t x = 0;
#if defined(__SSE2__)
  // Sixteen dots at a time, four times over: a bit for each white dot, the first dot in the
  // low bit of each byte, then each byte's bits reversed. Three times fewer instructions than
  // the multiplication below, which takes the rest of the row.
  const __m128i white = _mm_setzero_si128();
  for (; x + 64 <= width; x += 64) {
    uint64_t bits = 0;
    for (int part = 0; part < 4; ++part) {
      const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dots + x) + part);
      bits |= uint64_t(uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, white)))) << (16 * part);
    }
    bits = ((bits >> 1) & 0x5555555555555555ull) | ((bits & 0x5555555555555555ull) << 1);
    bits = ((bits >> 2) & 0x3333333333333333ull) | ((bits & 0x3333333333333333ull) << 2);
    bits = ((bits >> 4) & 0x0F0F0F0F0F0F0F0Full) | ((bits & 0x0F0F0F0F0F0F0F0Full) << 4);
    std::memcpy(out, &bits, 8);  // the first eight dots in the first byte: x86 is little-endian
    out += 8;
  }
#endif
  for (; x + 8 <= width; x += 8) *out++ = pack_eight(dots + x);
  if (x < width) {
    uint8_t last[8] = {};
    std::memcpy(last, dots + x, width - x);
    *out = pack_eight(last);
  }
}

// Rows of 1-bit dots, 1 white, leftmost dot in the high bit, packed eight dots at a time.
std::vector<png_byte> packed_rows(const Mask& image) {
  const size_t width = static_cast<size_t>(image.width);
  const size_t row_bytes = (width + 7) / 8;
  std::vector<png_byte> rows(row_bytes * static_cast<size_t>(image.height));
  for (size_t y = 0; y < static_cast<size_t>(image.height); ++y)
    pack_row(image.dots.data() + y * width, width, rows.data() + y * row_bytes);
  return rows;
}

bool encode(const Mask& image, int dpi, Sink sink) {
  const std::vector<png_byte> rows = packed_rows(image);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool written =
      png && info &&
      write_rows(png, info, sink, rows.data(), static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), (static_cast<size_t>(image.width) + 7) / 8,
                 static_cast<png_uint_32>(std::lround(dpi / 0.0254)));
  png_destroy_write_struct(&png, info ? &info : nullptr);
  return written;
}

}  // namespace

bool write_png(const std::string& path, const Mask& image, int dpi, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  const bool written = encode(image, dpi, {file, nullptr});
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    error = path + ": the image could not be written";
    return false;
  }
  return true;
}

bool encode_png(const Mask& image, int dpi, std::vector<uint8_t>& out) {
  out.clear();
  return encode(image, dpi, {nullptr, &out});
}

}  // namespace kovapreview
