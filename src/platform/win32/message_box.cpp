#include <windows.h>

#include "platform/os_services.h"
#include "platform/terminated_text.h"

namespace winkova::platform::os {

// The system's modal box, owned by no window. Without a display it fails at once, and the call
// goes on as if it had been dismissed.
void show_default_box(std::string_view title, std::string_view text, BoxKind kind) noexcept {
  const TerminatedText caption(title);
  const TerminatedText body(text);
  const UINT style =
      MB_OK | MB_SETFOREGROUND | (kind == BoxKind::kWarning ? MB_ICONWARNING : MB_ICONINFORMATION);
  MessageBoxA(nullptr, body.c_str(), caption.c_str(), style);
}

}  // namespace winkova::platform::os
