// What the system took of a write that ended early. A line, a pipe or a file cannot take those
// bytes back, and they still reach the printer: a job sent again that begins with them (the
// label library sends a failed job again whole) goes on after them instead of sending them
// a second time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <vector>

namespace kovaport {

class UnfinishedWrite {
 public:
  // How many of `bytes` the last write, which ended early, already had taken.
  size_t taken_before(std::span<const uint8_t> bytes) const {
    const bool repeated = !taken_.empty() && bytes.size() >= taken_.size() &&
                          std::equal(taken_.begin(), taken_.end(), bytes.begin());
    return repeated ? taken_.size() : 0;
  }

  // After a write of `bytes`: the first `taken` were taken by a write that ended early (0 for
  // a write that went whole). Without room to remember them, a job sent again goes whole.
  void keep(std::span<const uint8_t> bytes, size_t taken) noexcept {
    taken_.clear();
    if (taken == 0) return;
    try {
      taken_.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(taken));
    } catch (const std::bad_alloc&) {
      taken_.clear();
    }
  }

 private:
  std::vector<uint8_t> taken_;
};

}  // namespace kovaport
