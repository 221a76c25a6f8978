// The texts of the enumeration calls: one entry of a list, or all of them separated by line
// feeds, handed over in the caller's buffer.
#pragma once

#include <string>
#include <vector>

namespace kovaport {

// One field of each entry of a list.
template <typename Entry>
std::vector<std::string> fields(const std::vector<Entry>& entries, std::string Entry::*field) {
  std::vector<std::string> texts;
  for (const Entry& entry : entries) texts.push_back(entry.*field);
  return texts;
}

// Entry `index` of `entries`, all of them joined by line feeds for -1, empty out of range.
std::string entry_text(const std::vector<std::string>& entries, int index);

// Writes `text`, terminated and cut to fit, into `buffer` of `size` bytes (nothing when the
// buffer is null or the size below 1). Returns the text's whole length.
int give_text(const std::string& text, char* buffer, int size);

}  // namespace kovaport
