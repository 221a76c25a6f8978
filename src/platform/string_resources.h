// String resources: the message catalogue in the language of the program's user interface,
// in the character set of its 8-bit texts. The neutral string_resources.cpp defines
// catalogue_text from the compiled-in catalogue; each OS folder's string_resources.cpp defines
// current_language and load_string.
#pragma once

#include <string>
#include <string_view>

namespace winkova::platform {

enum class Language { kEnglish = 0, kTraditionalChinese = 1, kSimplifiedChinese = 2 };

// The language of the calling program's user interface (on Linux its message locale, on
// Windows the thread's user-interface language).
Language current_language();

// The catalogue text of `number` in `language`, UTF-8; empty when the number is not known.
std::string catalogue_text(int number, Language language);

// The catalogue text of `number` as the window system's string lookup gives it: in the
// current language, in the locale's character set (Linux) or the ANSI code page (Windows), a
// character that set cannot hold as '?'; empty when the number is not known.
std::string load_string(int number);

}  // namespace winkova::platform
