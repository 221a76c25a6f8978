// A label page as the raster arrives, and its inked parts as 1-bit pictures: 1-bit content
// (text, bars) is thresholded so that edges stay where they are, continuous tones (photos) are
// dithered, and blank rows and margins are left out, since every dot sent costs the printer
// time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kova_app {

// How grey becomes black or white.
enum class Rendering {
  kThreshold,  // black below the middle grey (text, barcodes, line art)
  kDither,     // an ordered 16 x 16 dither (photos)
  kByTile,     // each 16 x 16 tile by its content: dithered where most of it is mid-tones
};

// The ordered-dither threshold 1..254 of dot (x, y): a dot whose ink reaches it is black.
uint8_t dither_threshold(unsigned x, unsigned y);

// A page of ink values, 0 white to 255 black, a byte a dot.
class PageRaster {
 public:
  PageRaster(unsigned width, unsigned height);
  unsigned width() const { return width_; }
  unsigned height() const { return height_; }

  // Row y as the raster gives it, `bits` 1 or 8 a dot: set bits or high values are black when
  // `high_is_black` (the K colour spaces), white otherwise (grey). Rows outside the page are
  // ignored.
  void set_row(unsigned y, const unsigned char* line, int bits, bool high_is_black);
  uint8_t ink(unsigned x, unsigned y) const { return ink_[static_cast<size_t>(y) * width_ + x]; }

 private:
  unsigned width_, height_;
  std::vector<uint8_t> ink_;
};

// An inked part of the page as KovaCreateBitmap takes it: rows of ceil(width / 8) bytes, the
// leftmost dot in bit 7, 1 white and 0 black; placed with its top-left corner at x, y.
struct Band {
  int x = 0, y = 0, width = 0, height = 0;
  std::vector<uint8_t> bits;
};

// The inked parts of `page`, top to bottom: runs of rows with ink, joined across fewer than
// `join_rows` blank rows, each cut to the columns its ink spans. None for a blank page.
std::vector<Band> inked_bands(const PageRaster& page, Rendering rendering, unsigned join_rows = 24);

}  // namespace kova_app
