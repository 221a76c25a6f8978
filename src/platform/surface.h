// Raster surfaces of 32-bit RGB dots, and the whole-picture operations that the graphics
// pipeline runs on them: stretching, turning, and reduction to a 1-bit graphic. These work on
// the dot rows directly; nothing here goes through a drawing context dot by dot. The same on
// every system: the neutral surface.cpp defines them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace winkova::platform {

// One dot: 0x00RRGGBB.
using Rgb = uint32_t;
inline constexpr Rgb kBlack = 0x000000;
inline constexpr Rgb kWhite = 0xFFFFFF;

inline constexpr Rgb rgb(uint32_t red, uint32_t green, uint32_t blue) {
  return (red << 16) | (green << 8) | blue;
}

// The black-or-white rule: the nearer of the two in RGB space, all channels weighing the same.
inline constexpr bool is_white(Rgb dot) {
  return ((dot >> 16) & 0xFF) + ((dot >> 8) & 0xFF) + (dot & 0xFF) >= 383;
}

// Every surface is at most this many dots on a side (the PCX header holds 16-bit extents)
// and this many dots in all (1 GiB of dots).
inline constexpr int kMaxSurfaceSide = 65535;
inline constexpr int64_t kMaxSurfaceDots = int64_t{1} << 28;

// Whether a surface of width x height dots may be made at all.
bool surface_size_allowed(int64_t width, int64_t height);
// Whether a surface of that many dots may be made now (within the limit of the test hook
// below): for bitmaps whose dots the system allocates.
bool surface_dots_available(int64_t dots);

class Surface {
 public:
  Surface() = default;
  Surface(Surface&& other) noexcept
      : width_(std::exchange(other.width_, 0)),
        height_(std::exchange(other.height_, 0)),
        dots_(std::exchange(other.dots_, nullptr)),
        owned_(std::move(other.owned_)) {}
  Surface& operator=(Surface&& other) noexcept {
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    dots_ = std::exchange(other.dots_, nullptr);
    owned_ = std::move(other.owned_);
    return *this;
  }

  // A white surface of width x height dots; none when the size is not allowed or memory is
  // short.
  static std::optional<Surface> create(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  Rgb* row(int y) { return dots_ + static_cast<size_t>(y) * width_; }
  const Rgb* row(int y) const { return dots_ + static_cast<size_t>(y) * width_; }
  std::span<Rgb> dots() { return {dots_, size()}; }
  std::span<const Rgb> dots() const { return {dots_, size()}; }

  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // The dot at (x, y); white outside the surface.
  Rgb get(int x, int y) const { return contains(x, y) ? row(y)[x] : kWhite; }
  // Sets one dot; a dot outside the surface is ignored.
  void set(int x, int y, Rgb dot) {
    if (contains(x, y)) row(y)[x] = dot;
  }
  void fill(Rgb dot);
  // Sets the dots x0..x1 (both included) of row y, clipped to the surface.
  void fill_span(int y, int x0, int x1, Rgb dot);
  // Sets the rectangle [x0, x1) x [y0, y1), clipped to the surface.
  void fill_rect(int x0, int y0, int x1, int y1, Rgb dot);

  // A surface whose dots are not set yet, for a caller that sets every one.
  static std::optional<Surface> create_unset(int width, int height);
  // A surface over width x height dots that others own (a bitmap's), rows top to bottom; it
  // lives no longer than they do.
  static Surface over(Rgb* dots, int width, int height) {
    Surface surface;
    surface.dots_ = dots;
    surface.width_ = width;
    surface.height_ = height;
    return surface;
  }

 private:
  size_t size() const { return static_cast<size_t>(width_) * height_; }
  int width_ = 0;
  int height_ = 0;
  Rgb* dots_ = nullptr;
  std::unique_ptr<Rgb[]> owned_;  // the dots, unless the surface is over others' dots
};

// Draws `source` into the whole of `target`, each axis stretched on its own. Enlarging
// repeats dots (each target dot takes the source dot nearest its centre); shrinking combines
// the source rows and columns that fall on one target row or column by a bitwise AND of their
// colours, so that dark colours survive the reduction.
void stretch(const Surface& source, Surface& target);

// The picture turned: rotation 1 a quarter turn clockwise, 2 a half turn, 3 a quarter turn
// counter-clockwise, 0 a plain copy. A quarter turn swaps width and height. None when memory
// is short.
std::optional<Surface> rotated(const Surface& source, int rotation);

// A picture of 1-bit dots: rows of `stride` bytes (ceil(width / 8) rounded up to a multiple of
// 4), top row first, leftmost dot in bit 7, 1 white and 0 black, every bit beyond the width
// white.
struct MonoGraphic {
  int width = 0;
  int height = 0;
  uint32_t stride = 0;
  std::vector<uint8_t> bits;

  static uint32_t stride_for(int width) {
    return ((static_cast<uint32_t>(width) + 7) / 8 + 3) & ~3u;
  }
  // An all-white graphic, pad bytes and the bits beyond the width included. Throws
  // std::bad_alloc when memory is short.
  static MonoGraphic white(int width, int height);
  const uint8_t* row(int y) const { return bits.data() + static_cast<size_t>(y) * stride; }
  // Whether the dot at (x, y) is black (printed).
  bool black(int x, int y) const { return ((row(y)[x / 8] >> (7 - x % 8)) & 1) == 0; }
};

// One row of dots as bits by the black-or-white rule, 1 for white; the bits of a last partial
// byte beyond the width stay as they are.
void pack_row(const Rgb* in, int width, uint8_t* out);

// Reads a surface back as 1-bit dots by the black-or-white rule, the bits beyond the width
// white, the picture turned by `rotation` as rotated() turns it (without a turned copy of the
// surface). Throws std::bad_alloc when memory is short.
MonoGraphic to_mono(const Surface& surface, int rotation = 0);

namespace testing {
// Makes every later surface larger than `dots` dots fail to be made, as exhausted memory
// would. kMaxSurfaceDots restores the limit.
void set_surface_dot_limit(int64_t dots);
}  // namespace testing

}  // namespace winkova::platform
