#include "platform/memory.h"

namespace winkova::platform {

// The heap's committed pages come at their first write; Windows has no advice that makes
// private pages present ahead of it.
void prefault(void*, size_t) noexcept {}

}  // namespace winkova::platform
