// Raw bytes to the printer and its answers back, outside the label.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/frame.h"
#include "core/messages.h"
#include "core/state.h"
#include "platform/ticks.h"
#include "port/immediate_write.h"
#include "port/port.h"
#include "winkova.h"

using namespace winkova;

namespace {

// The job number of an immediate raw write.
constexpr uint16_t kRawJob = 1;

// One port read of at most `wanted` bytes (the port counts in int). A result outside
// 0..wanted counts for what it can, so that the running total never passes the length.
uint32_t read_some(uint8_t* at, uint32_t wanted) {
  const int max = static_cast<int>(std::min<uint32_t>(wanted, INT_MAX));
  const int n = port().read(at, max);
  return n > 0 ? static_cast<uint32_t>(std::min(n, max)) : 0u;
}

// Reads until `length` bytes have come or `timeout_ms` has passed, sleeping 1 ms between
// reads; at least one read is made. The tick difference is unsigned, so a wrap is harmless.
uint32_t poll_read(uint8_t* buffer, uint32_t length, uint32_t timeout_ms) {
  const uint32_t t0 = platform::tick_count();
  if (length == 0) return 0;
  uint32_t total = 0;
  for (;;) {
    total += read_some(buffer + total, length - total);
    if (total == length) return total;
    platform::sleep_ms(1);
    if (platform::tick_count() - t0 >= timeout_ms) return total;
  }
}

}  // namespace

int K_WriteData(int IsImmediate, const void* pbuf, uint32_t length) noexcept {
  const Call call(
      "K_WriteData",
      {{"IsImmediate", IsImmediate}, {"length", length}, LogArg::data("pbuf", pbuf, length)});
  return call.run([&] {
    if (!pbuf) return call.fail(KOVA_E_WRITE_DATA_NULL, msg::kArgument);
    if (IsImmediate != 0) return write_now(kRawJob, pbuf, length);
    append(state().output, pbuf, length);
    return 0;
  });
}

uint32_t K_ReadData(void* pbuf, uint32_t length, uint32_t dwTimeoutms) noexcept {
  const Call call(
      "K_ReadData",
      {LogArg::address("pbuf", pbuf), {"length", length}, {"dwTimeoutms", dwTimeoutms}});
  return call.run(
      [&]() -> uint32_t {
        if (!pbuf) return static_cast<uint32_t>(call.fail(0, msg::kArgument));
        return poll_read(static_cast<uint8_t*>(pbuf), length, dwTimeoutms);
      },
      0u);
}

int K_GetPrinterResponse(void* pbuf, int nMax) noexcept {
  const Call call("K_GetPrinterResponse", {LogArg::address("pbuf", pbuf), {"nMax", nMax}});
  return call.run(
      [&] {
        // Without a buffer there is nowhere to put an answer: nothing is read.
        if (!pbuf) return 0;
        return port().read(pbuf, nMax);
      },
      0);
}
