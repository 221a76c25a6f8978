// The text of the Unicode TrueType exports: its form told from the format argument or its
// byte-order mark, and converted to UTF-16 little-endian.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace winkova::unicode {

enum class Form { kUtf16Le, kUtf16Be, kUtf8 };

// Why the text has no form: a format outside 0 to 3, or format 0 without a byte-order mark.
enum class NoForm { kBadFormat, kNoMark };

// The form of `data` for `format` (1 UTF-16 LE, 2 UTF-16 BE, 3 UTF-8, 0 by the byte-order
// mark FF FE, FE FF or EF BB BF). Reads no byte past the text's terminator. Null data takes
// the form of its format (UTF-16 LE for format 0).
struct Detected {
  std::optional<Form> form;
  NoForm reason = NoForm::kBadFormat;
};
Detected detect_form(const uint8_t* data, int format);

// The bytes of a UTF-16 text up to its terminating 0 unit (not included), two a unit.
std::string utf16_bytes(const uint8_t* data);

// The units of a UTF-16 text in either byte order, up to its terminating 0 unit.
std::u16string utf16_units(const uint8_t* data, bool big_endian);

// UTF-8 decoded as the system does: a lead byte gives the length of its sequence (up to six
// bytes), the following bytes give their low six bits unchecked, every value is held in 16
// bits. None for a lead byte that starts no sequence, or a sequence cut by the terminator.
// `consumed` is the number of bytes read before the terminator.
std::optional<std::u16string> decode_utf8(const uint8_t* data, size_t& consumed);

// The little-endian bytes of UTF-16 units.
std::string little_endian_bytes(const std::u16string& units);

}  // namespace winkova::unicode
