// A text with its terminator, made without failing. Defined here, the same on every system.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace winkova::platform {

// A text with its terminator, for a handler that takes C strings: a copy on the heap, or,
// when memory has run out, its first bytes in a place of its own, so that the box is shown
// shortened rather than not at all.
class TerminatedText {
 public:
  explicit TerminatedText(std::string_view text) noexcept {
    try {
      copy_.assign(text);
      text_ = copy_.c_str();
    } catch (...) {
      const size_t kept = std::min(text.size(), sizeof shortened_ - 1);
      std::memcpy(shortened_, text.data(), kept);
      shortened_[kept] = '\0';
    }
  }
  TerminatedText(const TerminatedText&) = delete;
  TerminatedText& operator=(const TerminatedText&) = delete;
  const char* c_str() const { return text_; }

 private:
  std::string copy_;
  char shortened_[256];
  const char* text_ = shortened_;
};

}  // namespace winkova::platform
