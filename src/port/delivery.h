// Where a printer's bytes go: the program's handler when its connection is in memory
// (KovaCreateMemoryPrn), otherwise one port write.
#pragma once

#include <cstdint>

namespace winkova {

// Hands `count` bytes as job `job` to the printer's connection, with the write mode flag of
// its selection. True when all of them were taken.
bool deliver(uint16_t job, const void* bytes, uint32_t count);

// The printer's connection is the port's again (its handler forgotten).
void forget_memory_connection();

}  // namespace winkova
