#include "core/buffer.h"

#include <cstring>
#include <limits>
#include <new>

#include "core/frame.h"
#include "core/messages.h"

namespace winkova {
namespace {

size_t g_buffer_limit = std::numeric_limits<size_t>::max();
thread_local uint32_t t_growth_failures = 0;

int growth_failed() {
  ++t_growth_failures;
  warn(msg::kMemory, "On_WriteToBuffer()");
  return kBufferGrowthFailed;
}

}  // namespace

namespace testing {
void set_buffer_limit(size_t limit) { g_buffer_limit = limit; }
}  // namespace testing

bool Buffer::allocate(size_t capacity) {
  bytes_.clear();
  if (capacity > g_buffer_limit) {
    release();
    return false;
  }
  try {
    bytes_.reserve(capacity);
  } catch (const std::bad_alloc&) {
    release();
    return false;
  }
  return true;
}

void Buffer::release() { std::vector<uint8_t>().swap(bytes_); }

int Buffer::assign(std::string_view text) {
  if (text.size() <= bytes_.capacity()) {
    bytes_.assign(text.begin(), text.end());
    return kAppendOk;
  }
  // A larger block is filled first, so that a failure leaves the old content.
  Buffer fresh;
  if (const int r = append(fresh, text); r != kAppendOk) return r;
  bytes_.swap(fresh.bytes_);
  return kAppendOk;
}

uint32_t growth_failures() { return t_growth_failures; }

// On_WriteToBuffer: makes room for `count` more bytes, or reports that it cannot.
int append(Buffer& buffer, const void* data, uint32_t count) {
  if (count == 0) return kAppendOk;
  const size_t old_length = buffer.bytes_.size();
  const size_t new_length = old_length + count;
  const bool fits = new_length <= std::numeric_limits<uint32_t>::max() &&
                    new_length <= g_buffer_limit;
  try {
    if (!fits) throw std::bad_alloc();
    const auto* bytes = static_cast<const uint8_t*>(data);
    buffer.bytes_.insert(buffer.bytes_.end(), bytes, bytes + count);
  } catch (const std::bad_alloc&) {
    return growth_failed();
  }
  return kAppendOk;
}

bool block_available(size_t size) {
  return size <= std::numeric_limits<uint32_t>::max() && size <= g_buffer_limit;
}

int append(Buffer& buffer, std::string_view text) {
  if (text.size() > std::numeric_limits<uint32_t>::max()) return growth_failed();
  return append(buffer, text.data(), static_cast<uint32_t>(text.size()));
}

int append(Buffer& buffer, const Buffer& other) {
  // Copy first: `other` may be `buffer` itself.
  std::string copy;
  try {
    copy = other.view();
  } catch (const std::bad_alloc&) {
    return growth_failed();
  }
  return append(buffer, copy);
}

}  // namespace winkova
