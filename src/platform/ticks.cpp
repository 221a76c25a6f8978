/*
 * Sends clock reads and sleeps to the system or to a hand-driven counter, as one shared pointer
 * decides at each call.
 */
#include "platform/ticks.h"

#include "platform/os_services.h"

namespace winkova::platform {
namespace {
// Not owned: the counter must outlive its use here.
uint32_t* g_manual_ticks = nullptr;
}  // namespace

uint32_t tick_count() { return g_manual_ticks ? *g_manual_ticks : os::tick_count(); }

uint32_t coarse_tick_count() { return g_manual_ticks ? *g_manual_ticks : os::coarse_tick_count(); }

void sleep_ms(uint32_t milliseconds) {
  if (g_manual_ticks) {
    *g_manual_ticks += milliseconds;
    return;
  }
  os::sleep_ms(milliseconds);
}

namespace testing {
void use_manual_clock(uint32_t* ticks) { g_manual_ticks = ticks; }
}  // namespace testing

}  // namespace winkova::platform
