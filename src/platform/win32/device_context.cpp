#include "platform/device_context.h"

#include <windows.h>

namespace winkova::platform {
namespace {

bool g_screen_available = true;

}  // namespace

namespace testing {
void set_screen_dc_available(bool available) { g_screen_available = available; }
}  // namespace testing

HDC get_screen_dc() { return g_screen_available ? GetDC(nullptr) : nullptr; }

void release_dc(HDC dc) {
  if (dc) ReleaseDC(nullptr, dc);
}

}  // namespace winkova::platform
