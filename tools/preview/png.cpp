/*
 * Packs a mask into 1-bit rows and has libpng write them to a file. The row buffer, the file and
 * the libpng structures belong to write_png, which releases them whether or not the writing
 * worked. The drawing calls sit apart in write_rows, which turns a libpng error into a false
 * result.
 */
#include "preview/png.h"

#include <png.h>

#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace winkova::preview {

namespace {

// The libpng part, free of objects with destructors because libpng reports errors by longjmp.
bool write_rows(png_structp png, png_infop info, std::FILE* file, const png_byte* rows,
                png_uint_32 width, png_uint_32 height, size_t row_bytes, png_uint_32 per_metre) {
  // Must come before the calls below: an error in one of them jumps back here, and setjmp then
  // returns nonzero.
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, per_metre, per_metre, PNG_RESOLUTION_METER);
  png_write_info(png, info);
  for (png_uint_32 y = 0; y < height; ++y) png_write_row(png, rows + y * row_bytes);
  png_write_end(png, info);
  return true;
}

}  // namespace

bool write_png(const std::string& path, const Mask& image, int dpi, std::string& error) {
  // Rows of 1-bit dots, 1 white, leftmost dot in the high bit.
  const size_t row_bytes = static_cast<size_t>(image.width + 7) / 8;
  // Starts all white, so only black dots need work and the padding bits stay white. Dot 10 clears
  // 0x20 in byte 1 of its row.
  std::vector<png_byte> rows(row_bytes * static_cast<size_t>(image.height), png_byte{0xFF});
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.at(x, y))
        rows[static_cast<size_t>(y) * row_bytes + static_cast<size_t>(x) / 8] &=
            static_cast<png_byte>(~(0x80 >> (x % 8)));
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Dots per inch become dots per metre: 300 gives 11811.
  const bool written =
      png && info &&
      write_rows(png, info, file, rows.data(), static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), row_bytes,
                 static_cast<png_uint_32>(std::lround(dpi / 0.0254)));
  png_destroy_write_struct(&png, info ? &info : nullptr);
  // Closing flushes what is still buffered, so a full disk may show only here.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    error = path + ": the image could not be written";
    return false;
  }
  return true;
}

}  // namespace winkova::preview
