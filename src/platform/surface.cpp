#include "platform/surface.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace winkova::platform {
namespace {

int64_t g_dot_limit = kMaxSurfaceDots;

// Which source dots make up each target dot along one axis: `count` dots from `first`.
struct SourceRange {
  int first;
  int count;
};

// Enlarging (or keeping the size): the one source dot under the target dot's centre.
// Shrinking: the source dots are cut into `target` consecutive groups, so that every dropped
// dot is combined into a kept one.
std::vector<SourceRange> axis_map(int source, int target) {
  std::vector<SourceRange> map(static_cast<size_t>(target));
  const int64_t s = source;
  const int64_t t = target;
  for (int64_t j = 0; j < t; ++j) {
    if (t >= s) {
      map[j] = {static_cast<int>((2 * j + 1) * s / (2 * t)), 1};
    } else {
      const int64_t first = j * s / t;
      const int64_t end = std::max((j + 1) * s / t, first + 1);
      map[j] = {static_cast<int>(first), static_cast<int>(end - first)};
    }
  }
  return map;
}

// One target row from one source row, along the column map.
void resample_row(const Rgb* in, Rgb* out, const std::vector<SourceRange>& columns) {
  const size_t n = columns.size();
  for (size_t i = 0; i < n; ++i) {
    const SourceRange& c = columns[i];
    Rgb dot = in[c.first];
    for (int k = 1; k < c.count; ++k) dot &= in[c.first + k];
    out[i] = dot;
  }
}

// ANDs a further source row into a target row.
void resample_row_and(const Rgb* in, Rgb* out, const std::vector<SourceRange>& columns) {
  const size_t n = columns.size();
  for (size_t i = 0; i < n; ++i) {
    const SourceRange& c = columns[i];
    Rgb dot = in[c.first];
    for (int k = 1; k < c.count; ++k) dot &= in[c.first + k];
    out[i] &= dot;
  }
}

}  // namespace

namespace testing {
void set_surface_dot_limit(int64_t dots) { g_dot_limit = dots; }
}  // namespace testing

bool surface_size_allowed(int64_t width, int64_t height) {
  return width >= 1 && height >= 1 && width <= kMaxSurfaceSide && height <= kMaxSurfaceSide &&
         width * height <= kMaxSurfaceDots;
}

bool surface_dots_available(int64_t dots) { return dots <= g_dot_limit; }

std::optional<Surface> Surface::create_unset(int width, int height) {
  if (!surface_size_allowed(width, height)) return std::nullopt;
  if (!surface_dots_available(int64_t{width} * height)) return std::nullopt;
  Surface surface;
  surface.owned_.reset(new (std::nothrow) Rgb[static_cast<size_t>(width) * height]);
  if (!surface.owned_) return std::nullopt;
  surface.dots_ = surface.owned_.get();
  surface.width_ = width;
  surface.height_ = height;
  return surface;
}

std::optional<Surface> Surface::create(int width, int height) {
  std::optional<Surface> surface = create_unset(width, height);
  if (surface) surface->fill(kWhite);
  return surface;
}

void Surface::fill(Rgb dot) { std::fill(dots().begin(), dots().end(), dot); }

void Surface::fill_span(int y, int x0, int x1, Rgb dot) {
  if (y < 0 || y >= height_) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, width_ - 1);
  if (x0 > x1) return;
  std::fill(row(y) + x0, row(y) + x1 + 1, dot);
}

void Surface::fill_rect(int x0, int y0, int x1, int y1, Rgb dot) {
  for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y) fill_span(y, x0, x1 - 1, dot);
}

void stretch(const Surface& source, Surface& target) {
  const int sw = source.width(), sh = source.height();
  const int tw = target.width(), th = target.height();
  if (sw == tw && sh == th) {
    std::copy(source.dots().begin(), source.dots().end(), target.dots().begin());
    return;
  }
  const std::vector<SourceRange> columns = axis_map(sw, tw);
  const std::vector<SourceRange> rows = axis_map(sh, th);
  for (int j = 0; j < th; ++j) {
    Rgb* out = target.row(j);
    const SourceRange& r = rows[j];
    // Enlarging: a target row that repeats the source row of the one above is a copy of it.
    if (j > 0 && r.count == 1 && rows[j - 1].count == 1 && rows[j - 1].first == r.first) {
      std::memcpy(out, target.row(j - 1), sizeof(Rgb) * tw);
      continue;
    }
    if (sw == tw) {
      std::memcpy(out, source.row(r.first), sizeof(Rgb) * tw);
      for (int k = 1; k < r.count; ++k) {
        const Rgb* in = source.row(r.first + k);
        for (int i = 0; i < tw; ++i) out[i] &= in[i];
      }
      continue;
    }
    resample_row(source.row(r.first), out, columns);
    for (int k = 1; k < r.count; ++k) resample_row_and(source.row(r.first + k), out, columns);
  }
}

std::optional<Surface> rotated(const Surface& source, int rotation) {
  const int w = source.width(), h = source.height();
  const bool quarter = rotation == 1 || rotation == 3;
  std::optional<Surface> result = Surface::create_unset(quarter ? h : w, quarter ? w : h);
  if (!result) return std::nullopt;
  Surface& out = *result;
  if (rotation == 0) {
    std::copy(source.dots().begin(), source.dots().end(), out.dots().begin());
  } else if (rotation == 2) {
    for (int y = 0; y < h; ++y)
      std::reverse_copy(source.row(y), source.row(y) + w, out.row(h - 1 - y));
  } else {
    // Quarter turns write columns; tiles keep both sides in the cache.
    constexpr int kTile = 64;
    for (int y0 = 0; y0 < h; y0 += kTile) {
      const int y1 = std::min(y0 + kTile, h);
      for (int x0 = 0; x0 < w; x0 += kTile) {
        const int x1 = std::min(x0 + kTile, w);
        for (int x = x0; x < x1; ++x) {
          // (x, y) goes to (h - 1 - y, x) for a clockwise turn, to (y, w - 1 - x) otherwise.
          Rgb* column = rotation == 1 ? out.row(x) + (h - 1) : out.row(w - 1 - x);
          const ptrdiff_t step = rotation == 1 ? -1 : 1;
          const Rgb* in = source.dots().data() + x;
          for (int y = y0; y < y1; ++y) column[step * y] = in[static_cast<size_t>(y) * w];
        }
      }
    }
  }
  return result;
}

void pack_row(const Rgb* in, int width, uint8_t* out) {
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    uint8_t byte = 0;
    for (int k = 0; k < 8; ++k)
      byte = static_cast<uint8_t>((byte << 1) | (is_white(in[x + k]) ? 1 : 0));
    out[x / 8] = byte;
  }
  for (int k = 0; x + k < width; ++k) {
    if (!is_white(in[x + k])) out[x / 8] = static_cast<uint8_t>(out[x / 8] & ~(0x80 >> k));
  }
}

MonoGraphic MonoGraphic::white(int width, int height) {
  MonoGraphic mono;
  mono.width = width;
  mono.height = height;
  mono.stride = stride_for(width);
  mono.bits.assign(static_cast<size_t>(mono.stride) * height, 0xFF);
  return mono;
}

MonoGraphic to_mono(const Surface& surface, int rotation) {
  const int w = surface.width(), h = surface.height();
  const bool quarter = rotation == 1 || rotation == 3;
  // Starting white makes the pad bytes and the bits beyond the width white.
  MonoGraphic mono = MonoGraphic::white(quarter ? h : w, quarter ? w : h);
  auto out_row = [&](int y) { return mono.bits.data() + static_cast<size_t>(y) * mono.stride; };
  if (!quarter) {
    std::vector<Rgb> line(rotation == 2 ? static_cast<size_t>(w) : 0);
    for (int y = 0; y < mono.height; ++y) {
      if (rotation == 0) {
        pack_row(surface.row(y), w, out_row(y));
        continue;
      }
      std::reverse_copy(surface.row(h - 1 - y), surface.row(h - 1 - y) + w, line.begin());
      pack_row(line.data(), w, out_row(y));
    }
    return mono;
  }
  // A row of the turned picture is a column of the surface. Turned rows are gathered a group
  // at a time, so that each surface row is visited once a group rather than once a row.
  constexpr int kGroup = 32;
  const size_t width = static_cast<size_t>(mono.width);
  std::vector<Rgb> lines(kGroup * width);
  const Rgb* dots = surface.dots().data();
  for (int y0 = 0; y0 < mono.height; y0 += kGroup) {
    const int n = std::min(kGroup, mono.height - y0);
    for (size_t x = 0; x < width; ++x) {
      if (rotation == 1) {
        // Turned row y, dot x is surface dot (y, h - 1 - x).
        const Rgb* in = dots + (h - 1 - x) * static_cast<size_t>(w) + y0;
        for (int g = 0; g < n; ++g) lines[g * width + x] = in[g];
      } else {
        // Turned row y, dot x is surface dot (w - 1 - y, x).
        const Rgb* in = dots + x * static_cast<size_t>(w) + (w - 1 - y0);
        for (int g = 0; g < n; ++g) lines[g * width + x] = in[-g];
      }
    }
    for (int g = 0; g < n; ++g) pack_row(lines.data() + g * width, mono.width, out_row(y0 + g));
  }
  return mono;
}

}  // namespace winkova::platform
