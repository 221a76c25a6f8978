// Error messages and progress of the port library.
#include "dialogs.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "port_error.h"
#include "system_ports.h"

namespace kovaport {
namespace {

// The handlers with their user data, changed and read as pairs.
struct Handlers {
  std::mutex mutex;
  KovaPortMessageHandler message = nullptr;
  void* message_user = nullptr;
  KovaPortProgressHandler progress = nullptr;
  void* progress_user = nullptr;
};

Handlers& handlers() {
  static Handlers state;
  return state;
}

}  // namespace

Dialogs& dialogs() {
  static Dialogs state;
  return state;
}

void set_message_handler(KovaPortMessageHandler handler, void* user) {
  Handlers& state = handlers();
  std::lock_guard lock(state.mutex);
  state.message = handler;
  state.message_user = handler ? user : nullptr;
}

void set_progress_handler(KovaPortProgressHandler handler, void* user) {
  Handlers& state = handlers();
  std::lock_guard lock(state.mutex);
  state.progress = handler;
  state.progress_user = handler ? user : nullptr;
}

void report_failure(const char* title, int code, const char* reason) noexcept {
  if (!dialogs().errors_on) return;
  KovaPortMessageHandler handler;
  void* user;
  {
    Handlers& state = handlers();
    std::lock_guard lock(state.mutex);
    handler = state.message;
    user = state.message_user;
  }
  const char* shown = error_text(code);
  std::string text;
  try {
    text = shown;
    if (reason && *reason) text = text + " (" + reason + ")";
    shown = text.c_str();
  } catch (...) {
    // Out of memory: the code's text alone.
  }
  if (handler) {
    handler(user, title, shown, 0);
  } else {
    std::fprintf(stderr, "%s: %s\n", title, shown);
  }
}

void start_progress(std::optional<Progress>& progress, uint16_t job, size_t total) {
  if (!dialogs().progress_on || total < kLongWrite) return;
  KovaPortProgressHandler handler;
  void* user;
  {
    Handlers& state = handlers();
    std::lock_guard lock(state.mutex);
    handler = state.progress;
    user = state.progress_user;
  }
  if (!handler && !stderr_is_terminal()) return;
  progress.emplace(job, total, handler, user);
}

}  // namespace kovaport
