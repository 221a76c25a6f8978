// Device contexts of the graphics layer: what an HDC handle points to.
#pragma once

#include "winkova.h"

// The screen device context and the memory contexts made compatible with it.
struct KovaDC {
  bool is_screen = false;
};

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
