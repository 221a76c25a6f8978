#include "platform/message_box.h"

#include <cstdio>
#include <mutex>
#include <string>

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

// The default presenter: one line on standard error, returning at once.
void write_to_stderr(std::string_view title, std::string_view text) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(title.size()), title.data(),
               static_cast<int>(text.size()), text.data());
}

}  // namespace

void show_message_box(std::string_view title, std::string_view text, BoxKind kind) {
  const Presenter p = current_presenter();
  if (!p.handler) {
    write_to_stderr(title, text);
    return;
  }
  const std::string title_text(title);
  const std::string body(text);
  p.handler(p.user, title_text.c_str(), body.c_str(), static_cast<int>(kind));
}

}  // namespace winkova::platform

void KovaSetMessageBoxHandler(KovaMessageBoxHandler handler, void* user) noexcept {
  {
    const std::lock_guard lock(winkova::platform::presenter_turn());
    auto& p = winkova::platform::presenter();
    p.handler = handler;
    p.user = user;
  }
  winkova::port().set_message_handler(handler, user);
}
