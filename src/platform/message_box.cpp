#include "platform/message_box.h"

#include <mutex>
#include <string>

#include "platform/os_services.h"
#include "platform/terminated_text.h"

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

void set_message_box_handler(KovaMessageBoxHandler handler, void* user) noexcept {
  const std::lock_guard lock(presenter_turn());
  presenter() = {handler, user};
}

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

void show_terminated_box(const char* title, const char* text, BoxKind kind) noexcept {
  const Presenter p = current_presenter();
  if (!p.handler) {
    os::show_default_box(title, text, kind);
    return;
  }
  p.handler(p.user, title, text, static_cast<int>(kind));
}

}  // namespace winkova::platform
