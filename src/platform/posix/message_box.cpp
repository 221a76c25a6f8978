#include <cstdio>

#include "platform/os_services.h"

namespace winkova::platform::os {

// One line on standard error, returning at once: a library has no window of its own here.
void show_default_box(std::string_view title, std::string_view text, BoxKind) noexcept {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(title.size()), title.data(),
               static_cast<int>(text.size()), text.data());
}

}  // namespace winkova::platform::os
