// Composing one KOVA command line: numbers in plain decimal, characters and data as bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace winkova {

// The command scratch: the text of one command while it is composed. It grows as needed, so
// a command of any length is composed whole.
class Command {
 public:
  Command() = default;
  explicit Command(std::string_view start) : text_(start) {}

  Command& operator<<(std::string_view piece) {
    text_.append(piece);
    return *this;
  }
  Command& operator<<(const char* piece) { return *this << std::string_view(piece); }
  Command& operator<<(char c) {
    text_.push_back(c);
    return *this;
  }
  Command& operator<<(int32_t n) {
    text_.append(std::to_string(n));
    return *this;
  }
  Command& operator<<(uint32_t n) {
    text_.append(std::to_string(n));
    return *this;
  }

  // "\"" data "\"", the data byte for byte.
  Command& quoted(std::string_view data);
  // "\"" data "\"", with a backslash before every double quote and backslash of the data.
  Command& quoted_escaped(std::string_view data);
  // A backslash before every double quote and backslash of the data, without quotes.
  Command& escaped(std::string_view data);

  Command& crlf() { return *this << "\r\n"; }

  const std::string& text() const { return text_; }
  std::string_view view() const { return text_; }
  size_t size() const { return text_.size(); }

 private:
  std::string text_;
};

// Single-character parameters are compared and sent upper-cased (ASCII letters only).
inline char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether `c` (upper-cased) is one of the characters of `allowed`.
inline bool one_of(char c, std::string_view allowed) {
  return c != '\0' && allowed.find(c) != std::string_view::npos;
}

// Whether `value` lies between `low` and `high`, both included.
inline bool in_range(int32_t value, int32_t low, int32_t high) {
  return value >= low && value <= high;
}

}  // namespace winkova
