// The screen's device context. The neutral device_context.cpp defines get_screen_dc and the
// test hook, over each OS folder's screen (os_services.h); each OS folder defines release_dc.
#pragma once

#include "platform/drawing_context.h"
#include "winkova.h"

namespace winkova::platform {

// The stand-in for the window system's GetDC(NULL): the screen's device context, or null.
HDC get_screen_dc();
// The stand-in for ReleaseDC.
void release_dc(HDC dc);

namespace testing {
// Makes get_screen_dc give no device context, as a system without a screen would.
void set_screen_dc_available(bool available);
}  // namespace testing

}  // namespace winkova::platform
