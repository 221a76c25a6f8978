/*
 * Reads the monotonic clock and sleeps, unless a manual counter is set, in which case both work on
 * that counter.
 */
#include "platform/ticks.h"

#include <cerrno>
#include <ctime>

namespace winkova::platform {
namespace {
uint32_t* g_manual_ticks = nullptr;
}  // namespace

uint32_t tick_count() {
  if (g_manual_ticks) return *g_manual_ticks;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u +
                      static_cast<uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms);
}

void sleep_ms(uint32_t milliseconds) {
  if (g_manual_ticks) {
    *g_manual_ticks += milliseconds;
    return;
  }
  timespec wait{static_cast<time_t>(milliseconds / 1000),
                static_cast<long>(milliseconds % 1000) * 1000000L};
  // A signal ends nanosleep early and leaves the unslept time in wait, so the next round sleeps
  // just the rest.
  while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

namespace testing {
void use_manual_clock(uint32_t* ticks) { g_manual_ticks = ticks; }
}  // namespace testing

}  // namespace winkova::platform
