/*
 * Makes a single port write and reports an accepted count other than the requested one as
 * kShortWrite.
 */
#include "port/immediate_write.h"

#include "core/print_job.h"
#include "core/state.h"
#include "port/port.h"

namespace winkova {

int write_now(uint16_t job, const void* bytes, uint32_t count) {
  const uint32_t accepted = port().write(job, count, bytes, write_mode_flag(state().selection));
  return accepted == count ? 0 : kShortWrite;
}

}  // namespace winkova
