/*
 * Gives 32-bit millisecond counts from the monotonic clocks, and a sleep that signals do not cut
 * short.
 */
#include <cerrno>
#include <ctime>

#include "platform/os_services.h"

namespace winkova::platform::os {

namespace {

uint32_t milliseconds_of(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  const uint64_t ms =
      static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
  // Keeps the low 32 bits, so the count wraps to 0 about every 49.7 days.
  return static_cast<uint32_t>(ms);
}

}  // namespace

uint32_t tick_count() { return milliseconds_of(CLOCK_MONOTONIC); }
uint32_t coarse_tick_count() { return milliseconds_of(CLOCK_MONOTONIC_COARSE); }

void sleep_ms(uint32_t milliseconds) {
  timespec wait{static_cast<time_t>(milliseconds / 1000),
                static_cast<long>(milliseconds % 1000) * 1000000L};
  // An interrupted nanosleep stores the time left in `wait`.
  while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

}  // namespace winkova::platform::os
