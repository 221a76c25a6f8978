#include <windows.h>

#include "platform/os_services.h"

namespace winkova::platform::os {

namespace {

// Milliseconds of the performance counter: GetTickCount moves in steps of 10 to 16 ms, which
// would stretch every bound measured with it (the command log's look for a missing file, read
// waits) by up to a step.
uint32_t counter_milliseconds() {
  static const LONGLONG frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  const LONGLONG ms = now.QuadPart / frequency * 1000 + now.QuadPart % frequency * 1000 / frequency;
  return static_cast<uint32_t>(ms);
}

}  // namespace

uint32_t tick_count() { return counter_milliseconds(); }
uint32_t coarse_tick_count() { return counter_milliseconds(); }

void sleep_ms(uint32_t milliseconds) { Sleep(milliseconds); }

}  // namespace winkova::platform::os
