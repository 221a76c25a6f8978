#include "platform/win32/dib.h"

#include <map>
#include <new>

namespace winkova::platform {
namespace {

// The surfaces over the DIB sections made here, by handle.
std::map<HBITMAP, Surface>& dibs() {
  static std::map<HBITMAP, Surface> table;
  return table;
}

}  // namespace

HBITMAP create_dib(int width, int height) {
  // The surface limits (and the test hook that lowers them) hold here too.
  if (!surface_size_allowed(width, height) || !surface_dots_available(int64_t{width} * height))
    return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) {
    if (bitmap) DeleteObject(bitmap);
    return nullptr;
  }
  try {
    Surface& surface = dibs()[bitmap];
    surface = Surface::over(static_cast<Rgb*>(bits), width, height);
    surface.fill(kWhite);
  } catch (const std::bad_alloc&) {
    DeleteObject(bitmap);
    return nullptr;
  }
  return bitmap;
}

Surface* dib_surface(HBITMAP bitmap) {
  const auto it = dibs().find(bitmap);
  return it == dibs().end() ? nullptr : &it->second;
}

void delete_dib(HBITMAP bitmap) {
  if (dibs().erase(bitmap) != 0) DeleteObject(bitmap);
}

}  // namespace winkova::platform
