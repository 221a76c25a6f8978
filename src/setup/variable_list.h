// The variable list of a form recall: values separated by commas, each sent as one line. A
// semicolon directly before a comma escapes it: the comma belongs to the value and the
// semicolon is dropped ("a;,b,c" gives the lines "a,b" and "c").
#pragma once

#include <cstddef>
#include <string_view>

#include "core/compose.h"

namespace winkova {

// Where the two recall exports differ: at the edges of the list.
struct VariableListRules {
  // An empty list gives one empty line (true) or no line at all (false).
  bool empty_list_gives_empty_line;
  // A list that begins with a comma: its empty first value is skipped (false), or the whole
  // list is sent unchanged as one line (true).
  bool leading_comma_sends_list_whole;
  // A value of this many characters or more, as written (escapes included), ends the
  // conversion: the rest of the list from that value on is sent unchanged as one line. 0: no
  // such limit.
  size_t long_value;
};

// Whether the list holds two adjacent commas anywhere, an error for both exports.
bool has_adjacent_commas(std::string_view list);

// Appends the list's lines, each ending in "\r\n", to `text`.
void append_value_lines(Command& text, std::string_view list, const VariableListRules& rules);

}  // namespace winkova
