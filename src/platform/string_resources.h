// String resources: the message catalogue in the language the locale names for messages,
// converted to the locale's character set.
#pragma once

#include <string>
#include <string_view>

namespace winkova::platform {

enum class Language { kEnglish = 0, kTraditionalChinese = 1, kSimplifiedChinese = 2 };

// The catalogue language for a locale name as gettext reads it ("zh_TW.UTF-8", "de_DE", "C").
Language language_for_locale(std::string_view locale_name);

// The language of the calling program's message locale.
Language current_language();

// The catalogue text of `number` in `language`, UTF-8; empty when the number is not known.
std::string catalogue_text(int number, Language language);

// UTF-8 text in the locale's character set; a character that set cannot hold becomes '?'.
std::string to_locale_charset(std::string_view utf8);

// The catalogue text of `number` as the window system's string lookup gives it: in the
// current language and character set; empty when the number is not known.
std::string load_string(int number);

}  // namespace winkova::platform
