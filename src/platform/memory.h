// Memory the library's buffers grow into. Each OS folder's memory.cpp defines this.
#pragma once

#include <cstddef>

namespace winkova::platform {

// Asks the system to give the pages of [start, start + length) their memory now, in one go,
// instead of one page at its first write. A hint only: the memory is usable either way, and
// where the system cannot do it nothing happens. The pages wholly inside the range are meant.
void prefault(void* start, size_t length) noexcept;

}  // namespace winkova::platform
