/*
 * Draws an ellipse or a diagonal in black on a white canvas, has it encoded as a graphic and
 * places it under the caller's name. Both exports pass through draw_shape, which checks the
 * arguments, calls On_Get_Pattern and goes on only when that returned 0. The picture is not handed
 * over: download_and_place gets just the position and the name, so the encoding has to come before
 * it.
 */
#include "graphics/shapes.h"

#include <cstdint>
#include <optional>

#include "core/frame.h"
#include "core/messages.h"
#include "core/rendering_dc.h"
#include "core/state.h"
#include "graphics/graphic_encoding.h"
#include "platform/drawing_context.h"
#include "winkova.h"

namespace winkova {
namespace {

using namespace platform;

int fail(int code, int message) {
  warn(message, "On_Get_Pattern()");
  return code;
}

// One line with round ends, kept inside the surface by insets of half the pen on each side.
void draw_diagonal(HDC dc, int width, int height, int thickness, int direction) {
  // Thickness 3 gives a = 2 and b = 1, so a width of 100 puts the line's ends at columns 2 and 99.
  // In 64 bits, adding 1 to the largest int cannot overflow.
  const int64_t a = (int64_t{thickness} + 1) / 2, b = thickness / 2;
  const int64_t right = width - b, bottom = height - b;
  auto at = [](int64_t v) { return static_cast<int>(v); };
  if (direction == 0) {
    move_to(dc, at(a), at(a));
    line_to(dc, at(right), at(bottom));
  } else {
    move_to(dc, at(right), at(a));
    line_to(dc, at(a), at(bottom));
  }
}

}  // namespace

int On_Get_Pattern(Shape shape, int width, int height, int thickness, int fill_or_direction) {
  LibraryState& s = state();
  if (!s.render_dc) {
    if (const int r = On_CreatePrinterDC(); r != 0) return r;
  }
  // Rounds up to whole bytes of eight dots: 13 becomes 16, and 16 stays 16. The 64-bit result lets
  // surface_size_allowed see the true value before it is narrowed to int.
  const int64_t surface_width = (int64_t{width} + 7) / 8 * 8;
  if (!surface_size_allowed(surface_width, height)) return fail(kPatternArgument, msg::kArgument);
  std::optional<Canvas> canvas =
      Canvas::create(rendering_hdc(), static_cast<int>(surface_width), height);
  if (!canvas) return fail(kPatternArgument, msg::kArgument);
  HDC dc = canvas->dc();
  fill_rect(dc, 0, 0, canvas->surface().width(), height, stock_brush(StockBrush::kWhite));

  const std::optional<Brush> black = create_solid_brush(kBlack);
  if (!black) return fail(kPatternBrush, msg::kBrush);
  // An inside-frame pen keeps a thick outline within the ellipse's bounding box; it does not do so
  // for lines, hence the insets in draw_diagonal.
  const std::optional<Pen> pen = create_pen(PenStyle::kInsideFrame, thickness, kBlack);
  if (!pen) return fail(kPatternPen, msg::kPen);

  const bool filled = shape == Shape::kEllipse && fill_or_direction == 1;
  const Pen old_pen = select_pen(dc, *pen);
  const Brush old_brush = select_brush(dc, filled ? *black : stock_brush(StockBrush::kHollow));
  if (shape == Shape::kEllipse) {
    ellipse(dc, 0, 0, width, height);
  } else {
    draw_diagonal(dc, width, height, thickness, fill_or_direction);
  }
  // The columns the width was rounded up by stay white: a one-dot diagonal from the top-right
  // corner starts on column `width`, which only a surface of exactly that width would cut.
  fill_rect(dc, width, 0, canvas->surface().width(), height, stock_brush(StockBrush::kWhite));
  // The pen and brush are destroyed before the canvas, being declared after it, so its context
  // gets the old ones back first.
  select_pen(dc, old_pen);
  select_brush(dc, old_brush);
  return On_EncodeGraphic(canvas->surface());
}

}  // namespace winkova

using namespace winkova;

namespace {

// The checks both exports share; then the shape drawn, downloaded and placed.
int draw_shape(const Call& call, int failure, Shape shape, int x, int y, int width, int height,
               int thickness, int fill_or_direction, const char* id_name) {
  // As unsigned, -1 becomes 4294967295, so one comparison turns away negative values and those
  // above 1.
  if (x < 0 || y < 0 || !id_name || width < 1 || height < 1 || thickness < 1 ||
      static_cast<unsigned>(fill_or_direction) > 1) {
    return call.fail(failure, msg::kArgument);
  }
  if (const int r = On_Get_Pattern(shape, width, height, thickness, fill_or_direction); r != 0)
    return r;
  download_and_place(x, y, id_name);
  return 0;
}

}  // namespace

int K_Draw_Ellipse(int x, int y, int width, int height, int thickness, int fill,
                   const char* id_name) noexcept {
  const Call call = Call::unlogged("K_Draw_Ellipse");
  return call.run([&] {
    return draw_shape(call, KOVA_E_ELLIPSE_ARGUMENT, Shape::kEllipse, x, y, width, height,
                      thickness, fill, id_name);
  });
}

int K_Draw_Diagonal(int x, int y, int width, int height, int thickness, int direction,
                    const char* id_name) noexcept {
  const Call call = Call::unlogged("K_Draw_Diagonal");
  return call.run([&] {
    return draw_shape(call, KOVA_E_DIAGONAL_ARGUMENT, Shape::kDiagonal, x, y, width, height,
                      thickness, direction, id_name);
  });
}
