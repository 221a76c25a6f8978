// Growable command buffers and the one append operation every composing function uses.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>

#include "winkova.h"

namespace winkova {

// Result of the append operation: 0, or the buffer-growth failure.
inline constexpr int kAppendOk = 0;
inline constexpr int kBufferGrowthFailed = KOVA_E_BUFFER_GROWTH;

// A command buffer: bytes with a 32-bit length. Growth is amortised and a grown block keeps
// its place where the allocator can extend it, so that a large buffer is not copied as it
// grows. A large block's pages are made present a piece at a time just ahead of the content
// (one request to the system for many pages instead of a fault at each page's first write).
// A little room is kept in front of the content, so that a short piece can be put before it
// without moving it (a job's first line before its label body). What callers and the printer
// see is exactly the content and its length.
class Buffer {
 public:
  std::span<const uint8_t> bytes() const { return {data(), size_}; }
  std::string_view view() const { return {reinterpret_cast<const char*>(data()), size_}; }
  uint32_t length() const { return static_cast<uint32_t>(size_); }
  bool empty() const { return size_ == 0; }

  // Gives the buffer a block able to hold at least `capacity` bytes, dropping its content.
  // Returns false when the block cannot be obtained; the buffer then has none.
  bool allocate(size_t capacity);

  // Drops the content; the block stays for reuse.
  void clear() {
    size_ = 0;
    begin_ = front_room();
  }

  // Drops the content beyond its first `length` bytes.
  void truncate(uint32_t length) {
    if (length < size_) size_ = length;
  }

  // Drops the first `count` bytes of the content (at most all of it).
  void drop_front(size_t count) {
    if (count > size_) count = size_;
    begin_ += count;
    size_ -= count;
  }

  // Drops the content and the block.
  void release();

  // Replaces the content: 0, or 3070 with the content unchanged.
  int assign(std::string_view text);

  // Exchanges the contents and blocks of two buffers.
  friend void swap(Buffer& a, Buffer& b) noexcept;

 private:
  friend bool make_room(Buffer& buffer, size_t count);
  friend char* extend(Buffer& buffer, size_t count);
  friend inline char* spare(Buffer& buffer, size_t most);
  friend char* spare_growing(Buffer& buffer, size_t most);
  friend inline int keep(Buffer& buffer, size_t count);
  friend int prepend(Buffer& buffer, std::string_view text);
  struct Free {
    void operator()(uint8_t* block) const { std::free(block); }
  };
  const uint8_t* data() const { return block_ ? block_.get() + begin_ : nullptr; }
  size_t front_room() const;
  // Makes the block at least `capacity` bytes long, the content where it is.
  bool reserve(size_t capacity);
  // Moves ready_ to at least `end` (at most capacity_), making a large block's pages present
  // up to a piece beyond it.
  void make_ready(size_t end);

  std::unique_ptr<uint8_t, Free> block_;
  size_t capacity_ = 0;
  // Where writes behind the content go without asking: the block's end, or in a large block
  // the end of its pages made present so far.
  size_t ready_ = 0;
  size_t begin_ = 0;  // where the content starts in the block
  size_t size_ = 0;
};

// Appends `count` bytes behind the buffer's content. Returns 0, or 3070 after showing the
// "On_WriteToBuffer()" warning (catalogue 102) when the buffer cannot grow; the buffer is then
// unchanged. A 32-bit length that would overflow counts as a growth failure.
int append(Buffer& buffer, const void* data, uint32_t count);
// Lengthens the content by `count` bytes for the caller to write in place, and returns where
// they go; or, as append() fails, null with the buffer unchanged.
char* extend(Buffer& buffer, size_t count);
namespace detail {
// The testing limit of a buffer's length (testing::set_buffer_limit), SIZE_MAX otherwise.
extern size_t g_buffer_limit;
// Whether a buffer may hold `length` bytes: within its 32-bit length and the testing limit.
inline bool length_allowed(size_t length) {
  return length <= UINT32_MAX && length <= g_buffer_limit;
}
}  // namespace detail

// Room for `most` bytes behind the content, for the caller to write some of them and then
// keep(): where they go, or null when the buffer cannot hold that many (nothing is shown then:
// the caller appends its bytes instead, which reports a failure). The content is unchanged.
// The usual case, a block with that room already, is decided where it is called.
char* spare_growing(Buffer& buffer, size_t most);
inline char* spare(Buffer& buffer, size_t most) {
  const size_t end = buffer.begin_ + buffer.size_;
  if (buffer.block_ && end + most <= buffer.ready_ && detail::length_allowed(buffer.size_ + most))
    return reinterpret_cast<char*>(buffer.block_.get() + end);
  return spare_growing(buffer, most);
}
// Lengthens the content by the first `count` bytes written where spare() pointed (`count` at
// most what it was asked for): 0, or as append() fails, with the content unchanged.
int keep_refused();
inline int keep(Buffer& buffer, size_t count) {
  if (!detail::length_allowed(buffer.size_ + count)) return keep_refused();
  buffer.size_ += count;
  return kAppendOk;
}
int append(Buffer& buffer, std::string_view text);
int append(Buffer& buffer, const Buffer& other);
// Puts `text` before the buffer's content, as append() puts it behind.
int prepend(Buffer& buffer, std::string_view text);

// Whether a temporary block of `size` bytes may be had: within a buffer's 32-bit length and
// the testing limit. Callers still catch std::bad_alloc when they allocate it.
bool block_available(size_t size);

namespace testing {
// Makes every later growth or allocation that would take a buffer beyond `limit` bytes fail,
// as an exhausted heap would. SIZE_MAX removes the limit.
void set_buffer_limit(size_t limit);
}  // namespace testing

}  // namespace winkova
