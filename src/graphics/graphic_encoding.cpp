#include "graphics/graphic_encoding.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "core/buffer.h"
#include "core/compose.h"
#include "core/state.h"

namespace winkova {
namespace {

// Overwrites two bytes in place, low byte first, so `out` must already reach past `at + 1`; bits
// above the sixteenth are dropped.
void put16(std::string& out, size_t at, uint32_t value) {
  out[at] = static_cast<char>(value & 0xFF);
  out[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& out, size_t at, uint32_t value) {
  put16(out, at, value & 0xFFFF);
  put16(out, at + 2, value >> 16);
}

// Writes the diagnostic copy; a copy that can't be written is left out, since it is only an
// aid and the graphic itself is sound.
void save_diagnostic_copy(const platform::MonoGraphic& graphic, const std::string& path) {
  const std::string bytes = diagnostic_bmp(graphic);
  // unique_ptr doesn't call its deleter on a null pointer, so a failed fopen never reaches fclose.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (file) std::fwrite(bytes.data(), 1, bytes.size(), file.get());
}

}  // namespace

std::string pcx_header(const platform::MonoGraphic& graphic) {
  std::string header(128, '\0');
  header[0] = 10;  // manufacturer
  header[1] = 5;   // version
  header[2] = 1;   // run-length encoding
  header[3] = 1;   // bits per pixel per plane
  // The header holds the last column and row, not the counts: a width of 16 is stored as 15. The
  // first column and row, at offsets 4 and 6, stay zero.
  put16(header, 8, static_cast<uint32_t>(graphic.width - 1));
  put16(header, 10, static_cast<uint32_t>(graphic.height - 1));
  put16(header, 12, 3);  // horizontal resolution
  put16(header, 14, 3);  // vertical resolution
  header[65] = 1;        // planes
  // Must equal the length given to encode_pcx_row, because a reader splits the decoded bytes into
  // rows by this field.
  put16(header, 66, graphic.stride);
  put16(header, 68, 1);  // palette information
  return header;
}

uint8_t* encode_pcx_row(const uint8_t* row, uint32_t length, uint8_t* out) {
  uint32_t i = 0;
  while (i < length) {
    const uint8_t v = row[i];
    uint32_t run = 1;
    while (i + run < length && row[i + run] == v) ++run;
    i += run;
    if (run == 1) {
      if (v >= 0xC0) *out++ = 0xC1;
      *out++ = v;
      continue;
    }
    for (uint32_t k = run / 63; k > 0; --k) {
      *out++ = 0xFF;
      *out++ = v;
    }
    if (run % 63 != 0) {
      *out++ = static_cast<uint8_t>(0xC0 + run % 63);
      *out++ = v;
    }
  }
  return out;
}

void encode_pcx_row(const uint8_t* row, uint32_t length, std::string& out) {
  const size_t at = out.size();
  out.resize(at + 2 * size_t{length});
  auto* start = reinterpret_cast<uint8_t*>(out.data() + at);
  out.resize(at + static_cast<size_t>(encode_pcx_row(row, length, start) - start));
}

// Replaces whatever `out` held, whereas encode_pcx_row appends.
void encode_pcx(const platform::MonoGraphic& graphic, std::string& out) {
  out = pcx_header(graphic);
  for (int y = 0; y < graphic.height; ++y) encode_pcx_row(graphic.row(y), graphic.stride, out);
}

std::string diagnostic_bmp(const platform::MonoGraphic& graphic) {
  const uint32_t image_size = graphic.stride * static_cast<uint32_t>(graphic.height);
  std::string bmp(62, '\0');
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(bmp, 2, 62 + image_size);
  put32(bmp, 10, 62);
  put32(bmp, 14, 40);
  put32(bmp, 18, static_cast<uint32_t>(graphic.width));
  put32(bmp, 22, static_cast<uint32_t>(graphic.height));
  put16(bmp, 26, 1);
  put16(bmp, 28, 1);
  put32(bmp, 34, image_size);
  put32(bmp, 38, 120);
  put32(bmp, 42, 120);
  put32(bmp, 46, 2);
  put32(bmp, 50, 2);
  // Colour table: black, then white.
  bmp[58] = bmp[59] = bmp[60] = '\xFF';
  bmp.reserve(bmp.size() + image_size);
  for (int y = graphic.height - 1; y >= 0; --y) {
    bmp.append(reinterpret_cast<const char*>(graphic.row(y)), graphic.stride);
  }
  return bmp;
}

int On_EncodeGraphic(const platform::Surface& surface) { return encode_turned(surface, 0); }

int encode_turned(const platform::Surface& surface, int rotation) {
  return encode_graphic(platform::to_mono(surface, rotation));
}

int encode_graphic(const platform::MonoGraphic& graphic) {
  LibraryState& s = state();
  if (s.bmp_save != 0) save_diagnostic_copy(graphic, s.bmp_save_path);
  Buffer& data = s.graphic_data;
  data.clear();
  append(data, pcx_header(graphic));
  // Rows are appended one by one, so that a growth failure leaves out only what it must.
  std::vector<uint8_t> encoded(2 * static_cast<size_t>(graphic.stride));
  for (int y = 0; y < graphic.height; ++y) {
    const uint8_t* end = encode_pcx_row(graphic.row(y), graphic.stride, encoded.data());
    append(data, encoded.data(), static_cast<uint32_t>(end - encoded.data()));
  }
  return 0;
}

void queue_graphic_download(std::string_view name, std::span<const uint8_t> bytes) {
  Buffer& output = state().output;
  // The printer takes the raw bytes by this count, so it has to match the append below exactly.
  append(output,
         (Command("GM").quoted(name) << static_cast<uint32_t>(bytes.size()) << '\n').view());
  append(output, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

void place_graphic(int x, int y, std::string_view name) {
  append(state().label_body, (Command("GG") << x << ',' << y << ',').quoted(name).crlf().view());
}

void download_and_place(int x, int y, std::string_view name) {
  const Buffer& data = state().graphic_data;
  queue_graphic_download(name, data.bytes());
  place_graphic(x, y, name);
}

}  // namespace winkova
