// A picture of ink: one byte per dot, 1 where something was drawn, rows top to bottom. The
// font engine draws into it; callers put it on a drawing surface. The same on every system:
// the neutral ink_mask.cpp defines it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace winkova::platform {

// The largest picture drawn (dots on a side, and dots in all): beyond it drawing fails as an
// exhausted heap would (std::bad_alloc).
inline constexpr int kMaxPictureSide = 65535;
inline constexpr int64_t kMaxPictureDots = int64_t{1} << 26;

class InkMask {
 public:
  InkMask() = default;
  // A blank picture; throws std::bad_alloc beyond the limits above.
  InkMask(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool at(int x, int y) const { return dots_[index(x, y)] != 0; }
  const uint8_t* row(int y) const { return dots_.data() + index(0, y); }

  // Ink at one dot, or over [x0, x1) x [y0, y1); whatever lies outside the picture is cut.
  void set(int x, int y) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) dots_[index(x, y)] = 1;
  }
  void fill(int x0, int y0, int x1, int y1);

  bool operator==(const InkMask&) const = default;

 private:
  size_t index(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  }
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> dots_;
};

}  // namespace winkova::platform
