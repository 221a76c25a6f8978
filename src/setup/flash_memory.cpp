// K_Set_FlashMemory: queues the memory command of a selection 0..10 and records the selection
// for the stored forms that follow.
#include "setup/flash_memory.h"

#include <array>

#include "core/buffer.h"
#include "core/frame.h"
#include "core/messages.h"
#include "core/state.h"
#include "winkova.h"

namespace winkova {
namespace {

// What a selection sends: its commands now, and a line after the next stored form (4 to 7 send
// one Z line now and the other one after the form).
struct MemorySelection {
  std::string_view command;      // queued in the output buffer now
  std::string_view return_line;  // sent after the next stored form
};

constexpr std::array<MemorySelection, 11> kMemorySelections{{
    {"ZN\r\n", ""},                  // 0
    {"ZS\r\n", ""},                  // 1
    {"\x1b@0\r\nZN\r\n", ""},        // 2
    {"\x1b@0\r\nZS\r\n", ""},        // 3
    {"ZN\r\n", "ZS\r\n"},            // 4
    {"ZS\r\n", "ZN\r\n"},            // 5
    {"\x1b@0\r\nZN\r\n", "ZS\r\n"},  // 6
    {"\x1b@0\r\nZS\r\n", "ZN\r\n"},  // 7
    {"\x1b@0\r\nZS\r\n", ""},        // 8
    {"ZS\r\n", ""},                  // 9
    {"\x1b@0\r\n", ""},              // 10
}};

bool known(int32_t selection) {
  return static_cast<uint32_t>(selection) < kMemorySelections.size();
}

}  // namespace

std::string_view memory_return_line(int32_t selection) {
  return known(selection) ? kMemorySelections[selection].return_line : std::string_view();
}

}  // namespace winkova

using namespace winkova;

int K_Set_FlashMemory(int flash_memory) noexcept {
  const Call call = Call::unlogged("K_Set_FlashMemory");
  return call.run([&] {
    if (!known(flash_memory)) return call.fail(KOVA_E_FLASH_MEMORY, msg::kArgument);
    state().memory_selection = flash_memory;
    append(state().output, kMemorySelections[flash_memory].command);
    return 0;
  });
}
