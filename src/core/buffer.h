// Growable command buffers and the one append operation every composing function uses.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace winkova {

// Result of the append operation: 0, or the buffer-growth failure.
inline constexpr int kAppendOk = 0;
inline constexpr int kBufferGrowthFailed = 3070;

// A command buffer: bytes with a 32-bit length. Growth is amortised; what callers and the
// printer see is exactly the content and its length.
class Buffer {
 public:
  std::span<const uint8_t> bytes() const { return bytes_; }
  std::string_view view() const {
    return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()};
  }
  uint32_t length() const { return static_cast<uint32_t>(bytes_.size()); }
  bool empty() const { return bytes_.empty(); }

  // Gives the buffer a block able to hold at least `capacity` bytes, dropping its content.
  // Returns false when the block cannot be obtained; the buffer then has none.
  bool allocate(size_t capacity);

  // Drops the content; the block stays for reuse.
  void clear() { bytes_.clear(); }

  // Drops the content beyond its first `length` bytes.
  void truncate(uint32_t length) {
    if (length < bytes_.size()) bytes_.resize(length);
  }

  // Drops the content and the block.
  void release();

  // Replaces the content: 0, or 3070 with the content unchanged.
  int assign(std::string_view text);

 private:
  friend int append(Buffer& buffer, const void* data, uint32_t count);
  std::vector<uint8_t> bytes_;
};

// Appends `count` bytes behind the buffer's content. Returns 0, or 3070 after showing the
// "On_WriteToBuffer()" warning (catalogue 102) when the buffer cannot grow; the buffer is then
// unchanged. A 32-bit length that would overflow counts as a growth failure.
int append(Buffer& buffer, const void* data, uint32_t count);
int append(Buffer& buffer, std::string_view text);
int append(Buffer& buffer, const Buffer& other);

// Growth failures of the calling thread so far: a call that sees the count change has lost a
// piece of its work (core/frame.h puts it back to its start).
uint32_t growth_failures();

// Whether a temporary block of `size` bytes may be had: within a buffer's 32-bit length and
// the testing limit. Callers still catch std::bad_alloc when they allocate it.
bool block_available(size_t size);

namespace testing {
// Makes every later growth or allocation that would take a buffer beyond `limit` bytes fail,
// as an exhausted heap would. SIZE_MAX removes the limit.
void set_buffer_limit(size_t limit);
}  // namespace testing

}  // namespace winkova
