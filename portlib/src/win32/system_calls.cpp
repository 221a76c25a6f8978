// The system's own calls in the table of system_calls.h.
#include "system_calls.h"

namespace kovaport {
namespace {

const SystemCalls kRealCalls{};

}  // namespace

SystemCalls g_system_calls{};

namespace testing {
const SystemCalls& real_system_calls() { return kRealCalls; }
SystemCalls& system_calls() { return g_system_calls; }
}  // namespace testing

}  // namespace kovaport
