#include "graphics/conversion.h"

#include <new>
#include <optional>
#include <string_view>

#include "core/frame.h"
#include "core/messages.h"
#include "graphics/graphic_encoding.h"
#include "platform/drawing_context.h"

namespace winkova {
namespace {

// The steps both conversions share: a drawing surface of width x height, the picture drawn
// into it by `draw`, then turned and encoded.
template <class Draw>
int draw_turn_encode(int width, int height, int rotation, std::string_view title, Draw&& draw) {
  auto no_context = [&] {
    warn(msg::kDc, title);
    return kNoDrawingContext;
  };
  // Every conversion paints each dot of its surface: it starts unset.
  std::optional<platform::Canvas> canvas = platform::Canvas::create_unset(nullptr, width, height);
  if (!canvas || !draw(canvas->surface())) return no_context();
  // The turn happens as the surface is read back: no turned copy of the surface is needed.
  return encode_turned(canvas->surface(), rotation);
}

}  // namespace

bool reads_straight(const InfoHeader& header, int width, int height, int rotation) {
  return !header.compressed() && rotation == 0 && (width == 0 || width == header.width) &&
         (height == 0 || height == static_cast<int>(header.rows()));
}

int check_drawing_context(std::string_view title) {
  HDC dc = platform::create_compatible_dc(nullptr);
  if (!dc) {
    warn(msg::kDc, title);
    return kNoDrawingContext;
  }
  platform::delete_dc(dc);
  return 0;
}

int On_ConvertToMonoBmp(const PackedBitmap& bitmap, int width, int height, int rotation) {
  const int own_width = bitmap.header.width;
  const int own_height = static_cast<int>(bitmap.header.rows());
  if (reads_straight(bitmap.header, width, height, rotation)) {
    if (const int r = check_drawing_context("On_ConvertToMonoBmp()"); r != 0) return r;
    std::optional<platform::MonoGraphic> graphic;
    try {
      graphic = mono_of(bitmap);
    } catch (const std::bad_alloc&) {
      // As a surface that cannot be had.
      warn(msg::kDc, "On_ConvertToMonoBmp()");
      return kNoDrawingContext;
    }
    return encode_graphic(*graphic);
  }
  if (width == 0) width = own_width;
  if (height == 0) height = own_height;
  return draw_turn_encode(width, height, rotation, "On_ConvertToMonoBmp()",
                          [&](platform::Surface& target) {
                            if (width == own_width && height == own_height) {
                              draw_packed_bitmap(bitmap, target);
                              return true;
                            }
                            std::optional<platform::Surface> source =
                                platform::Surface::create_unset(own_width, own_height);
                            if (!source) return false;
                            draw_packed_bitmap(bitmap, *source);
                            platform::stretch(*source, target);
                            return true;
                          });
}

int On_ConvertHBitmapToMonoBmp(HBITMAP bitmap, int width, int height, int rotation) {
  constexpr std::string_view kTitle = "On_ConvertHBitmapToMonoBmp()";
  const std::optional<platform::Surface> dots = platform::bitmap_dots(bitmap);
  if (!dots) {
    warn(msg::kBmpFormat, kTitle);
    return kBmpNotRecognised;
  }
  const platform::Surface& source = *dots;
  if (width == 0) width = source.width();
  if (height == 0) height = source.height();
  return draw_turn_encode(width, height, rotation, kTitle, [&](platform::Surface& target) {
    platform::stretch(source, target);
    return true;
  });
}

}  // namespace winkova
