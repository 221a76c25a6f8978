// The printer's fixed control commands: feed mode and feed test at once, reset and error
// reporting with the next job.
#include <string_view>

#include "core/compose.h"
#include "core/frame.h"
#include "core/messages.h"
#include "core/state.h"
#include "port/immediate_write.h"
#include "winkova.h"

using namespace winkova;

namespace {

constexpr std::string_view kFeedModeOn =
    "\x1b"
    "KI61\r\n";
constexpr std::string_view kFeedModeOff =
    "\x1b"
    "KI60\r\n";
constexpr std::string_view kFeedTest =
    "\x1b"
    "KIMT\r\n";
constexpr std::string_view kReset = "^@\r\n";

// Feed commands go out at once under the number of the last job, which they do not advance.
int send_feed_command(std::string_view command) { return write_now(state().job_counter, command); }

}  // namespace

int K_TFeedMode(int nMode) noexcept {
  const Call call("K_TFeedMode", {{"nMode", nMode}});
  return call.run([&] { return send_feed_command(nMode != 0 ? kFeedModeOn : kFeedModeOff); });
}

int K_TFeedTest(void) noexcept {
  const Call call("K_TFeedTest", {});
  return call.run([&] { return send_feed_command(kFeedTest); });
}

int K_ResetPrinter(void) noexcept {
  const Call call("K_ResetPrinter", {});
  return call.run([&] {
    append(state().label_body, kReset);
    return 0;
  });
}

int K_Error_Reporting(char option) noexcept {
  const Call call("K_Error_Reporting", {{"option", option}});
  return call.run([&] {
    const char mode = upper(option);
    if (!one_of(mode, "NS")) return call.fail(KOVA_E_ERROR_REPORTING_OPTION, msg::kArgument);
    append(state().label_body, (Command("U") << mode).crlf().view());
    return 0;
  });
}
