#include "port/immediate_write.h"

#include "core/print_job.h"
#include "core/state.h"
#include "port/delivery.h"

namespace winkova {

int write_now(uint16_t job, const void* bytes, uint32_t count) {
  return deliver(job, bytes, count) ? 0 : failed_write_code();
}

}  // namespace winkova
