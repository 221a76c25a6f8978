// What a printer sent on a network connection while the connection was looked at or closed,
// kept for the next PortRead. Portable: both systems' TCP connections keep their answers here.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kovaport {

class KeptAnswers {
 public:
  // Beyond this, further answers are dropped.
  static constexpr size_t kLimit = 64 * 1024;

  bool empty() const { return bytes_.empty(); }

  void keep(const void* bytes, size_t count) {
    const auto* first = static_cast<const uint8_t*>(bytes);
    const size_t room = kLimit - std::min(kLimit, bytes_.size());
    bytes_.insert(bytes_.end(), first, first + std::min(room, count));
  }

  // Moves the oldest kept bytes into `into`: how many.
  size_t take(std::span<uint8_t> into) {
    const size_t count = std::min(into.size(), bytes_.size());
    std::copy_n(bytes_.begin(), count, into.begin());
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(count));
    return count;
  }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace kovaport
