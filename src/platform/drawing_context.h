// Drawing contexts of the graphics layer (HDC), the bitmaps (HBITMAP) that memory contexts draw
// on, and the pens and brushes they draw with: on Windows the system's own, on Linux the
// stand-ins of posix/graphics_objects.h.
//
//   HDC dc = create_compatible_dc(screen);           // a memory context, no surface yet
//   HBITMAP bitmap = create_compatible_bitmap(dc, w, h);
//   HBITMAP old = select_bitmap(dc, bitmap);
//   fill_rect(dc, 0, 0, w, h, stock_brush(StockBrush::kWhite));
//   select_pen(dc, *create_pen(PenStyle::kInsideFrame, 3, kBlack));
//   ellipse(dc, 0, 0, w, h);
//   ... On_EncodeGraphic(*surface_of(dc)) ...
//   select_bitmap(dc, old); delete_bitmap(bitmap); delete_dc(dc);
//
// Whole-picture work (stretching, turning, reading back) runs on the Surface itself.
//
// The pens, brushes, Canvas, the test hooks and memory_dcs_available are the same on every
// system and defined by the neutral drawing_tools.cpp; each OS folder's drawing_context.cpp
// defines the rest (contexts, bitmaps and what they draw).
#pragma once

#include <optional>

#include "platform/surface.h"
#include "winkova.h"

namespace winkova::platform {

enum class PenStyle { kSolid, kInsideFrame, kNull };
struct Pen {
  PenStyle style = PenStyle::kSolid;
  int width = 1;
  Rgb colour = kBlack;
};

enum class BrushStyle { kSolid, kHollow };
struct Brush {
  BrushStyle style = BrushStyle::kSolid;
  Rgb colour = kWhite;
};

enum class StockBrush { kWhite, kBlack, kHollow };
Brush stock_brush(StockBrush which);
// None when the brush can't be made.
std::optional<Brush> create_solid_brush(Rgb colour);
// None when the pen can't be made (a width below 0, or no memory).
std::optional<Pen> create_pen(PenStyle style, int width, Rgb colour);

struct Point {
  int x = 0;
  int y = 0;
};

// A memory context compatible with `dc` (any context, or null for the screen); none when it
// can't be made. It starts with no bitmap selected.
HDC create_compatible_dc(HDC dc);
void delete_dc(HDC dc);

// A bitmap of width x height 32-bit dots, white; none when the size is not allowed or memory
// is short.
HBITMAP create_compatible_bitmap(HDC dc, int width, int height);
// The same with the dots not set yet, for a caller that paints every one.
HBITMAP create_unset_bitmap(HDC dc, int width, int height);
// Frees a bitmap made here or by KovaCreateBitmap. Not one still selected into a context.
void delete_bitmap(HBITMAP bitmap);
// Whether `bitmap` is a live bitmap of this layer (a handle the caller may have made up).
bool is_bitmap(HBITMAP bitmap);

// The dots of a caller's bitmap, as a surface over them or a copy of them; none when the
// handle is not a bitmap the system can read (a handle the caller may have made up).
std::optional<Surface> bitmap_dots(HBITMAP bitmap);

// Selects a bitmap into a memory context and returns the one selected before (or null).
HBITMAP select_bitmap(HDC dc, HBITMAP bitmap);
Pen select_pen(HDC dc, const Pen& pen);
Brush select_brush(HDC dc, const Brush& brush);
// The colour text is drawn in, over a transparent or an opaque background.
void set_text_colour(HDC dc, Rgb colour, bool transparent_background);

// The selected bitmap's surface, or null when none is selected. What the context drew is in
// its dots.
Surface* surface_of(HDC dc);

// Fills [x0, x1) x [y0, y1) with a brush (a hollow brush paints nothing).
void fill_rect(HDC dc, int x0, int y0, int x1, int y1, const Brush& brush);

// The ellipse inscribed in [left, right) x [top, bottom): inside filled with the selected
// brush, outline drawn with the selected pen. An inside-frame pen keeps the whole outline,
// its width thick, inside the rectangle.
void ellipse(HDC dc, int left, int top, int right, int bottom);

// Moves the current position. Lines run from it to (x, y), which becomes the new current
// position; the end dot itself is not drawn by a one-dot pen. A wider pen draws a stroke of
// its width with round ends.
void move_to(HDC dc, int x, int y);
void line_to(HDC dc, int x, int y);

// Single dots (not for whole pictures: use the surface).
Rgb get_pixel(HDC dc, int x, int y);
void set_pixel(HDC dc, int x, int y, Rgb colour);

// Copies the whole of `source` stretched into the whole of the surface selected into `dc`,
// by the stretching rules of stretch(). False when no surface is selected.
bool stretch_blt(HDC dc, const Surface& source);

// A memory context with a white bitmap of its own selected into it, released together: the
// drawing surface of one graphic.
class Canvas {
 public:
  // None when the context or the bitmap can't be made (size not allowed, memory short).
  static std::optional<Canvas> create(HDC compatible_with, int width, int height);
  // The same with the dots not set yet, for a caller that paints every one.
  static std::optional<Canvas> create_unset(HDC compatible_with, int width, int height);
  Canvas(Canvas&& other) noexcept;
  Canvas& operator=(Canvas&&) = delete;
  ~Canvas();

  HDC dc() const { return dc_; }
  // The bitmap's dots, with what the context drew in them.
  Surface& surface();
  const Surface& surface() const;

 private:
  static std::optional<Canvas> made(HDC compatible_with, HBITMAP (*make)(HDC, int, int), int width,
                                    int height);
  Canvas(HDC dc, HBITMAP bitmap) : dc_(dc), bitmap_(bitmap) {}
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
};

namespace testing {
// Makes the next memory contexts, brushes or pens fail to be made, as a system short of
// resources would.
void set_memory_dcs_available(bool available);
void set_brushes_available(bool available);
void set_pens_available(bool available);
}  // namespace testing

// Whether memory contexts may be made now (false while the test hook above says so): each OS
// folder's create_compatible_dc asks it first.
bool memory_dcs_available();

}  // namespace winkova::platform
