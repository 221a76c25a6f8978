// A connection in the program's memory: each job handed to a handler instead of a port.
#include "core/messages.h"
#include "core/printer_connection.h"
#include "core/state.h"
#include "port/delivery.h"
#include "port/port.h"

namespace winkova {

bool deliver(uint16_t job, const void* bytes, uint32_t count) {
  const LibraryState& s = state();
  if (s.job_handler) return s.job_handler(s.job_handler_user, bytes, count) == 1;
  return port().write(job, count, bytes, write_mode_flag(s.selection)) == count;
}

void forget_memory_connection() {
  LibraryState& s = state();
  s.job_handler = nullptr;
  s.job_handler_user = nullptr;
}

}  // namespace winkova

using namespace winkova;

int KovaCreateMemoryPrn(KovaJobHandler handler, void* user) noexcept {
  const Call call("KovaCreateMemoryPrn",
                  {LogArg::address("handler", reinterpret_cast<const void*>(handler)),
                   LogArg::address("user", user)});
  return call.run([&] {
    if (!handler) return call.fail(KOVA_E_SELECTION, msg::kArgument);
    connection_reset();
    port().close();
    if (const int r = prime_for_connection(call); r != 0) return r;
    LibraryState& s = state();
    s.selection = 0;
    s.job_handler = handler;
    s.job_handler_user = user;
    return 0;
  });
}
