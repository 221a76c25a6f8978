#include "fonts/ink_graphic.h"

#include "core/frame.h"
#include "core/messages.h"
#include "core/rendering_dc.h"
#include "core/state.h"
#include "graphics/graphic_encoding.h"
#include "platform/drawing_context.h"

namespace winkova {
namespace {

// A memory context with a bitmap selected, released when it goes.
class MemoryCanvas {
 public:
  MemoryCanvas(HDC compatible_with, int width, int height)
      : dc_(platform::create_compatible_dc(compatible_with)) {
    if (!dc_) return;
    bitmap_ = platform::create_compatible_bitmap(dc_, width, height);
    if (bitmap_) previous_ = platform::select_bitmap(dc_, bitmap_);
  }
  ~MemoryCanvas() {
    if (bitmap_) {
      platform::select_bitmap(dc_, previous_);
      platform::delete_bitmap(bitmap_);
    }
    if (dc_) platform::delete_dc(dc_);
  }
  MemoryCanvas(const MemoryCanvas&) = delete;
  MemoryCanvas& operator=(const MemoryCanvas&) = delete;

  bool ready() const { return bitmap_ != nullptr; }
  HDC dc() const { return dc_; }
  platform::Surface& surface() { return bitmap_->surface; }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HBITMAP previous_ = nullptr;
};

// Where dot (x, y) of a picture `width` x `height` lands when the picture is turned.
platform::Point turned(int rotation, int x, int y, int width, int height) {
  switch (rotation) {
    case 1: return {height - 1 - y, x};
    case 2: return {width - 1 - x, height - 1 - y};
    case 3: return {y, width - 1 - x};
    default: return {x, y};
  }
}

}  // namespace

int ensure_rendering_dc() { return state().render_dc ? 0 : On_CreatePrinterDC(); }

int encode_ink(const platform::InkMask& ink, int rotation, std::string_view routine) {
  const bool quarter = rotation == 1 || rotation == 3;
  const int width = quarter ? ink.height() : ink.width();
  const int height = quarter ? ink.width() : ink.height();
  MemoryCanvas canvas(state().render_dc ? state().render_dc->m_hDC : nullptr, width, height);
  if (!canvas.ready()) {
    warn(msg::kDc, routine);
    return kDrawingContextFailed;
  }
  platform::fill_rect(canvas.dc(), 0, 0, width, height,
                      platform::stock_brush(platform::StockBrush::kWhite));
  canvas.dc()->text_colour = platform::kBlack;
  canvas.dc()->transparent_background = true;
  platform::Surface& surface = canvas.surface();
  for (int y = 0; y < ink.height(); ++y) {
    const uint8_t* row = ink.row(y);
    for (int x = 0; x < ink.width(); ++x) {
      if (!row[x]) continue;
      const platform::Point at = turned(rotation, x, y, ink.width(), ink.height());
      surface.set(at.x, at.y, platform::kBlack);
    }
  }
  return On_EncodeGraphic(surface);
}

}  // namespace winkova
