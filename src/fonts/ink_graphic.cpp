#include "fonts/ink_graphic.h"

#include <algorithm>
#include <optional>

#include "core/frame.h"
#include "core/messages.h"
#include "core/rendering_dc.h"
#include "core/state.h"
#include "graphics/graphic_encoding.h"
#include "platform/drawing_context.h"

namespace winkova {

int ensure_rendering_dc() { return state().render_dc ? 0 : On_CreatePrinterDC(); }

int encode_ink(const platform::InkMask& ink, int width, int height, int rotation,
               std::string_view routine) {
  std::optional<platform::Canvas> canvas = platform::Canvas::create(rendering_hdc(), width, height);
  if (!canvas) {
    warn(msg::kDc, routine);
    return kDrawingContextFailed;
  }
  // A new bitmap is white all over already; the text goes on it in black, transparently.
  platform::set_text_colour(canvas->dc(), platform::kBlack, true);
  platform::Surface& surface = canvas->surface();
  const int ink_width = std::min(ink.width(), width);
  for (int y = 0; y < std::min(ink.height(), height); ++y) {
    const uint8_t* row = ink.row(y);
    platform::Rgb* dots = surface.row(y);
    for (int x = 0; x < ink_width; ++x)
      if (row[x]) dots[x] = platform::kBlack;
  }
  // The turn happens as the surface is read back, as for the other graphics.
  return encode_turned(surface, rotation);
}

}  // namespace winkova
