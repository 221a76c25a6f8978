// Error messages and progress of the port library.
#include "dialogs.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "port_error.h"
#include "system_ports.h"

namespace kovaport {
namespace {

// A handler with its user data, changed and read as a pair.
template <typename Handler>
struct Hook {
  Handler handler = nullptr;
  void* user = nullptr;
};

// One mutex covers both hooks, since a handler and its user pointer must change together: a reader
// between two separate stores could pass one host's pointer to another host's function.
struct Handlers {
  std::mutex mutex;
  Hook<KovaPortMessageHandler> message;
  Hook<KovaPortProgressHandler> progress;
};

Handlers& handlers() {
  static Handlers state;
  return state;
}

// Returns a copy made under the lock, so the handler itself runs with the lock released and may
// call set_message_handler or set_progress_handler without deadlock. A call already under way can
// therefore still use the pair that was just replaced.
template <typename Handler>
Hook<Handler> hook(Hook<Handler> Handlers::*which) {
  std::lock_guard lock(handlers().mutex);
  return handlers().*which;
}

template <typename Handler>
void set_hook(Hook<Handler> Handlers::*which, Handler handler, void* user) {
  std::lock_guard lock(handlers().mutex);
  handlers().*which = {handler, handler ? user : nullptr};
}

}  // namespace

Dialogs& dialogs() {
  static Dialogs state;
  return state;
}

void set_message_handler(KovaPortMessageHandler handler, void* user) {
  set_hook(&Handlers::message, handler, user);
}

void set_progress_handler(KovaPortProgressHandler handler, void* user) {
  set_hook(&Handlers::progress, handler, user);
}

// The code's text is set first as the fallback; if joining the reason to it throws, `shown` still
// points at that plain text.
void report_failure(const char* title, int code, const char* reason) noexcept {
  if (!dialogs().errors_on) return;
  const Hook<KovaPortMessageHandler> message = hook(&Handlers::message);
  const char* shown = error_text(code);
  std::string text;
  try {
    text = shown;
    if (reason && *reason) text = text + " (" + reason + ")";
    shown = text.c_str();
  } catch (...) {
    // Out of memory: the code's text alone.
  }
  if (message.handler) {
    message.handler(message.user, title, shown, 0);
  } else {
    std::fprintf(stderr, "%s: %s\n", title, shown);
  }
}

void start_progress(std::optional<Progress>& progress, uint16_t job, size_t total) {
  // With kLongWrite at 65536, a write of 65535 bytes shows nothing and one of 65536 does.
  if (!dialogs().progress_on || total < kLongWrite) return;
  const Hook<KovaPortProgressHandler> host = hook(&Handlers::progress);
  if (!host.handler && !stderr_is_terminal()) return;
  progress.emplace(job, total, host.handler, host.user);
}

}  // namespace kovaport
