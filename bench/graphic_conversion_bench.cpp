// The picture pipeline on label-sized and poster-sized 24-bit BMPs: drawing, stretching,
// turning, reduction to 1 bit and PCX encoding. Reports dots per second (items per second).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_picture.h"
#include "core/state.h"
#include "graphics/conversion.h"
#include "graphics/packed_bitmap.h"

namespace {

using namespace winkova;

using benchmarks::packed_picture;

// Times only the conversion: the picture is built once before the loop, and `data` stays alive
// through it because `bitmap` is made from its address. A target width or height of 0 counts as
// the source's own in the dot total.
void convert(benchmark::State& bench, int width, int height, int target_width, int target_height,
             int rotation) {
  const std::vector<uint8_t> data = packed_picture(width, height);
  const PackedBitmap bitmap = packed_bitmap_at(data.data(), read_info_header(data.data()));
  for (auto _ : bench) {
    if (On_ConvertToMonoBmp(bitmap, target_width, target_height, rotation) != 0) {
      // SkipWithError only marks the run as failed; the break is what leaves the loop.
      bench.SkipWithError("conversion failed");
      break;
    }
    benchmark::DoNotOptimize(state().graphic_data.length());
  }
  // Counts the dots of the result, not of the source: enlarging 1200x1800 to 2400x3600 counts
  // 8,640,000 a pass, shrinking 4800x7200 to 1200x1800 only 2,160,000.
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

// The same pictures read from a BMP file: unscaled and unturned, read straight into the 1-bit
// graphic.
void read_bmp_file(benchmark::State& bench, int width, int height) {
  const std::vector<uint8_t> packed = packed_picture(width, height);
  // The process id keeps two runs at once from sharing a file; within one process each benchmark
  // rewrites the name and removes it afterwards.
  const std::string path = "/tmp/winkova-bench-" + std::to_string(::getpid()) + ".bmp";
  const std::string file = benchmarks::bmp_file_of(packed);
  std::FILE* out = std::fopen(path.c_str(), "wb");
  std::fwrite(file.data(), 1, file.size(), out);
  // Closing flushes the buffered bytes, so the reads by path below find the whole file.
  std::fclose(out);
  for (auto _ : bench) {
    if (On_ReadBMPFile(path.c_str(), 0, 0, 0) != 0) {
      bench.SkipWithError("reading failed");
      break;
    }
  }
  // Also reached after a failed read, since the loop is left by break and not by return.
  std::remove(path.c_str());
  // The iteration count comes first so that the product is 64-bit: at 34,560,000 dots a pass, 63
  // passes would overflow an int.
  bench.SetItemsProcessed(bench.iterations() * width * height);
}
void BM_ReadBmpFile1200x1800(benchmark::State& s) { read_bmp_file(s, 1200, 1800); }
void BM_ReadBmpFile4800x7200(benchmark::State& s) { read_bmp_file(s, 4800, 7200); }

BENCHMARK(BM_Convert1200x1800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert1200x1800Rotated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert4800x7200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Enlarge1200x1800To2400x3600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Shrink4800x7200To1200x1800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBmpFile1200x1800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBmpFile4800x7200)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main, which runs the benchmarks registered above.
BENCHMARK_MAIN();
