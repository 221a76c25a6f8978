// How the POSIX platform names languages and character sets: by the locale.
#pragma once

#include <string>
#include <string_view>

#include "platform/string_resources.h"

namespace winkova::platform {

// The catalogue language for a locale name as gettext reads it ("zh_TW.UTF-8", "de_DE", "C").
Language language_for_locale(std::string_view locale_name);

// UTF-8 text in the locale's character set; a character that set cannot hold becomes '?'.
std::string to_locale_charset(std::string_view utf8);

}  // namespace winkova::platform
