// Millisecond ticks and sleeping.
#pragma once

#include <cstdint>

namespace winkova::platform {

// Milliseconds of the monotonic clock as an unsigned 32-bit count (wraps).
uint32_t tick_count();
void sleep_ms(uint32_t milliseconds);

}  // namespace winkova::platform
