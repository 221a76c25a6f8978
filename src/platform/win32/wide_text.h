// Characters as the system's wide (UTF-16) text.
#pragma once

#include <string>
#include <string_view>

namespace winkova::platform {

// UTF-16 of the characters, a supplementary one as its surrogate pair; a value beyond Unicode
// becomes U+FFFD.
inline std::wstring wide_text(std::u32string_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c >= 0x10000 && c <= 0x10FFFF) {
      out += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<wchar_t>(c > 0xFFFF ? 0xFFFD : c);
    }
  }
  return out;
}

}  // namespace winkova::platform
