#include "platform/win32/dib.h"

#include <map>
#include <mutex>
#include <new>

namespace winkova::platform {
namespace {

// The surfaces over the DIB sections made here, by handle; the process's, so printers on
// several threads take it in turn (a node stays where it is while others come and go).
std::map<HBITMAP, Surface>& dibs() {
  static std::map<HBITMAP, Surface> table;
  return table;
}
std::mutex& dibs_turn() {
  static std::mutex turn;
  return turn;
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
    const std::lock_guard<std::mutex> hold(dibs_turn());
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
  const std::lock_guard<std::mutex> hold(dibs_turn());
  const auto it = dibs().find(bitmap);
  return it == dibs().end() ? nullptr : &it->second;
}

void delete_dib(HBITMAP bitmap) {
  std::unique_lock<std::mutex> hold(dibs_turn());
  const bool made_here = dibs().erase(bitmap) != 0;
  hold.unlock();
  if (made_here) DeleteObject(bitmap);
}

}  // namespace winkova::platform
