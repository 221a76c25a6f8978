// The progress reports of a long write.
#include "progress.h"

#include <cstdio>

namespace kovaport {

Progress::Progress(uint16_t job, size_t total, KovaPortProgressHandler handler, void* user)
    : active_(true), job_(job), total_(total), handler_(handler), user_(user) {
  // Reports the start before any byte is written: a bar shows 0%, or 100% at once when the total
  // is 0.
  advance(0);
}

Progress::~Progress() {
  // The bar's line is still open, so it is ended here; last_percent_ stays -1 until a bar was
  // drawn.
  if (active_ && !handler_ && last_percent_ >= 0) std::fputc('\n', stderr);
}

void Progress::advance(size_t done) {
  if (!active_) return;
  if (handler_) {
    handler_(user_, job_, static_cast<uint32_t>(done), static_cast<uint32_t>(total_));
    return;
  }
  draw_bar(done);
}

void Progress::draw_bar(size_t done) {
  constexpr int kWidth = 40;
  const int percent = total_ ? static_cast<int>(done * 100 / total_) : 100;
  // Small writes within one percent draw nothing: of 1000 bytes, 10 to 19 done all give 1.
  if (percent == last_percent_) return;
  last_percent_ = percent;
  char bar[kWidth + 1];
  // Rounds down, so 99% fills 39 of 40 places and only 100% fills the bar.
  const int filled = percent * kWidth / 100;
  for (int i = 0; i < kWidth; ++i) bar[i] = i < filled ? '#' : '.';
  bar[kWidth] = '\0';
  std::fprintf(stderr, "\rJob %u [%s] %3d%%", static_cast<unsigned>(job_), bar, percent);
  std::fflush(stderr);
}

}  // namespace kovaport
