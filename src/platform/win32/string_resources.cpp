#include "platform/string_resources.h"

#include <windows.h>

#include "platform/win32/string_table.h"

namespace winkova::platform {
namespace {

HMODULE this_module() {
  HMODULE module = nullptr;
  GetModuleHandleExA(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCSTR>(&this_module), &module);
  return module;
}

// UTF-16 text in the ANSI code page; a character it cannot hold becomes '?'.
std::string to_ansi(std::wstring_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int bytes = WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, "?", nullptr);
  if (bytes <= 0) return {};
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), length, out.data(), bytes, "?", nullptr);
  return out;
}

}  // namespace

Language current_language() { return language_for_ui(GetThreadUILanguage()); }

std::wstring load_wide_string(int number, Language language) {
  // With a zero length, LoadStringW gives a pointer to the resource's own text.
  const wchar_t* text = nullptr;
  const int length =
      LoadStringW(this_module(), string_id(number, language), reinterpret_cast<LPWSTR>(&text), 0);
  return length > 0 && text ? std::wstring(text, static_cast<size_t>(length)) : std::wstring();
}

std::string load_string(int number) {
  return to_ansi(load_wide_string(number, current_language()));
}

}  // namespace winkova::platform
