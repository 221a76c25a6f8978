#include "fonts/ink_graphic.h"

#include <optional>

#include "core/frame.h"
#include "core/messages.h"
#include "core/rendering_dc.h"
#include "core/state.h"
#include "graphics/graphic_encoding.h"
#include "platform/drawing_context.h"

namespace winkova {
namespace {

// Paints the ink black on the surface, turned: each inked dot (x, y) of the ink goes to
// `place(x, y)`.
template <class Place>
void paint(const platform::InkMask& ink, platform::Surface& surface, Place place) {
  for (int y = 0; y < ink.height(); ++y) {
    const uint8_t* row = ink.row(y);
    for (int x = 0; x < ink.width(); ++x) {
      if (!row[x]) continue;
      const platform::Point at = place(x, y);
      surface.row(at.y)[at.x] = platform::kBlack;
    }
  }
}

}  // namespace

int ensure_rendering_dc() { return state().render_dc ? 0 : On_CreatePrinterDC(); }

int encode_ink(const platform::InkMask& ink, int rotation, std::string_view routine) {
  const bool quarter = rotation == 1 || rotation == 3;
  const int width = quarter ? ink.height() : ink.width();
  const int height = quarter ? ink.width() : ink.height();
  std::optional<platform::Canvas> canvas = platform::Canvas::create(
      state().render_dc ? state().render_dc->m_hDC : nullptr, width, height);
  if (!canvas) {
    warn(msg::kDc, routine);
    return kDrawingContextFailed;
  }
  // A new bitmap is white all over already; the text goes on it in black, transparently.
  canvas->dc()->text_colour = platform::kBlack;
  canvas->dc()->transparent_background = true;
  platform::Surface& surface = canvas->surface();
  const int w = ink.width(), h = ink.height();
  switch (rotation) {
    case 1: paint(ink, surface, [&](int x, int y) { return platform::Point{h - 1 - y, x}; }); break;
    case 2: paint(ink, surface, [&](int x, int y) { return platform::Point{w - 1 - x, h - 1 - y}; }); break;
    case 3: paint(ink, surface, [&](int x, int y) { return platform::Point{y, w - 1 - x}; }); break;
    default: paint(ink, surface, [](int x, int y) { return platform::Point{x, y}; }); break;
  }
  return On_EncodeGraphic(surface);
}

}  // namespace winkova
