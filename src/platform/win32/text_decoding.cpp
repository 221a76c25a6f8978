/*
 * Converts between the ANSI code page and code points by way of UTF-16, asking the system for the
 * length first and converting in a second call. Decoding falls back on Windows-1252 where the
 * system refuses, while encoding gives up the whole text when one character has no code.
 */
#include "platform/text_decoding.h"

#include <windows.h>

#include <string>

#include "platform/win32/wide_text.h"

namespace winkova::platform {
namespace {

// The bytes in the caller's ANSI code page as UTF-16; empty when the code page turns them down.
std::u16string ansi_to_utf16(std::string_view text) {
  // The system call takes an int length and fails on 0. An empty result thus has two meanings,
  // which decode_8bit tells apart by looking at its input.
  if (text.empty() || text.size() > 0x7FFFFFFF) return {};
  const int length = static_cast<int>(text.size());
  const int units = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
  if (units <= 0) return {};
  std::u16string out(static_cast<size_t>(units), u'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), length, reinterpret_cast<wchar_t*>(out.data()),
                      units);
  return out;
}

bool ansi_is_single_byte() {
  CPINFO info{};
  return GetCPInfo(CP_ACP, &info) && info.MaxCharSize == 1;
}

}  // namespace

std::u32string decode_8bit(std::string_view text) {
  const std::u16string units = ansi_to_utf16(text);
  // The fallback covers the whole text, not just the byte that was refused.
  if (units.empty() && !text.empty()) {
    std::u32string out;
    for (char c : text) out += windows_1252(static_cast<uint8_t>(c));
    return out;
  }
  return decode_utf16(units);
}

std::optional<std::string> encode_8bit(std::u32string_view text) {
  const std::wstring units = wide_text(text);
  if (units.empty()) return std::string();
  if (units.size() > 0x10000) return std::nullopt;
  const int length = static_cast<int>(units.size());
  // UTF-8 as the ANSI code page codes every character; any other leaves out what it lacks
  // (no look-alike stands in).
  const bool utf8 = GetACP() == CP_UTF8;
  BOOL defaulted = FALSE;
  // For UTF-8 the system call fails if given this flag or a used-default pointer, so both are left
  // out.
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL* used_default = utf8 ? nullptr : &defaulted;
  const int bytes =
      WideCharToMultiByte(CP_ACP, flags, units.data(), length, nullptr, 0, nullptr, used_default);
  if (bytes <= 0 || defaulted) return std::nullopt;
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, flags, units.data(), length, out.data(), bytes, nullptr,
                      used_default);
  if (defaulted) return std::nullopt;
  return out;
}

char32_t decode_single_byte(uint8_t code) {
  // In a multi-byte code page a lone high byte may be only the first half of a character.
  if (code < 0x80 || !ansi_is_single_byte()) return windows_1252(code);
  const char byte = static_cast<char>(code);
  const std::u16string units = ansi_to_utf16(std::string_view(&byte, 1));
  return units.size() == 1 ? units[0] : windows_1252(code);
}

}  // namespace winkova::platform
