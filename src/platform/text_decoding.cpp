/*
 * Turns bytes and UTF-16 units into code points without refusing any input: what has no decoding
 * of its own comes out with its value unchanged. Nothing here asks the system or its locale.
 */
#include "platform/text_decoding.h"

#include <array>

namespace winkova::platform {
namespace {

// Windows-1252 at 0x80 to 0x9F; 0 where the code page defines nothing (the byte stays).
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

bool formats_only(char32_t c) {
  return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x206F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
}

char32_t windows_1252(uint8_t code) {
  // Byte 0x80 takes entry 0, 0x20AC; byte 0x81 finds a 0 there and comes back as 0x81.
  if (code >= 0x80 && code <= 0x9F && kWindows1252High[code - 0x80] != 0)
    return kWindows1252High[code - 0x80];
  return code;
}

std::u32string decode_utf16(std::u16string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // The pair 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      out += 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else {
      out += unit;
    }
  }
  return out;
}

}  // namespace winkova::platform
