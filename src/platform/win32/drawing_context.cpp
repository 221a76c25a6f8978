#include "platform/drawing_context.h"

#include <windows.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <new>
#include <utility>

#include "platform/win32/dib.h"

namespace winkova::platform {
namespace {

COLORREF colorref(Rgb colour) {
  return RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

Rgb rgb_of(COLORREF colour) { return rgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

// What a memory context made here draws with: the descriptions that select_pen and
// select_brush hand back, and the GDI objects made from them (deleted when replaced).
struct Tools {
  Pen pen{};
  Brush brush{};
  HPEN hpen = nullptr;
  HBRUSH hbrush = nullptr;
};

// The process's table of them, taken in turn by the threads: a context is used by one
// thread at a time, but contexts of other printers come and go meanwhile.
std::map<HDC, Tools>& tools() {
  static std::map<HDC, Tools> table;
  return table;
}
std::mutex& tools_turn() {
  static std::mutex turn;
  return turn;
}

// The tools of a memory context made here, or none.
Tools* tools_of(HDC dc) {
  if (!dc) return nullptr;
  const std::lock_guard<std::mutex> hold(tools_turn());
  const auto it = tools().find(dc);
  return it == tools().end() ? nullptr : &it->second;
}

HPEN make_pen(const Pen& pen) {
  switch (pen.style) {
    case PenStyle::kNull:
      return CreatePen(PS_NULL, 0, 0);
    case PenStyle::kInsideFrame:
      return CreatePen(PS_INSIDEFRAME, pen.width, colorref(pen.colour));
    case PenStyle::kSolid:
      break;
  }
  return CreatePen(PS_SOLID, pen.width, colorref(pen.colour));
}

HBRUSH make_brush(const Brush& brush) {
  if (brush.style == BrushStyle::kHollow) return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
  return CreateSolidBrush(colorref(brush.colour));
}

void delete_made(HGDIOBJ object) {
  // Stock objects ignore DeleteObject; the ones made here are freed.
  if (object) DeleteObject(object);
}

}  // namespace

HDC create_compatible_dc(HDC dc) {
  if (!memory_dcs_available()) return nullptr;
  HDC memory = CreateCompatibleDC(dc);
  if (!memory) return nullptr;
  try {
    const std::lock_guard<std::mutex> hold(tools_turn());
    tools()[memory];
  } catch (const std::bad_alloc&) {
    DeleteDC(memory);
    return nullptr;
  }
  SelectObject(memory, GetStockObject(BLACK_PEN));
  SelectObject(memory, GetStockObject(WHITE_BRUSH));
  return memory;
}

void delete_dc(HDC dc) {
  Tools* made = tools_of(dc);
  if (!made) return;  // not a memory context of this layer (the screen's)
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  delete_made(made->hpen);
  delete_made(made->hbrush);
  {
    const std::lock_guard<std::mutex> hold(tools_turn());
    tools().erase(dc);
  }
  DeleteDC(dc);
}

HBITMAP create_compatible_bitmap(HDC, int width, int height) { return create_dib(width, height); }

// Made as any other: GDI has no cheaper form of a bitmap.
HBITMAP create_unset_bitmap(HDC dc, int width, int height) {
  return create_compatible_bitmap(dc, width, height);
}

void delete_bitmap(HBITMAP bitmap) { delete_dib(bitmap); }

bool is_bitmap(HBITMAP bitmap) { return bitmap && GetObjectType(bitmap) == OBJ_BITMAP; }

std::optional<Surface> bitmap_dots(HBITMAP bitmap) {
  BITMAP about{};
  if (!is_bitmap(bitmap) || GetObjectA(bitmap, sizeof about, &about) != sizeof about)
    return std::nullopt;
  const int height = about.bmHeight < 0 ? -about.bmHeight : about.bmHeight;
  std::optional<Surface> dots = Surface::create_unset(about.bmWidth, height);
  if (!dots) return std::nullopt;
  // Whatever the bitmap's own format, the system reads it back as 32-bit dots, top row first.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = about.bmWidth;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(nullptr);
  const int rows =
      GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), dots->row(0), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (rows != height) return std::nullopt;
  for (Rgb& dot : dots->dots()) dot &= kWhite;
  return dots;
}

HBITMAP select_bitmap(HDC dc, HBITMAP bitmap) {
  if (!dc || !bitmap) return nullptr;
  return static_cast<HBITMAP>(SelectObject(dc, bitmap));
}

Pen select_pen(HDC dc, const Pen& pen) {
  Tools* tools = tools_of(dc);
  if (!tools) return pen;
  HPEN made = make_pen(pen);
  if (!made) return pen;
  SelectObject(dc, made);
  delete_made(std::exchange(tools->hpen, made));
  return std::exchange(tools->pen, pen);
}

Brush select_brush(HDC dc, const Brush& brush) {
  Tools* tools = tools_of(dc);
  if (!tools) return brush;
  HBRUSH made = make_brush(brush);
  if (!made) return brush;
  SelectObject(dc, made);
  delete_made(std::exchange(tools->hbrush, made));
  return std::exchange(tools->brush, brush);
}

void set_text_colour(HDC dc, Rgb colour, bool transparent_background) {
  if (!dc) return;
  SetTextColor(dc, colorref(colour));
  SetBkMode(dc, transparent_background ? TRANSPARENT : OPAQUE);
}

Surface* surface_of(HDC dc) {
  if (!dc) return nullptr;
  return dib_surface(static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP)));
}

void fill_rect(HDC dc, int x0, int y0, int x1, int y1, const Brush& brush) {
  if (!dc || brush.style == BrushStyle::kHollow || x1 <= x0 || y1 <= y0) return;
  HBRUSH made = make_brush(brush);
  if (!made) return;
  const RECT area{x0, y0, x1, y1};
  FillRect(dc, &area, made);
  DeleteObject(made);
}

void ellipse(HDC dc, int left, int top, int right, int bottom) {
  if (dc && right > left && bottom > top) Ellipse(dc, left, top, right, bottom);
}

void move_to(HDC dc, int x, int y) {
  if (dc) MoveToEx(dc, x, y, nullptr);
}

void line_to(HDC dc, int x, int y) {
  if (dc) LineTo(dc, x, y);
}

Rgb get_pixel(HDC dc, int x, int y) {
  const COLORREF colour = dc ? GetPixel(dc, x, y) : CLR_INVALID;
  return colour == CLR_INVALID ? kWhite : rgb_of(colour);
}

void set_pixel(HDC dc, int x, int y, Rgb colour) {
  if (dc) SetPixel(dc, x, y, colorref(colour));
}

bool stretch_blt(HDC dc, const Surface& source) {
  Surface* target = surface_of(dc);
  if (!target) return false;
  HBITMAP from = create_dib(source.width(), source.height());
  if (!from) return false;
  Surface& from_dots = *dib_surface(from);
  std::copy(source.dots().begin(), source.dots().end(), from_dots.dots().begin());
  HDC source_dc = CreateCompatibleDC(dc);
  if (!source_dc) {
    delete_dib(from);
    return false;
  }
  HGDIOBJ old = SelectObject(source_dc, from);
  // Shrinking keeps the dark dots: the rows and columns that fall together are ANDed.
  SetStretchBltMode(dc, BLACKONWHITE);
  const bool done = StretchBlt(dc, 0, 0, target->width(), target->height(), source_dc, 0, 0,
                               source.width(), source.height(), SRCCOPY);
  SelectObject(source_dc, old);
  DeleteDC(source_dc);
  delete_dib(from);
  GdiFlush();
  return done;
}

Canvas::~Canvas() {
  if (!dc_) return;
  // A memory context lets go of its bitmap as it is deleted; then the bitmap can go.
  delete_dc(dc_);
  delete_bitmap(bitmap_);
}

Surface& Canvas::surface() {
  GdiFlush();  // what GDI drew is in the dots before they are read
  return *dib_surface(bitmap_);
}

const Surface& Canvas::surface() const {
  GdiFlush();
  return *dib_surface(bitmap_);
}

}  // namespace winkova::platform
