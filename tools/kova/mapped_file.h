// A piece of a regular file mapped into memory, so that kova send hands the file's bytes to
// the printer from the page cache as the connection takes them, instead of reading the file
// into a block of its own before the first byte goes out.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>

namespace kova {

class MappedPiece {
 public:
  // `length` bytes of `file` from `offset`; nothing when the file cannot be mapped (not a
  // regular file, or no room for the mapping): it is read instead.
  static std::optional<MappedPiece> map(std::FILE* file, uint64_t offset, size_t length);
  MappedPiece(MappedPiece&& other) noexcept;
  MappedPiece& operator=(MappedPiece&& other) noexcept;
  ~MappedPiece();

  std::span<const char> bytes() const { return {static_cast<const char*>(address_), length_}; }

 private:
  MappedPiece(void* address, size_t length) : address_(address), length_(length) {}
  void* address_;
  size_t length_;
};

// The size of `file` now when it is a regular file, which can be mapped; nothing otherwise.
std::optional<uint64_t> regular_file_size(std::FILE* file);

// While one lives, a mapped file cut short by another program (its pages beyond the new end
// are gone) ends kova with `message` on standard error and exit status 1, instead of a crash.
class CutShortGuard {
 public:
  explicit CutShortGuard(const std::string& message);
  CutShortGuard(const CutShortGuard&) = delete;
  CutShortGuard& operator=(const CutShortGuard&) = delete;
  ~CutShortGuard();
};

}  // namespace kova
