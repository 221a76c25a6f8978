#include "core/buffer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "core/frame.h"
#include "core/messages.h"
#include "core/thread_context.h"
#include "platform/memory.h"

namespace winkova {
namespace {

// The room kept in front of a buffer's content: a job's first line fits in it.
constexpr size_t kFrontRoom = 32;
// Blocks from this size on have their pages made present ahead of the content, this much at a
// time: a fault a page costs about as much as writing the page's bytes, a request for many
// pages far less a page.
constexpr size_t kPrefaultFrom = size_t{4} << 20;
constexpr size_t kPrefaultPiece = size_t{2} << 20;

using detail::length_allowed;

int growth_failed() {
  ++thread_context().growth_failures;
  warn(msg::kMemory, "On_WriteToBuffer()");
  return kBufferGrowthFailed;
}

}  // namespace

size_t detail::g_buffer_limit = std::numeric_limits<size_t>::max();

namespace testing {
void set_buffer_limit(size_t limit) { detail::g_buffer_limit = limit; }
}  // namespace testing

size_t Buffer::front_room() const { return capacity_ < 2 * kFrontRoom ? 0 : kFrontRoom; }

bool Buffer::reserve(size_t capacity) {
  if (capacity <= capacity_) return true;
  // realloc keeps the bytes, and for large blocks moves the pages instead of copying them.
  void* grown = std::realloc(block_.get(), capacity);
  if (grown == nullptr) return false;
  static_cast<void>(block_.release());
  block_.reset(static_cast<uint8_t*>(grown));
  capacity_ = capacity;
  // The pages of a block below the prefault size come as they are written.
  if (capacity < kPrefaultFrom) ready_ = capacity;
  return true;
}

void Buffer::make_ready(size_t end) {
  if (end <= ready_) return;
  const size_t ready = std::min(capacity_, end + kPrefaultPiece);
  platform::prefault(block_.get() + ready_, ready - ready_);
  ready_ = ready;
}

bool Buffer::allocate(size_t capacity) {
  release();
  if (capacity > detail::g_buffer_limit || !reserve(capacity + kFrontRoom)) return false;
  clear();
  return true;
}

void Buffer::release() {
  block_.reset();
  capacity_ = ready_ = begin_ = size_ = 0;
}

void swap(Buffer& a, Buffer& b) noexcept {
  std::swap(a.block_, b.block_);
  std::swap(a.capacity_, b.capacity_);
  std::swap(a.ready_, b.ready_);
  std::swap(a.begin_, b.begin_);
  std::swap(a.size_, b.size_);
}

int Buffer::assign(std::string_view text) {
  if (front_room() + text.size() <= capacity_) {
    clear();
    return append(*this, text);
  }
  // A larger block is filled first, so that a failure leaves the old content.
  Buffer fresh;
  if (const int r = append(fresh, text); r != kAppendOk) return r;
  swap(*this, fresh);
  return kAppendOk;
}

// Makes the block hold `count` more bytes behind the content (whose length is allowed).
bool make_room(Buffer& buffer, size_t count) {
  if (!buffer.block_) buffer.begin_ = kFrontRoom;  // the first block keeps room in front
  const size_t needed = buffer.begin_ + buffer.size_ + count;
  if (needed > buffer.capacity_) {
    const size_t grown = std::max({needed, 2 * buffer.capacity_, size_t{256}});
    if (!buffer.reserve(grown) && !buffer.reserve(needed)) return false;
  }
  buffer.make_ready(needed);
  return true;
}

// On_WriteToBuffer: makes room for `count` more bytes, or reports that it cannot.
char* extend(Buffer& buffer, size_t count) {
  if (!length_allowed(buffer.size_ + count) || !make_room(buffer, count)) {
    growth_failed();
    return nullptr;
  }
  char* const end = reinterpret_cast<char*>(buffer.block_.get() + buffer.begin_ + buffer.size_);
  buffer.size_ += count;
  return end;
}

char* spare_growing(Buffer& buffer, size_t most) {
  if (!length_allowed(buffer.size_ + most) || !make_room(buffer, most)) return nullptr;
  return reinterpret_cast<char*>(buffer.block_.get() + buffer.begin_ + buffer.size_);
}

int keep_refused() { return growth_failed(); }

int append(Buffer& buffer, const void* data, uint32_t count) {
  if (count == 0) return kAppendOk;
  char* const room = extend(buffer, count);
  if (room == nullptr) return kBufferGrowthFailed;
  std::memcpy(room, data, count);
  return kAppendOk;
}

int prepend(Buffer& buffer, std::string_view text) {
  const size_t count = text.size();
  if (count == 0) return kAppendOk;
  if (!length_allowed(buffer.size_ + count)) return growth_failed();
  if (buffer.begin_ < count) {
    // Not enough room in front: the content moves up, once, leaving room for more.
    const size_t room = count + kFrontRoom;
    if (!buffer.reserve(room + buffer.size_)) return growth_failed();
    if (buffer.size_ > 0)
      std::memmove(buffer.block_.get() + room, buffer.block_.get() + buffer.begin_, buffer.size_);
    buffer.begin_ = room;
  }
  buffer.begin_ -= count;
  std::memcpy(buffer.block_.get() + buffer.begin_, text.data(), count);
  buffer.size_ += count;
  return kAppendOk;
}

bool block_available(size_t size) { return length_allowed(size); }

int append(Buffer& buffer, std::string_view text) {
  if (text.size() > std::numeric_limits<uint32_t>::max()) return growth_failed();
  return append(buffer, text.data(), static_cast<uint32_t>(text.size()));
}

int append(Buffer& buffer, const Buffer& other) {
  if (&other != &buffer) return append(buffer, other.view());
  // A buffer appended to itself is copied first: growing it may move its bytes.
  std::string copy;
  try {
    copy = other.view();
  } catch (const std::bad_alloc&) {
    return growth_failed();
  }
  return append(buffer, copy);
}

}  // namespace winkova
