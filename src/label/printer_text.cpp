// Text to the printer's symbol set: the caller's characters read by the text encoding, then
// each written as the byte the printer's set prints it by (the table the preview draws by).
#include "label/printer_text.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "core/messages.h"
#include "core/state.h"
#include "platform/text_decoding.h"
#include "preview/character_set.h"
#include "winkova.h"

namespace winkova {
namespace {

// The characters of UTF-8 text; nothing when it is not UTF-8 (a stray or missing continuation
// byte, an overlong form, a surrogate, beyond U+10FFFF).
std::optional<std::u32string> decode_utf8(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t length = c < 0x80             ? 1
                          : (c & 0xE0) == 0xC0 ? 2
                          : (c & 0xF0) == 0xE0 ? 3
                          : (c & 0xF8) == 0xF0 ? 4
                                               : 0;
    if (length == 0 || i + length > text.size()) return std::nullopt;
    char32_t code = length == 1 ? c : c & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      code = (code << 6) | (next & 0x3F);
    }
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      return std::nullopt;
    out += code;
    i += length;
  }
  return out;
}

// The byte by which `set` prints `c`, or nothing.
std::optional<char> byte_of(const kovapreview::CharacterSet& set, char32_t c) {
  if (c < 0x100 && set[c] == c && c != 0) return static_cast<char>(c);
  for (unsigned byte = 1; byte < 256; ++byte)
    if (set[byte] == c) return static_cast<char>(byte);
  return std::nullopt;
}

// The printer's set now: ASCII for a 7-bit set or a set the table lacks.
const kovapreview::CharacterSet& printer_set(const LibraryState& s) {
  const kovapreview::CharacterSet* set =
      s.seven_bit_symbols ? nullptr : kovapreview::character_set(s.symbol_set);
  return set ? *set : kovapreview::ascii_character_set();
}

std::string code_point(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

}  // namespace

int convert_printer_text(const Call& call, const char*& data, std::string& storage) {
  const LibraryState& s = call.state();
  std::u32string characters;
  if (s.text_encoding == TextEncoding::kUtf8) {
    std::optional<std::u32string> decoded = decode_utf8(data);
    if (!decoded) return call.fail(KOVA_E_TEXT_NOT_UTF8, msg::kBadUtf8);
    characters = std::move(*decoded);
  } else {
    characters = platform::decode_8bit(data);
  }
  const kovapreview::CharacterSet& set = printer_set(s);
  storage.clear();
  for (size_t i = 0; i < characters.size(); ++i) {
    const std::optional<char> byte = byte_of(set, characters[i]);
    if (!byte) {
      const std::string set_name = s.seven_bit_symbols ? "7-bit" : "set " + s.symbol_set;
      warn(msg::kTextCharacter, call.title(),
           code_point(characters[i]) + " at character " + std::to_string(i + 1) + ", " + set_name);
      return KOVA_E_TEXT_CHARACTER;
    }
    storage += *byte;
  }
  data = storage.c_str();
  return 0;
}

}  // namespace winkova
