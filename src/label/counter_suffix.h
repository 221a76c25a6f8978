// Printer-side counters: the counter suffix that turns text or barcode data into a counter
// field ("0001<+1>"), and the pieces every counter needs (its number, its definition in the
// form header, its start value in the variable data string).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace winkova {

// A counter suffix found at the end of element data: "<start><sign digits...>" as in
// "0001<+1>": start "0001", step "+1".
struct CounterSuffix {
  std::string_view start;  // everything before the "<", possibly empty
  std::string_view step;   // from the sign up to the final ">" exclusive, as written
};

// The counter suffix of `data`, if it ends in one: ">" last, and reading back from it only
// digits, "+" and "-" up to a sign directly preceded by "<" (never at index 0).
std::optional<CounterSuffix> find_counter_suffix(std::string_view data);

// The next counter number: the variable count advanced by one.
int32_t next_counter_number();

// Copies "C" number "," width ",N," step ",\"" prompt "\"\r\n" behind the form header. The
// step is written as given (sign included), the prompt byte for byte.
void copy_counter_definition(int32_t number, int32_t width, std::string_view step,
                             std::string_view prompt);

// Appends `value` and "\r\n" to the variable data string, sent after the form recall.
void feed_variable_data(std::string_view value);

// What define_suffix_counter gives for plain data (counter numbers are never negative). A plain
// number rather than an optional one, so that the usual case stays in a register.
inline constexpr int32_t kNoCounter = -1;

// For data ending in a counter suffix: defines the counter (prompt "Temp Counter", width the
// length of the start value), feeds its start value and returns its number. Plain data:
// nothing happens and kNoCounter is returned.
int32_t define_counter_of_suffix(std::string_view data);
// The same, with the usual case (data that does not end in ">") decided where it is called.
inline int32_t define_suffix_counter(std::string_view data) {
  if (data.empty() || data.back() != '>') return kNoCounter;
  return define_counter_of_suffix(data);
}

}  // namespace winkova
