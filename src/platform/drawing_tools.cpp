// The pens and brushes as descriptions, and the canvas, the same on every system; each
// system's drawing context makes its own objects from them.
#include <utility>

#include "platform/drawing_context.h"

namespace winkova::platform {
namespace {

bool g_memory_dcs_available = true;
bool g_brushes_available = true;
bool g_pens_available = true;

}  // namespace

namespace testing {
void set_memory_dcs_available(bool available) { g_memory_dcs_available = available; }
void set_brushes_available(bool available) { g_brushes_available = available; }
void set_pens_available(bool available) { g_pens_available = available; }
}  // namespace testing

bool memory_dcs_available() { return g_memory_dcs_available; }

Brush stock_brush(StockBrush which) {
  switch (which) {
    case StockBrush::kBlack:
      return {BrushStyle::kSolid, kBlack};
    case StockBrush::kHollow:
      return {BrushStyle::kHollow, kWhite};
    case StockBrush::kWhite:
      break;
  }
  return {BrushStyle::kSolid, kWhite};
}

std::optional<Brush> create_solid_brush(Rgb colour) {
  if (!g_brushes_available) return std::nullopt;
  return Brush{BrushStyle::kSolid, colour & kWhite};
}

std::optional<Pen> create_pen(PenStyle style, int width, Rgb colour) {
  if (!g_pens_available || width < 0) return std::nullopt;
  return Pen{style, width, colour & kWhite};
}

std::optional<Canvas> Canvas::create(HDC compatible_with, int width, int height) {
  return made(compatible_with, create_compatible_bitmap, width, height);
}

std::optional<Canvas> Canvas::create_unset(HDC compatible_with, int width, int height) {
  return made(compatible_with, create_unset_bitmap, width, height);
}

std::optional<Canvas> Canvas::made(HDC compatible_with, HBITMAP (*make)(HDC, int, int), int width,
                                   int height) {
  HDC dc = create_compatible_dc(compatible_with);
  if (!dc) return std::nullopt;
  HBITMAP bitmap = nullptr;
  try {
    bitmap = make(dc, width, height);
  } catch (...) {
    delete_dc(dc);
    throw;
  }
  if (!bitmap) {
    delete_dc(dc);
    return std::nullopt;
  }
  select_bitmap(dc, bitmap);
  return Canvas(dc, bitmap);
}

Canvas::Canvas(Canvas&& other) noexcept
    : dc_(std::exchange(other.dc_, nullptr)), bitmap_(std::exchange(other.bitmap_, nullptr)) {}

}  // namespace winkova::platform
