// The picture pipeline on label-sized and poster-sized 24-bit BMPs: drawing, stretching,
// turning, reduction to 1 bit and PCX encoding. Reports dots per second (items per second).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/state.h"
#include "graphics/conversion.h"
#include "graphics/packed_bitmap.h"

namespace {

using namespace winkova;

// A packed 24-bit bitmap (information header and pixels) with large flat areas, edges and
// noise, as a scanned logo or photo would have.
std::vector<uint8_t> packed_picture(int width, int height) {
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and gets 16, while
  // 1200 needs 3600 and gets no padding.
  const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
  // The zero fill also supplies the header fields that are not set below, among them compression
  // 0, which means plain uncompressed pixels, and any row padding.
  std::vector<uint8_t> data(40 + static_cast<size_t>(stride) * height, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) data[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put32(0, 40);
  put32(4, static_cast<uint32_t>(width));
  // A positive height means that rows are stored bottom first, so y = 0 below is the bottom row of
  // the picture.
  put32(8, static_cast<uint32_t>(height));
  data[12] = 1;
  data[14] = 24;
  uint32_t noise = 1;
  for (int y = 0; y < height; ++y) {
    uint8_t* row = data.data() + 40 + static_cast<size_t>(stride) * y;
    for (int x = 0; x < width; ++x) {
      // Unsigned arithmetic wraps modulo 2^32, and the fixed seed gives the same picture in every
      // run, so results stay comparable. The top byte is used below because the low bits of such a
      // generator repeat after short periods.
      noise = noise * 1664525 + 1013904223;
      // Tiles of 97 x 61 pixels cycle through flat grey, gradient and noise. At x = 100, y = 0 the
      // sum is 1 + 0, so the pixel is gradient with grey 100.
      const int band = ((x / 97) + (y / 61)) % 3;
      const uint8_t grey = band == 0   ? 250
                           : band == 1 ? static_cast<uint8_t>((x + y) & 0xFF)
                                       : static_cast<uint8_t>(noise >> 24);
      row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = grey;
    }
  }
  return data;
}

void convert(benchmark::State& bench, int width, int height, int target_width, int target_height,
             int rotation) {
  const std::vector<uint8_t> data = packed_picture(width, height);
  const PackedBitmap bitmap = packed_bitmap_at(data.data(), read_info_header(data.data()));
  for (auto _ : bench) {
    if (On_ConvertToMonoBmp(bitmap, target_width, target_height, rotation) != 0) {
      // SkipWithError does not leave the loop by itself, so the break has to follow it.
      bench.SkipWithError("conversion failed");
      break;
    }
    benchmark::DoNotOptimize(state().graphic_data.length());
  }
  // A target of 0 stands for the picture's own size. Dots are counted on the output side: the
  // shrinking case counts 1200 x 1800 = 2160000 per iteration, not the 34560000 it starts from.
  const int64_t dots =
      int64_t{target_width ? target_width : width} * (target_height ? target_height : height);
  bench.SetItemsProcessed(bench.iterations() * dots);
  bench.counters["pcx_bytes"] = state().graphic_data.length();
}

void BM_Convert1200x1800(benchmark::State& s) { convert(s, 1200, 1800, 0, 0, 0); }
void BM_Convert1200x1800Rotated(benchmark::State& s) { convert(s, 1200, 1800, 0, 0, 1); }
void BM_Convert4800x7200(benchmark::State& s) { convert(s, 4800, 7200, 0, 0, 0); }
void BM_Enlarge1200x1800To2400x3600(benchmark::State& s) { convert(s, 1200, 1800, 2400, 3600, 0); }
void BM_Shrink4800x7200To1200x1800(benchmark::State& s) { convert(s, 4800, 7200, 1200, 1800, 0); }

// The same 1200 x 1800 picture read from a BMP file.
void BM_ReadBmpFile1200x1800(benchmark::State& bench) {
  const std::vector<uint8_t> packed = packed_picture(1200, 1800);
  const std::string path = "/tmp/winkova-bench-" + std::to_string(::getpid()) + ".bmp";
  std::string file = std::string("BM") + std::string(12, '\0');
  // The pixels start after the 14-byte file header and the 40-byte information header. The offset
  // goes into bytes 10 to 13; the other file header fields after "BM" stay 0.
  const uint32_t offset = 54;
  for (int i = 0; i < 4; ++i) file[10 + i] = static_cast<char>(offset >> (8 * i));
  file.append(packed.begin(), packed.end());
  std::FILE* out = std::fopen(path.c_str(), "wb");
  std::fwrite(file.data(), 1, file.size(), out);
  std::fclose(out);
  for (auto _ : bench) {
    if (On_ReadBMPFile(path.c_str(), 0, 0, 0) != 0) {
      bench.SkipWithError("reading failed");
      break;
    }
  }
  // A failed read breaks out of the loop rather than returning, so the file is removed in that
  // case too.
  std::remove(path.c_str());
  bench.SetItemsProcessed(bench.iterations() * 1200 * 1800);
}

BENCHMARK(BM_Convert1200x1800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert1200x1800Rotated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert4800x7200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Enlarge1200x1800To2400x3600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Shrink4800x7200To1200x1800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBmpFile1200x1800)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
