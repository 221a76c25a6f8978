#include <windows.h>

#include "platform/os.h"

namespace winkova::platform::os {

uint32_t tick_count() { return static_cast<uint32_t>(GetTickCount()); }
uint32_t coarse_tick_count() { return static_cast<uint32_t>(GetTickCount()); }

void sleep_ms(uint32_t milliseconds) { Sleep(milliseconds); }

}  // namespace winkova::platform::os
