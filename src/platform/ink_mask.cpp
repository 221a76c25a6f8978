/*
 * Makes blank pictures within size limits and inks clipped rectangles.
 */
#include "platform/ink_mask.h"

#include <algorithm>
#include <new>

namespace winkova::platform {

InkMask::InkMask(int width, int height) : width_(width), height_(height) {
  // Negative sides must be caught before the casts to size_t; the product is taken in 64 bits,
  // since 65535 x 65535 overflows an int.
  if (width < 0 || height < 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
      int64_t{width} * height > kMaxPictureDots)
    throw std::bad_alloc();
  dots_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
}

void InkMask::fill(int x0, int y0, int x1, int y1) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, width_);
  y1 = std::min(y1, height_);
  for (int y = y0; y < y1; ++y)
    if (x0 < x1) std::fill(dots_.begin() + index(x0, y), dots_.begin() + index(x1, y), 1);
}

}  // namespace winkova::platform
