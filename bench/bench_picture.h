// The picture the BMP benchmarks convert: a 24-bit bitmap with large flat areas, edges and
// noise, as a scanned logo or photo would have.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace winkova::benchmarks {

// The packed bitmap: the 40-byte information header, then the rows, bottom row first.
inline std::vector<uint8_t> packed_picture(int width, int height) {
  const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
  std::vector<uint8_t> data(40 + static_cast<size_t>(stride) * height, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) data[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put32(0, 40);
  put32(4, static_cast<uint32_t>(width));
  put32(8, static_cast<uint32_t>(height));
  data[12] = 1;
  data[14] = 24;
  uint32_t noise = 1;
  for (int y = 0; y < height; ++y) {
    uint8_t* row = data.data() + 40 + static_cast<size_t>(stride) * y;
    for (int x = 0; x < width; ++x) {
      noise = noise * 1664525 + 1013904223;
      const int band = ((x / 97) + (y / 61)) % 3;
      const uint8_t grey = band == 0   ? 250
                           : band == 1 ? static_cast<uint8_t>((x + y) & 0xFF)
                                       : static_cast<uint8_t>(noise >> 24);
      row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = grey;
    }
  }
  return data;
}

// The same as a BMP file: the 14-byte file header in front.
inline std::string bmp_file_of(const std::vector<uint8_t>& packed) {
  std::string file = std::string("BM") + std::string(12, '\0');
  const uint32_t size = static_cast<uint32_t>(14 + packed.size()), offset = 54;
  for (int i = 0; i < 4; ++i) {
    file[2 + i] = static_cast<char>(size >> (8 * i));
    file[10 + i] = static_cast<char>(offset >> (8 * i));
  }
  file.append(packed.begin(), packed.end());
  return file;
}

}  // namespace winkova::benchmarks
