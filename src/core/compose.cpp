#include "core/compose.h"

namespace winkova {

void Command::spill() {
  if (spilled_) return;
  heap_.assign(local_, size_);
  spilled_ = true;
}

void Command::put_on_heap(const char* bytes, size_t count) {
  spill();
  heap_.append(bytes, count);
}

Command& Command::quoted(std::string_view data) { return *this << '"' << data << '"'; }

Command& Command::escaped(std::string_view data) {
  // Runs without a quote or backslash go in whole.
  size_t from = 0;
  for (size_t i = 0; i < data.size(); ++i) {
    if (!needs_escape(data[i])) continue;
    *this << data.substr(from, i - from) << '\\';
    from = i;
  }
  return *this << data.substr(from);
}

Command& Command::quoted_escaped(std::string_view data) {
  *this << '"';
  return escaped(data) << '"';
}

}  // namespace winkova
