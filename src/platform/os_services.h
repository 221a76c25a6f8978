// The system services beneath the neutral clock, message boxes and screen context: each OS
// folder (posix/, win32/) defines these, and only the neutral ticks.cpp, message_box.cpp and
// device_context.cpp call them. The build compiles exactly one of those folders.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/message_box.h"
#include "winkova.h"

namespace winkova::platform::os {

// Milliseconds of the system's monotonic clock as an unsigned 32-bit count (wraps), and a
// sleep of that many.
uint32_t tick_count();
void sleep_ms(uint32_t milliseconds);
// The same count from a coarser clock (a few milliseconds' resolution) that costs no system
// call to read.
uint32_t coarse_tick_count();

// The box shown when no handler is installed: on Linux one line on standard error, returning
// at once; on Windows the system's modal message box.
void show_default_box(std::string_view title, std::string_view text, BoxKind kind) noexcept;

// The screen's device context (GetDC(NULL)), or null.
HDC screen_dc();

}  // namespace winkova::platform::os
