// Message boxes: one presenter for the library's warnings and information boxes. The neutral
// message_box.cpp defines these, over each OS folder's default box (os_services.h).
#pragma once

#include <string_view>

#include "winkova.h"

namespace winkova::platform {

enum class BoxKind { kWarning = KOVA_MB_WARNING, kInformation = KOVA_MB_INFORMATION };

// Installs the host's handler and its argument as the presenter of every box that follows;
// a null handler restores the default box.
void set_message_box_handler(KovaMessageBoxHandler handler, void* user) noexcept;

// Shows the box through the installed presenter and returns when it has been dismissed. Never
// throws: without memory for copies of the texts, the handler is given their first bytes.
void show_message_box(std::string_view title, std::string_view text, BoxKind kind) noexcept;

// The same for texts already terminated, handed on as they are: nothing is copied, for
// callers that report from functions that must not fail.
void show_terminated_box(const char* title, const char* text, BoxKind kind) noexcept;

}  // namespace winkova::platform
