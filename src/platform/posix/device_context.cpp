#include "platform/device_context.h"
#include "platform/posix/graphics_objects.h"

namespace winkova::platform {
namespace {

bool g_screen_available = true;

}  // namespace

namespace testing {
void set_screen_dc_available(bool available) { g_screen_available = available; }
}  // namespace testing

HDC get_screen_dc() {
  if (!g_screen_available) return nullptr;
  static KovaDC screen{.is_screen = true};
  return &screen;
}

void release_dc(HDC) {
  // The screen context is shared and lives as long as the library.
}

}  // namespace winkova::platform

HDC KovaGetScreenDC(void) noexcept { return winkova::platform::get_screen_dc(); }

int KovaReleaseDC(HDC dc) noexcept {
  winkova::platform::release_dc(dc);
  return dc ? 1 : 0;
}
