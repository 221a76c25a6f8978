// What the printer fills into a label: counters, variables and its clock.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "preview/label_program.h"

namespace kovapreview {

// A counter's value zero-padded to its width (a minus sign counts in it); a value that is no
// whole number as it is.
std::string counter_text(const Field& f);
// "C0", "V07".
std::string field_name(const Field& f);
// The clock in a TD format (y2 y4 me mn dd) or, with `time`, a TT format (h m s; + for a
// 12-hour clock followed by AM or PM); other characters are separators.
std::string clock_text(std::string_view format, const std::tm& t, bool time);

}  // namespace kovapreview
