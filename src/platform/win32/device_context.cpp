/*
 * Hands out the screen's device context, which release_dc must give back afterwards.
 */
#include "platform/device_context.h"

#include <windows.h>

#include "platform/os_services.h"

namespace winkova::platform {

HDC os::screen_dc() { return GetDC(nullptr); }

void release_dc(HDC dc) {
  if (dc) ReleaseDC(nullptr, dc);
}

}  // namespace winkova::platform
