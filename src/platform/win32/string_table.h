// The message catalogue as the DLL's string-table resource: one entry per text and language,
// generated from the catalogue's source at build time.
#pragma once

#include <windows.h>

#include <string>

#include "platform/string_resources.h"

namespace winkova::platform {

// The resource number of a catalogue text in a language: the languages sit in blocks of
// kLanguageBlock numbers, so that every lookup names exactly the text it wants.
inline constexpr int kLanguageBlock = 1000;
inline UINT string_id(int number, Language language) {
  return static_cast<UINT>(static_cast<int>(language) * kLanguageBlock + number);
}

// The catalogue language of a user-interface language: Traditional Chinese for Taiwan, Hong
// Kong and Macao, Simplified Chinese for any other Chinese, English otherwise.
inline Language language_for_ui(LANGID language) {
  if (PRIMARYLANGID(language) != LANG_CHINESE) return Language::kEnglish;
  switch (SUBLANGID(language)) {
    case SUBLANG_CHINESE_TRADITIONAL:
    case SUBLANG_CHINESE_HONGKONG:
    case SUBLANG_CHINESE_MACAU:
      return Language::kTraditionalChinese;
    default:
      return Language::kSimplifiedChinese;
  }
}

// The text of a catalogue number in a language as the string table holds it; empty when the
// number is not known.
std::wstring load_wide_string(int number, Language language);

}  // namespace winkova::platform
