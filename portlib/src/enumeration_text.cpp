// Enumeration texts in the caller's buffers.
#include "enumeration_text.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace kovaport {

// List entries become one text, which is then copied into a C buffer. An index such as -2, or one
// equal to the list's size, gives an empty text.
std::string entry_text(const std::vector<std::string>& entries, int index) {
  if (index == -1) {
    std::string all;
    for (const std::string& entry : entries) {
      if (!all.empty()) all += '\n';
      all += entry;
    }
    return all;
  }
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return "";
  return entries[static_cast<size_t>(index)];
}

int give_text(const std::string& text, char* buffer, int size) {
  if (buffer && size > 0) {
    // One byte is kept for the terminator: "abcdef" with size 4 stores "abc" and returns 6.
    const size_t fits = std::min(text.size(), static_cast<size_t>(size) - 1);
    std::memcpy(buffer, text.data(), fits);
    buffer[fits] = '\0';
  }
  return static_cast<int>(std::min<size_t>(text.size(), INT_MAX));
}

}  // namespace kovaport
