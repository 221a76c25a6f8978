// Bytes written to the printer at once, outside a print job.
#pragma once

#include <cstdint>
#include <string_view>

namespace winkova {

// One port write of `count` bytes as job `job`, with the write mode flag of the selection.
// 0 when the port accepted them all, else 1000; nothing is retried or queued.
int write_now(uint16_t job, const void* bytes, uint32_t count);
inline int write_now(uint16_t job, std::string_view bytes) {
  return write_now(job, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

}  // namespace winkova
