// Composing one KOVA command line: numbers in plain decimal, characters and data as bytes.
#pragma once

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace winkova {

// A double quote or a backslash, which quoted data escapes with a backslash.
inline bool needs_escape(char c) { return c == '"' || c == '\\'; }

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

  // Writes in place: `write(out)` puts at most `most` bytes from `out` on and returns their
  // end. A command of a usual length is written straight into the local area.
  template <class Write>
  Command& write_in_place(size_t most, Write&& write) {
    if (!spilled_ && size_ + most <= kLocal) {
      size_ = static_cast<size_t>(write(local_ + size_) - local_);
      return *this;
    }
    std::string scratch(most, '\0');
    const char* end = write(scratch.data());
    put(scratch.data(), static_cast<size_t>(end - scratch.data()));
    return *this;
  }

  static constexpr size_t kDigits = 11;  // "-2147483648", "4294967295"
  // Writes the digits of `n` from `out` on (room for kDigits, of which it may fill 4 where
  // fewer digits follow) and returns their end. Numbers are mostly single digits, and
  // coordinates and sizes below 10000: those are written without a branch on their length, as
  // four digits of two-digit pieces whose leading zeros are shifted out.
  static char* write_decimal(char* out, uint32_t n) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    if (n < 10) {
      *out = static_cast<char>('0' + n);
      return out + 1;
    }
    if constexpr (std::endian::native == std::endian::little) {
      if (n < 10000) {
        // Read and joined in registers: bytes stored apart and read as one word would wait.
        uint16_t high, low;
        std::memcpy(&high, kPairs + 2 * (n / 100), 2);
        std::memcpy(&low, kPairs + 2 * (n % 100), 2);
        uint32_t word = high | uint32_t{low} << 16;
        const uint32_t zeros = 3 - (n >= 10) - (n >= 100) - (n >= 1000);
        word >>= 8 * zeros;  // the first digit in memory is the lowest byte
        std::memcpy(out, &word, 4);
        return out + 4 - zeros;
      }
    }
    return std::to_chars(out, out + kDigits, n).ptr;
  }
  static char* write_decimal(char* out, int32_t n) {
    if (n >= 0) return write_decimal(out, static_cast<uint32_t>(n));
    *out = '-';
    return write_decimal(out + 1, 0u - static_cast<uint32_t>(n));
  }

  std::string_view view() const {
    return spilled_ ? std::string_view(heap_) : std::string_view(local_, size_);
  }
  size_t size() const { return spilled_ ? heap_.size() : size_; }

 private:
  static constexpr size_t kLocal = 200;
  template <class Integer>
  Command& decimal(Integer n) {
    return write_in_place(kDigits, [n](char* out) { return write_decimal(out, n); });
  }
  void put(const char* bytes, size_t count) {
    if (!spilled_ && size_ + count <= kLocal) {
      if (count > 0) std::memcpy(local_ + size_, bytes, count);
      size_ += count;
      return;
    }
    put_on_heap(bytes, count);
  }
  // The rare case out of line, so that the usual one is inlined where it is used.
  void put_on_heap(const char* bytes, size_t count);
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
  if (c == '\0') return false;
  for (const char a : allowed)
    if (a == c) return true;
  return false;
}

// Whether `value` lies between `low` and `high`, both included.
inline bool in_range(int32_t value, int32_t low, int32_t high) {
  return value >= low && value <= high;
}

}  // namespace winkova
