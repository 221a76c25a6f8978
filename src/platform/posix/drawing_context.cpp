#include "platform/drawing_context.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_set>
#include <utility>

#include "platform/posix/graphics_objects.h"

namespace winkova::platform {
namespace {

// Live bitmaps, so that a handle the caller made up is told apart from a real one; the
// process's, taken in turn by the threads.
std::unordered_set<const KovaBitmap*>& live_bitmaps() {
  static std::unordered_set<const KovaBitmap*> bitmaps;
  return bitmaps;
}
std::mutex& live_bitmaps_turn() {
  static std::mutex turn;
  return turn;
}

// An open interval of dot centres along a row; empty when lo >= hi.
struct Interval {
  double lo;
  double hi;
  bool empty() const { return !(lo < hi); }
};

// The dots of a row whose centres (x + 0.5) lie inside an open interval.
void fill_centres(Surface& s, int y, Interval in, Rgb colour) {
  if (in.empty()) return;
  const double first = std::floor(in.lo - 0.5) + 1;
  const double last = std::ceil(in.hi - 0.5) - 1;
  if (first > last) return;
  const double clamp_lo = -1.0, clamp_hi = static_cast<double>(s.width());
  s.fill_span(y, static_cast<int>(std::clamp(first, clamp_lo, clamp_hi)),
              static_cast<int>(std::clamp(last, clamp_lo, clamp_hi)), colour);
}

// Where a.px + b lies strictly between -c and c.
Interval band(double a, double b, double c) {
  if (a == 0) return std::abs(b) < c ? Interval{-1e18, 1e18} : Interval{0, 0};
  double lo = (-c - b) / a, hi = (c - b) / a;
  if (lo > hi) std::swap(lo, hi);
  return {lo, hi};
}

Interval intersect(Interval p, Interval q) { return {std::max(p.lo, q.lo), std::min(p.hi, q.hi)}; }

// The union of intervals known to touch (the cuts of one convex shape).
Interval join(Interval p, Interval q) {
  if (p.empty()) return q;
  if (q.empty()) return p;
  return {std::min(p.lo, q.lo), std::max(p.hi, q.hi)};
}

// Dots of a row within distance r of the point (cx, cy).
Interval disc_cut(double cx, double cy, double r, double py) {
  const double d2 = r * r - (py - cy) * (py - cy);
  if (d2 <= 0) return {0, 0};
  const double s = std::sqrt(d2);
  return {cx - s, cx + s};
}

// A stroke of width `width` from (x0, y0) to (x1, y1) with round ends: every dot whose centre
// is nearer than width / 2 to the segment.
void wide_line(Surface& s, double x0, double y0, double x1, double y1, int width, Rgb colour) {
  const double r = width / 2.0;
  const double dx = x1 - x0, dy = y1 - y0;
  const double length = std::hypot(dx, dy);
  const int top = std::max(0, static_cast<int>(std::floor(std::min(y0, y1) - r)) - 1);
  const int bottom =
      std::min(s.height() - 1, static_cast<int>(std::ceil(std::max(y0, y1) + r)) + 1);
  for (int y = top; y <= bottom; ++y) {
    const double py = y + 0.5;
    Interval cut = join(disc_cut(x0, y0, r, py), disc_cut(x1, y1, r, py));
    if (length > 0) {
      // Between the ends: within r of the line, and projecting onto the segment.
      const Interval across = band(dy, -(py - y0) * dx - x0 * dy, r * length);
      const double half = length * length / 2;
      const Interval along = band(dx, (py - y0) * dy - x0 * dx - half, half);
      cut = join(cut, intersect(across, along));
    }
    fill_centres(s, y, cut, colour);
  }
}

// A one-dot line from (x0, y0) towards (x1, y1), the end dot left out.
void thin_line(Surface& s, int x0, int y0, int x1, int y1, Rgb colour) {
  const int64_t dx = std::llabs(int64_t{x1} - x0), dy = -std::llabs(int64_t{y1} - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int64_t error = dx + dy;
  int64_t x = x0, y = y0;
  while (x != x1 || y != y1) {
    s.set(static_cast<int>(x), static_cast<int>(y), colour);
    const int64_t e2 = 2 * error;
    if (e2 >= dy) {
      error += dy;
      x += sx;
    }
    if (e2 <= dx) {
      error += dx;
      y += sy;
    }
  }
}

// The dots of row y inside the ellipse with centre (cx, cy) and half axes (a, b), taking the
// row's edge nearest the centre, so that every row of the rectangle has dots and the middle
// rows reach both sides. Returns false for an empty row.
bool outer_span(double cx, double cy, double a, double b, int y, int& lo, int& hi) {
  double dy = 0;
  if (y + 1 <= cy)
    dy = cy - (y + 1);
  else if (y >= cy)
    dy = y - cy;
  if (dy >= b) return false;
  const double half = a * std::sqrt(1 - (dy / b) * (dy / b));
  lo = static_cast<int>(std::ceil(cx - half - 0.5));
  hi = static_cast<int>(std::floor(cx + half - 0.5));
  if (lo > hi) {
    // A sliver narrower than a dot: the middle dot (two for an even width).
    lo = static_cast<int>(std::floor(cx - 0.5));
    hi = static_cast<int>(std::ceil(cx - 0.5));
  }
  return true;
}

// The dots of row y whose centres lie strictly inside the ellipse (cx, cy, a, b).
bool inner_span(double cx, double cy, double a, double b, int y, int& lo, int& hi) {
  if (a <= 0 || b <= 0) return false;
  const double dy = y + 0.5 - cy;
  if (std::abs(dy) >= b) return false;
  const double half = a * std::sqrt(1 - (dy / b) * (dy / b));
  lo = static_cast<int>(std::floor(cx - half - 0.5)) + 1;
  hi = static_cast<int>(std::ceil(cx + half - 0.5)) - 1;
  return lo <= hi;
}

}  // namespace

HDC create_compatible_dc(HDC) {
  if (!memory_dcs_available()) return nullptr;
  return new (std::nothrow) KovaDC{};
}

void delete_dc(HDC dc) {
  if (!dc || dc->is_screen) return;
  if (dc->bitmap) dc->bitmap->selected_into = nullptr;
  delete dc;
}

namespace {

HBITMAP bitmap_of(std::optional<Surface> surface) {
  if (!surface) return nullptr;
  // Running out of memory for the bitmap or its bookkeeping is thrown, the bitmap freed.
  auto bitmap = std::make_unique<KovaBitmap>(KovaBitmap{std::move(*surface)});
  const std::lock_guard lock(live_bitmaps_turn());
  live_bitmaps().insert(bitmap.get());
  return bitmap.release();
}

}  // namespace

HBITMAP create_compatible_bitmap(HDC, int width, int height) {
  return bitmap_of(Surface::create(width, height));
}

HBITMAP create_unset_bitmap(HDC, int width, int height) {
  return bitmap_of(Surface::create_unset(width, height));
}

void delete_bitmap(HBITMAP bitmap) {
  if (!is_bitmap(bitmap) || bitmap->selected_into) return;
  {
    const std::lock_guard lock(live_bitmaps_turn());
    live_bitmaps().erase(bitmap);
  }
  delete bitmap;
}

bool is_bitmap(HBITMAP bitmap) {
  const std::lock_guard lock(live_bitmaps_turn());
  return bitmap && live_bitmaps().count(bitmap) != 0;
}

HBITMAP select_bitmap(HDC dc, HBITMAP bitmap) {
  if (!dc || dc->is_screen) return nullptr;
  HBITMAP old = dc->bitmap;
  if (old) old->selected_into = nullptr;
  dc->bitmap = bitmap;
  if (bitmap) bitmap->selected_into = dc;
  return old;
}

Pen select_pen(HDC dc, const Pen& pen) {
  if (!dc) return pen;
  return std::exchange(dc->pen, pen);
}

Brush select_brush(HDC dc, const Brush& brush) {
  if (!dc) return brush;
  return std::exchange(dc->brush, brush);
}

std::optional<Surface> bitmap_dots(HBITMAP bitmap) {
  if (!is_bitmap(bitmap)) return std::nullopt;
  Surface& s = bitmap->surface;
  return Surface::over(s.row(0), s.width(), s.height());
}

void set_text_colour(HDC dc, Rgb colour, bool transparent_background) {
  if (!dc) return;
  dc->text_colour = colour;
  dc->transparent_background = transparent_background;
}

Surface* surface_of(HDC dc) { return dc && dc->bitmap ? &dc->bitmap->surface : nullptr; }

void fill_rect(HDC dc, int x0, int y0, int x1, int y1, const Brush& brush) {
  Surface* s = surface_of(dc);
  if (!s || brush.style == BrushStyle::kHollow) return;
  s->fill_rect(x0, y0, x1, y1, brush.colour);
}

void ellipse(HDC dc, int left, int top, int right, int bottom) {
  Surface* s = surface_of(dc);
  if (!s || right <= left || bottom <= top) return;
  const double a = (static_cast<double>(right) - left) / 2;
  const double b = (static_cast<double>(bottom) - top) / 2;
  const double cx = left + a, cy = top + b;
  const bool has_pen = dc->pen.style != PenStyle::kNull && dc->pen.width > 0;
  const int pen_width = std::max(dc->pen.width, 1);
  const int y0 = std::max(top, 0), y1 = std::min(bottom, s->height());
  for (int y = y0; y < y1; ++y) {
    int ol, orr;
    if (!outer_span(cx, cy, a, b, y, ol, orr)) continue;
    if (dc->brush.style != BrushStyle::kHollow) s->fill_span(y, ol, orr, dc->brush.colour);
    if (!has_pen) continue;
    int il, ir;
    if (!inner_span(cx, cy, a - pen_width, b - pen_width, y, il, ir)) {
      s->fill_span(y, ol, orr, dc->pen.colour);
      continue;
    }
    // Reach over to the neighbouring row further from the centre, so that the outline has
    // no gaps where it runs nearly level.
    int left_end = il - 1, right_start = ir + 1;
    const int further = y + 0.5 < cy ? y - 1 : (y + 0.5 > cy ? y + 1 : y);
    int nl, nr;
    if (further != y && further >= top && further < bottom &&
        outer_span(cx, cy, a, b, further, nl, nr)) {
      left_end = std::max(left_end, nl - 1);
      right_start = std::min(right_start, nr + 1);
    }
    s->fill_span(y, ol, std::min(left_end, orr), dc->pen.colour);
    s->fill_span(y, std::max(right_start, ol), orr, dc->pen.colour);
  }
}

void move_to(HDC dc, int x, int y) {
  if (dc) dc->position = {x, y};
}

void line_to(HDC dc, int x, int y) {
  if (!dc) return;
  const Point from = std::exchange(dc->position, Point{x, y});
  Surface* s = surface_of(dc);
  if (!s || dc->pen.style == PenStyle::kNull) return;
  if (dc->pen.width <= 1) {
    thin_line(*s, from.x, from.y, x, y, dc->pen.colour);
  } else {
    wide_line(*s, from.x, from.y, x, y, dc->pen.width, dc->pen.colour);
  }
}

Rgb get_pixel(HDC dc, int x, int y) {
  const Surface* s = surface_of(dc);
  return s ? s->get(x, y) : kWhite;
}

void set_pixel(HDC dc, int x, int y, Rgb colour) {
  if (Surface* s = surface_of(dc)) s->set(x, y, colour & kWhite);
}

bool stretch_blt(HDC dc, const Surface& source) {
  Surface* s = surface_of(dc);
  if (!s) return false;
  stretch(source, *s);
  return true;
}

Surface& Canvas::surface() { return bitmap_->surface; }
const Surface& Canvas::surface() const { return bitmap_->surface; }

Canvas::~Canvas() {
  if (!dc_) return;
  select_bitmap(dc_, nullptr);
  delete_bitmap(bitmap_);
  delete_dc(dc_);
}

}  // namespace winkova::platform

using namespace winkova::platform;

HBITMAP KovaCreateBitmap(int width, int height, int bits_per_pixel, const void* bits) noexcept {
  if (!bits || (bits_per_pixel != 1 && bits_per_pixel != 24 && bits_per_pixel != 32))
    return nullptr;
  HBITMAP bitmap = nullptr;
  try {
    bitmap = create_compatible_bitmap(nullptr, width, height);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  if (!bitmap) return nullptr;
  const auto* in = static_cast<const uint8_t*>(bits);
  Surface& s = bitmap->surface;
  const size_t bytes_per_row = bits_per_pixel == 1
                                   ? (static_cast<size_t>(width) + 7) / 8
                                   : static_cast<size_t>(width) * (bits_per_pixel / 8);
  for (int y = 0; y < height; ++y, in += bytes_per_row) {
    Rgb* out = s.row(y);
    if (bits_per_pixel == 1) {
      for (int x = 0; x < width; ++x) out[x] = (in[x / 8] >> (7 - x % 8)) & 1 ? kWhite : kBlack;
    } else {
      const int step = bits_per_pixel / 8;
      for (int x = 0; x < width; ++x) {
        const uint8_t* p = in + static_cast<size_t>(x) * step;
        out[x] = rgb(p[2], p[1], p[0]);
      }
    }
  }
  return bitmap;
}

int KovaDeleteBitmap(HBITMAP bitmap) noexcept {
  if (!is_bitmap(bitmap) || bitmap->selected_into) return 0;
  delete_bitmap(bitmap);
  return 1;
}
