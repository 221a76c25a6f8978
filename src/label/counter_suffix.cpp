/*
 * Finds the counter suffix at the end of element data and sets up its printer-side counter, taking
 * the number from the shared variable count and sending definition and start value to separate
 * places.
 */
#include "label/counter_suffix.h"

#include "core/compose.h"
#include "core/print_job.h"
#include "core/state.h"

namespace winkova {

std::optional<CounterSuffix> find_counter_suffix(std::string_view data) {
  const size_t n = data.size();
  // The shortest match is "<+>", with an empty start; a length of 3 also keeps n - 2 from going
  // below 1.
  if (n < 3 || data[n - 1] != '>') return std::nullopt;
  for (size_t p = n - 2; p >= 1; --p) {
    const char c = data[p];
    if (c >= '0' && c <= '9') continue;
    if (c != '+' && c != '-') return std::nullopt;
    // A sign without "<" before it lets the scan go on: "5<-+1>" gives start "5" and step "-+1".
    if (data[p - 1] == '<') return CounterSuffix{data.substr(0, p - 1), data.substr(p, n - 1 - p)};
  }
  return std::nullopt;
}

int32_t next_counter_number() { return ++state().variable_count; }

void copy_counter_definition(int32_t number, int32_t width, std::string_view step,
                             std::string_view prompt) {
  copy_to_header((Command("C") << number << ',' << width << ",N," << step << ',')
                     .quoted(prompt)
                     .crlf()
                     .view());
}

void feed_variable_data(std::string_view value) {
  std::string& data = state().variable_data;
  data.append(value);
  data.append("\r\n");
}

int32_t define_counter_of_suffix(std::string_view data) {
  const std::optional<CounterSuffix> suffix = find_counter_suffix(data);
  if (!suffix) return kNoCounter;
  const int32_t number = next_counter_number();
  copy_counter_definition(number, static_cast<int32_t>(suffix->start.size()), suffix->step,
                          "Temp Counter");
  feed_variable_data(suffix->start);
  return number;
}

}  // namespace winkova
