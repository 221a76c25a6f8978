// One message box handler for the library and the port library: installing it installs both,
// and the port library's boxes come through the library's presenter.
#include "platform/message_box.h"
#include "port/port.h"
#include "winkova.h"

namespace {

// The port library calls its handler in its own calling convention, the installed one is
// called in the exports' convention: the port library's boxes come through here to it. The
// port library reports from functions that must not throw; this copies nothing.
void forward_port_box(void*, const char* title, const char* text, int kind) noexcept {
  winkova::platform::show_terminated_box(title ? title : "", text ? text : "",
                                         static_cast<winkova::platform::BoxKind>(kind));
}

}  // namespace

void KovaSetMessageBoxHandler(KovaMessageBoxHandler handler, void* user) noexcept {
  winkova::platform::set_message_box_handler(handler, user);
  winkova::port().set_message_handler(handler ? forward_port_box : nullptr, nullptr);
}
