// Message boxes: one presenter for the library's warnings and information boxes.
#pragma once

#include <string_view>

#include "winkova.h"

namespace winkova::platform {

enum class BoxKind { kWarning = KOVA_MB_WARNING, kInformation = KOVA_MB_INFORMATION };

// Shows the box through the installed presenter and returns when it has been dismissed. Never
// throws: without memory for copies of the texts, the handler is given their first bytes.
void show_message_box(std::string_view title, std::string_view text, BoxKind kind) noexcept;

}  // namespace winkova::platform
