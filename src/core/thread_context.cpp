/*
 * Defines each thread's context block, which starts with null pointers and a zero count.
 */
#include "core/thread_context.h"

namespace winkova::detail {

constinit thread_local ThreadContext t_context;

}  // namespace winkova::detail
