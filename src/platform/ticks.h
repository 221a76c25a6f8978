// Millisecond ticks and sleeping. The neutral ticks.cpp defines these and the manual clock,
// over each OS folder's clock (os_services.h).
#pragma once

#include <cstdint>

namespace winkova::platform {

// Milliseconds of the monotonic clock as an unsigned 32-bit count (wraps).
uint32_t tick_count();
void sleep_ms(uint32_t milliseconds);
// The same count from the system's coarse clock (a few milliseconds' resolution), cheap
// enough to read on every call of an export.
uint32_t coarse_tick_count();

namespace testing {
// A hand-driven clock: tick_count() reads *ticks and sleep_ms() advances it instead of
// sleeping, so that waits can be checked without waiting. Null restores the system clock.
void use_manual_clock(uint32_t* ticks);
}  // namespace testing

}  // namespace winkova::platform
