// K_Initial_Setting: command text, or a file of commands, queued in the output buffer so that
// it reaches the printer ahead of the next job, once.
#include <cstdint>

#include "core/buffer.h"
#include "core/compose.h"
#include "core/frame.h"
#include "core/messages.h"
#include "core/state.h"
#include "setup/command_file.h"
#include "winkova.h"

using namespace winkova;

namespace {

enum SourceType : int32_t { kCommandText = 0, kCommandFile = 1 };

}  // namespace

int K_Initial_Setting(int Type, const char* Source) noexcept {
  const Call call("K_Initial_Setting", {{"Type", Type}, {"Source", Source}});
  return call.run([&] {
    if ((Type != kCommandText && Type != kCommandFile) || Source == nullptr || *Source == '\0')
      return call.fail(KOVA_E_INITIAL_SETTING_ARGUMENT, msg::kArgument);
    if (Type == kCommandFile)
      return queue_command_file(call, Source,
                                {KOVA_E_INITIAL_SETTING_OPEN, KOVA_E_INITIAL_SETTING_MEMORY});
    append(state().output, Command(Source).crlf().view());
    return 0;
  });
}
