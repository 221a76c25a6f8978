#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/posix/locale_text.h"

namespace winkova::platform {
namespace {

bool starts_with(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// The locale's messages category as gettext reads it: LANGUAGE's first entry takes precedence
// unless the locale is C or POSIX.
std::string messages_locale_name() {
  const char* locale = std::setlocale(LC_MESSAGES, nullptr);
  std::string name = locale ? locale : "C";
  if (name == "C" || name == "POSIX") return name;
  if (const char* language = std::getenv("LANGUAGE"); language && *language) {
    std::string_view first(language);
    first = first.substr(0, first.find(':'));
    if (!first.empty()) return std::string(first);
  }
  return name;
}

}  // namespace

Language language_for_locale(std::string_view locale_name) {
  if (!starts_with(locale_name, "zh")) return Language::kEnglish;
  for (std::string_view region : {"zh_TW", "zh_HK", "zh_MO"})
    if (starts_with(locale_name, region)) return Language::kTraditionalChinese;
  return Language::kSimplifiedChinese;
}

Language current_language() { return language_for_locale(messages_locale_name()); }

std::string to_locale_charset(std::string_view utf8) {
  const char* codeset = nl_langinfo(CODESET);
  if (!codeset || !*codeset || std::strcmp(codeset, "UTF-8") == 0) return std::string(utf8);
  iconv_t cd = iconv_open(codeset, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    // No converter: keep ASCII, show everything else as '?'.
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
      const auto c = static_cast<unsigned char>(utf8[i]);
      if (c < 0x80)
        out += static_cast<char>(c);
      else if ((c & 0xC0) != 0x80)
        out += '?';
    }
    return out;
  }
  // Closed however the conversion ends (an append that runs out of memory throws).
  const std::unique_ptr<void, int (*)(iconv_t)> converter(cd, iconv_close);
  std::string out;
  char* in = const_cast<char*>(utf8.data());
  size_t in_left = utf8.size();
  char chunk[256];
  while (in_left > 0) {
    char* dst = chunk;
    size_t dst_left = sizeof chunk;
    const size_t r = iconv(cd, &in, &in_left, &dst, &dst_left);
    out.append(chunk, static_cast<size_t>(dst - chunk));
    if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
    // A character the set cannot hold (or a broken sequence): '?' for the whole character.
    out += '?';
    size_t skip = 1;
    while (skip < in_left && (static_cast<unsigned char>(in[skip]) & 0xC0) == 0x80) ++skip;
    in += skip;
    in_left -= skip;
  }
  // Back to the initial shift state, for the sets that have one.
  char* dst = chunk;
  size_t dst_left = sizeof chunk;
  if (iconv(cd, nullptr, nullptr, &dst, &dst_left) != static_cast<size_t>(-1))
    out.append(chunk, static_cast<size_t>(dst - chunk));
  return out;
}

std::string load_string(int number) {
  return to_locale_charset(catalogue_text(number, current_language()));
}

}  // namespace winkova::platform
