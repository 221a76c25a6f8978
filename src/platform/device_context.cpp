/*
 * Hands out the operating system's screen device context, or null while a process-wide flag, set
 * through the test hook, says there is no screen.
 */
#include "platform/device_context.h"

#include "platform/os_services.h"

namespace winkova::platform {
namespace {

bool g_screen_available = true;

}  // namespace

namespace testing {
void set_screen_dc_available(bool available) { g_screen_available = available; }
}  // namespace testing

HDC get_screen_dc() { return g_screen_available ? os::screen_dc() : nullptr; }

}  // namespace winkova::platform
