#include "platform/device_context.h"

#include "platform/os_services.h"
#include "platform/posix/graphics_objects.h"

namespace winkova::platform {

// The stand-in screen: one context, shared, that draws nothing.
HDC os::screen_dc() {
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
