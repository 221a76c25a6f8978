#include "core/thread_context.h"

namespace winkova {
namespace {
thread_local ThreadContext t_context;
}  // namespace

ThreadContext& thread_context() { return t_context; }

}  // namespace winkova
