// Text as the font engine draws it: characters (Unicode code points) decoded from the
// callers' 8-bit and 16-bit texts. The neutral text_decoding.cpp defines windows_1252,
// decode_utf16 and formats_only; each OS folder's text_decoding.cpp defines the three that follow
// the program's character set (decode_8bit, encode_8bit, decode_single_byte).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace winkova::platform {

// 8-bit text in the program's character set: on Windows the ANSI code page; on Linux the
// locale's (LC_CTYPE), and under the C or POSIX locale, or a locale of plain ASCII,
// Windows-1252. A byte that does not decode in that set is taken as Windows-1252, so that no
// byte is lost.
std::u32string decode_8bit(std::string_view text);

// Characters as 8-bit text in the program's character set, the text decode_8bit reads back as
// them; none where a character has no code there.
std::optional<std::string> encode_8bit(std::u32string_view text);

// One byte code as a glyph of its own (soft fonts): with the program's character set when that
// set is single-byte, otherwise as Windows-1252.
char32_t decode_single_byte(uint8_t code);

// The Windows-1252 character of a byte; the five codes it leaves undefined stay as they are.
char32_t windows_1252(uint8_t code);

// UTF-16 text as it is: a surrogate pair is its one character, a lone surrogate stays itself.
std::u32string decode_utf16(std::u16string_view text);

// Characters that only format text and have no look of their own (a byte-order mark,
// zero-width spaces and joiners, direction marks, variation selectors): where a face has no
// glyph for one, each engine gives it no room, rather than the face's missing-glyph box.
bool formats_only(char32_t c);

}  // namespace winkova::platform
