// TrueType text rendered to a graphic: a 100-character line at 48 dots and a block of 20 such
// lines, each through the whole path (font, measuring, drawing, 1-bit read-back, PCX); and a
// soft font of the 96 ASCII glyphs. Reports characters per second (items per second).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "core/state.h"
#include "winkova.h"

namespace {

using winkova::state;

// 89 characters long, so a 100-character line needs it once whole and then its first 11 characters
// again.
const std::string kLine =
    "Lot 2024-11-07 / Batch A17 - Store below 25 C, keep dry. Handle with care: FRAGILE glass!";

// Appends whole copies of the sentence until the text is long enough, then cuts it to size. For
// 100, two copies give 178 characters and the cut leaves the sentence followed by "Lot 2024-11".
std::string line_of(size_t length) {
  std::string line;
  while (line.size() < length) line += kLine;
  line.resize(length);
  return line;
}

// `characters` is what one iteration counts for in the rate, and the caller must keep it in step
// with `text`. For the block it is 2000, though the string holds 2038 bytes with its 19 line
// breaks.
void render(benchmark::State& bench, const std::string& text, int characters) {
  K_CreatePrn(10, "/dev/null");
  for (auto _ : bench) {
    // Both buffers are emptied before each call, so that a later iteration doesn't start with the
    // text composed by the earlier ones.
    state().output.clear();
    state().label_body.clear();
    if (K_Prn_Text_TrueType(0, 0, 48, "Times New Roman", 0, 0, 0, 0, 0, "BENCH", text.c_str()) !=
        0) {
      bench.SkipWithError("rendering failed");
      break;
    }
    benchmark::DoNotOptimize(state().graphic_data.length());
  }
  bench.SetItemsProcessed(bench.iterations() * characters);
  // Read once after the loop, so it reports the graphic data as the last iteration left it.
  bench.counters["pcx_bytes"] = state().graphic_data.length();
  K_ClosePrn();
}

void BM_TrueTypeLine100At48Dots(benchmark::State& bench) { render(bench, line_of(100), 100); }
BENCHMARK(BM_TrueTypeLine100At48Dots)->Unit(benchmark::kMillisecond);

void BM_TrueTypeBlock20LinesAt48Dots(benchmark::State& bench) {
  std::string block;
  for (int i = 0; i < 20; ++i) block += (i ? "\r\n" : "") + line_of(100);
  render(bench, block, 2000);
}
BENCHMARK(BM_TrueTypeBlock20LinesAt48Dots)->Unit(benchmark::kMillisecond);

// Has a loop of its own because `render` fixes the argument after the font name at 0, and this
// case passes 2.
void BM_TrueTypeBlockTurnedAQuarter(benchmark::State& bench) {
  std::string block;
  for (int i = 0; i < 20; ++i) block += (i ? "\r\n" : "") + line_of(100);
  K_CreatePrn(10, "/dev/null");
  for (auto _ : bench) {
    state().output.clear();
    state().label_body.clear();
    K_Prn_Text_TrueType(0, 0, 48, "Times New Roman", 2, 0, 0, 0, 0, "BENCH", block.c_str());
  }
  bench.SetItemsProcessed(bench.iterations() * 2000);
  K_ClosePrn();
}
BENCHMARK(BM_TrueTypeBlockTurnedAQuarter)->Unit(benchmark::kMillisecond);

void BM_SoftFontAscii(benchmark::State& bench) {
  LOGFONTA lf;
  // Zeroes the fields that aren't set below, so no stack garbage reaches the font request.
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = 12;
  std::strcpy(lf.lfFaceName, "DejaVu Sans");
  K_CreatePrn(10, "/dev/null");
  for (auto _ : bench) {
    state().output.clear();
    state().label_body.clear();
    if (K_Make_SoftFont(0, 0, 0, 'a', 1, 1, 203, &lf, "Thank you") != 0) {
      bench.SkipWithError("making the font failed");
      break;
    }
  }
  // An item here is a glyph of the font, 96 for each call, and not a character of the printed
  // text.
  bench.SetItemsProcessed(bench.iterations() * 96);
  K_ClosePrn();
}
BENCHMARK(BM_SoftFontAscii)->Unit(benchmark::kMillisecond);

}  // namespace
