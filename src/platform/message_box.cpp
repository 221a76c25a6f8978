#include "platform/message_box.h"

#include <mutex>
#include <string>

#include "platform/os.h"
#include "platform/terminated_text.h"
#include "port/port.h"

namespace winkova::platform {
namespace {

// The process's presenter: the host's handler and its argument, installed and read in turn.
struct Presenter {
  KovaMessageBoxHandler handler = nullptr;
  void* user = nullptr;
};

Presenter& presenter() {
  static Presenter p;
  return p;
}

std::mutex& presenter_turn() {
  static std::mutex turn;
  return turn;
}

Presenter current_presenter() {
  const std::lock_guard lock(presenter_turn());
  return presenter();
}

}  // namespace

void show_message_box(std::string_view title, std::string_view text, BoxKind kind) noexcept {
  const Presenter p = current_presenter();
  if (!p.handler) {
    os::show_default_box(title, text, kind);
    return;
  }
  const TerminatedText title_text(title);
  const TerminatedText body(text);
  p.handler(p.user, title_text.c_str(), body.c_str(), static_cast<int>(kind));
}

namespace {

// The port library calls its handler in its own calling convention, the installed one is
// called in the exports' convention: the port library's boxes come through here to it. The
// port library reports from functions that must not throw; this copies nothing.
void forward_port_box(void*, const char* title, const char* text, int kind) noexcept {
  const Presenter p = current_presenter();
  if (!p.handler) {
    os::show_default_box(title ? title : "", text ? text : "", static_cast<BoxKind>(kind));
    return;
  }
  p.handler(p.user, title ? title : "", text ? text : "", kind);
}

}  // namespace

}  // namespace winkova::platform

void KovaSetMessageBoxHandler(KovaMessageBoxHandler handler, void* user) noexcept {
  {
    const std::lock_guard lock(winkova::platform::presenter_turn());
    auto& p = winkova::platform::presenter();
    p.handler = handler;
    p.user = user;
  }
  winkova::port().set_message_handler(handler ? winkova::platform::forward_port_box : nullptr,
                                      nullptr);
}
