// Composing one KOVA command line: numbers in plain decimal, characters and data as bytes.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace winkova {

// The command scratch: the text of one command while it is composed. It grows as needed, so
// a command of any length is composed whole; a command of a usual length stays in place
// without a heap block.
class Command {
 public:
  Command() = default;
  explicit Command(std::string_view start) { put(start.data(), start.size()); }
  Command(const Command& other) { put(other.view().data(), other.size()); }
  Command& operator=(const Command& other) {
    if (this != &other) {
      clear();
      put(other.view().data(), other.size());
    }
    return *this;
  }

  Command& operator<<(std::string_view piece) {
    put(piece.data(), piece.size());
    return *this;
  }
  Command& operator<<(const char* piece) { return *this << std::string_view(piece); }
  Command& operator<<(char c) {
    put(&c, 1);
    return *this;
  }
  Command& operator<<(int32_t n) { return decimal(n); }
  Command& operator<<(uint32_t n) { return decimal(n); }

  // "\"" data "\"", the data byte for byte.
  Command& quoted(std::string_view data);
  // "\"" data "\"", with a backslash before every double quote and backslash of the data.
  Command& quoted_escaped(std::string_view data);
  // A backslash before every double quote and backslash of the data, without quotes.
  Command& escaped(std::string_view data);

  Command& crlf() { return *this << "\r\n"; }

  std::string_view view() const {
    return spilled_ ? std::string_view(heap_) : std::string_view(local_, size_);
  }
  size_t size() const { return spilled_ ? heap_.size() : size_; }

 private:
  static constexpr size_t kLocal = 200;
  template <class Integer>
  Command& decimal(Integer n) {
    char digits[12];
    const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    put(digits, static_cast<size_t>(end - digits));
    return *this;
  }
  void put(const char* bytes, size_t count) {
    if (!spilled_ && size_ + count <= kLocal) {
      if (count > 0) std::memcpy(local_ + size_, bytes, count);
      size_ += count;
      return;
    }
    spill();
    heap_.append(bytes, count);
  }
  void spill();
  void clear() {
    size_ = 0;
    spilled_ = false;
    heap_.clear();
  }

  char local_[kLocal];
  size_t size_ = 0;
  bool spilled_ = false;
  std::string heap_;  // the text once it outgrew local_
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
