#include "setup/variable_list.h"

namespace winkova {
namespace {

bool escaped_comma_at(std::string_view list, size_t i) {
  return list[i] == ';' && i + 1 < list.size() && list[i + 1] == ',';
}

// The end of the value that starts at `start`: the index of the comma that ends it, or the
// list's size.
size_t value_end(std::string_view list, size_t start) {
  size_t i = start;
  while (i < list.size() && list[i] != ',') i += escaped_comma_at(list, i) ? 2 : 1;
  return i;
}

void append_value(Command& text, std::string_view value) {
  for (size_t i = 0; i < value.size(); ++i) {
    if (escaped_comma_at(value, i)) ++i;  // the semicolon is dropped, the comma kept
    text << value[i];
  }
  text.crlf();
}

}  // namespace

bool has_adjacent_commas(std::string_view list) {
  return list.find(",,") != std::string_view::npos;
}

void append_value_lines(Command& text, std::string_view list, const VariableListRules& rules) {
  if (list.empty()) {
    if (rules.empty_list_gives_empty_line) text.crlf();
    return;
  }
  size_t start = 0;
  if (list.front() == ',') {
    if (rules.leading_comma_sends_list_whole) {
      (text << list).crlf();
      return;
    }
    start = 1;
  }
  while (start < list.size()) {
    const size_t end = value_end(list, start);
    if (rules.long_value != 0 && end - start >= rules.long_value) {
      (text << list.substr(start)).crlf();
      return;
    }
    append_value(text, list.substr(start, end - start));
    start = end + 1;  // past the comma; a comma at the end gives no further line
  }
}

}  // namespace winkova
