// Error messages and progress of the port library.
#include "dialogs.h"

#include <cstdio>

#include "port_error.h"
#include "system_ports.h"

namespace kovaport {

Dialogs& dialogs() {
  static Dialogs state;
  return state;
}

void report_failure(const char* title, int code, const std::string& reason) {
  const Dialogs& state = dialogs();
  if (!state.errors_on) return;
  std::string text = error_text(code);
  if (!reason.empty()) text += " (" + reason + ")";
  if (state.message_handler) {
    state.message_handler(state.message_user, title, text.c_str(), 0);
  } else {
    std::fprintf(stderr, "%s: %s\n", title, text.c_str());
  }
}

void start_progress(std::optional<Progress>& progress, uint16_t job, size_t total) {
  const Dialogs& state = dialogs();
  if (!state.progress_on || total < kLongWrite) return;
  if (!state.progress_handler && !stderr_is_terminal()) return;
  progress.emplace(job, total, state.progress_handler, state.progress_user);
}

}  // namespace kovaport
