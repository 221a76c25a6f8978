/*
 * Turns a page of ink values into cropped 1-bit bands. Rows are first stored as ink with set_row,
 * whatever their polarity or depth. inked_bands then makes the whole page black and white, marks
 * the rows with a black dot, groups them into runs and packs each run into a band. Blankness is
 * therefore judged after rendering: faint grey that renders white yields no band.
 */
#include "page.h"

#include <algorithm>
#include <array>

namespace kova_app {
namespace {

constexpr unsigned kTile = 16;

// The 16 x 16 ordered-dither thresholds 1..254 (a Bayer matrix): a dot is black when its ink
// reaches its threshold, so that full ink is always black and none always white.
const std::array<std::array<uint8_t, kTile>, kTile>& dither_thresholds() {
  // Built on the first call and shared by later ones; C++ makes this initialization safe across
  // threads.
  static const auto table = [] {
    std::array<std::array<uint8_t, kTile>, kTile> t{};
    for (unsigned y = 0; y < kTile; ++y)
      for (unsigned x = 0; x < kTile; ++x) {
        unsigned v = 0;
        for (unsigned bit = 0; bit < 4; ++bit) {  // interleave the bits of x ^ y and y
          const unsigned xb = ((x ^ y) >> bit) & 1, yb = (y >> bit) & 1;
          // The lowest coordinate bits land in the highest bits of v, so neighbouring dots get
          // distant thresholds: (0,0) gives v = 0 and threshold 1, (1,0) gives v = 128 and
          // threshold 127.
          v |= (xb << (2 * (3 - bit) + 1)) | (yb << (2 * (3 - bit)));
        }
        t[y][x] = static_cast<uint8_t>(1 + v * 253 / 255);
      }
    return t;
  }();
  return table;
}

constexpr uint8_t kMiddle = 128;
// Ink values that are neither nearly white nor nearly black: a tile mostly of them is a tone.
bool mid_tone(uint8_t ink) { return ink >= 32 && ink <= 223; }

// The page as black (true) and white dots.
std::vector<bool> binarize(const PageRaster& page, Rendering rendering) {
  const unsigned w = page.width(), h = page.height();
  std::vector<bool> black(static_cast<size_t>(w) * h);
  const auto& thresholds = dither_thresholds();
  for (unsigned ty = 0; ty < h; ty += kTile) {
    for (unsigned tx = 0; tx < w; tx += kTile) {
      // Tiles at the right and bottom edges are cut to the page, and the majority below is taken
      // over the dots they really have.
      const unsigned x1 = std::min(tx + kTile, w), y1 = std::min(ty + kTile, h);
      bool dither = rendering == Rendering::kDither;
      if (rendering == Rendering::kByTile) {
        unsigned tones = 0;
        for (unsigned y = ty; y < y1; ++y)
          for (unsigned x = tx; x < x1; ++x) tones += mid_tone(page.ink(x, y));
        // Exactly half is not enough: a full tile of 256 dots needs 129 mid-tones to be dithered.
        dither = tones * 2 > (x1 - tx) * (y1 - ty);
      }
      for (unsigned y = ty; y < y1; ++y)
        for (unsigned x = tx; x < x1; ++x) {
          const uint8_t ink = page.ink(x, y);
          // Thresholds are indexed by page position, so the pattern runs on unbroken between
          // adjacent dithered tiles.
          black[static_cast<size_t>(y) * w + x] =
              dither ? ink >= thresholds[y % kTile][x % kTile] : ink >= kMiddle;
        }
    }
  }
  return black;
}

// Rows top to bottom - 1 must hold at least one black dot; otherwise left stays at page_width,
// right at 0, and the width is meaningless.
Band make_band(const std::vector<bool>& black, unsigned page_width, unsigned top, unsigned bottom) {
  unsigned left = page_width, right = 0;
  for (unsigned y = top; y < bottom; ++y)
    for (unsigned x = 0; x < page_width; ++x)
      if (black[static_cast<size_t>(y) * page_width + x]) {
        left = std::min(left, x);
        right = std::max(right, x + 1);
      }
  Band band;
  band.x = static_cast<int>(left);
  band.y = static_cast<int>(top);
  band.width = static_cast<int>(right - left);
  band.height = static_cast<int>(bottom - top);
  const size_t row_bytes = (static_cast<size_t>(band.width) + 7) / 8;
  // All bits start white, so the padding after the last column stays 1; a width of 20 takes 3
  // bytes with 4 padding bits.
  band.bits.assign(row_bytes * static_cast<size_t>(band.height), 0xFF);
  for (unsigned y = top; y < bottom; ++y)
    for (unsigned x = left; x < right; ++x)
      if (black[static_cast<size_t>(y) * page_width + x]) {
        const size_t i = (y - top) * row_bytes + (x - left) / 8;
        // Clears one dot: band column 10 is in byte 1, mask 0x80 >> 2 = 0x20.
        band.bits[i] = static_cast<uint8_t>(band.bits[i] & ~(0x80u >> ((x - left) % 8)));
      }
  return band;
}

}  // namespace

uint8_t dither_threshold(unsigned x, unsigned y) {
  return dither_thresholds()[y % kTile][x % kTile];
}

PageRaster::PageRaster(unsigned width, unsigned height)
    : width_(width), height_(height), ink_(static_cast<size_t>(width) * height, 0) {}

// A null line leaves the row as it was, white at first. The line must hold width bytes, or
// ceil(width / 8) for 1-bit data; a depth other than 1 is read as 8.
void PageRaster::set_row(unsigned y, const unsigned char* line, int bits, bool high_is_black) {
  if (y >= height_ || !line) return;
  uint8_t* row = &ink_[static_cast<size_t>(y) * width_];
  for (unsigned x = 0; x < width_; ++x) {
    if (bits == 1) {
      const bool set = (line[x / 8] & (0x80u >> (x % 8))) != 0;
      row[x] = set == high_is_black ? 255 : 0;
    } else {
      row[x] = high_is_black ? line[x] : static_cast<uint8_t>(255 - line[x]);
    }
  }
}

std::vector<Band> inked_bands(const PageRaster& page, Rendering rendering, unsigned join_rows) {
  const unsigned w = page.width(), h = page.height();
  const std::vector<bool> black = binarize(page, rendering);
  std::vector<bool> inked(h, false);
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w && !inked[y]; ++x) inked[y] = black[static_cast<size_t>(y) * w + x];
  std::vector<Band> bands;
  unsigned y = 0;
  while (y < h) {
    if (!inked[y]) {
      ++y;
      continue;
    }
    unsigned top = y, bottom = y + 1, blank = 0;
    // With join_rows 24, a gap of 23 blank rows is bridged and one of 24 ends the band.
    for (unsigned r = y + 1; r < h && blank < join_rows; ++r) {
      if (inked[r]) {
        // Only an inked row moves the bottom, so trailing blank rows never enter the band.
        bottom = r + 1;
        blank = 0;
      } else {
        ++blank;
      }
    }
    bands.push_back(make_band(black, w, top, bottom));
    y = bottom;
  }
  return bands;
}

}  // namespace kova_app
