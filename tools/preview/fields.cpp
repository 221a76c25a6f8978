/*
 * Text for what a label leaves open until it prints: a field's value, the name a field goes by in
 * notes and listings, and the clock put through a format string. The functions share no state and
 * work from their arguments alone, so the caller picks the moment the clock shows.
 */
#include "preview/fields.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace kovapreview {

std::string counter_text(const Field& f) {
  if (!f.count) return f.value;
  const int64_t n = *f.count;
  // The magnitude as unsigned, so that the smallest value has one too.
  std::string digits = std::to_string(n < 0 ? 0 - static_cast<uint64_t>(n) : uint64_t(n));
  // The sign takes one place of the width: -5 in width 4 is padded to three digits and gives
  // "-005". A value longer than its width stays whole.
  const int64_t width = std::clamp<int64_t>(f.width, 0, 64) - (n < 0 ? 1 : 0);
  if (int64_t(digits.size()) < width) digits.insert(0, size_t(width) - digits.size(), '0');
  return (n < 0 ? "-" : "") + digits;
}

std::string field_name(const Field& f) {
  char name[16];
  if (f.counter)
    std::snprintf(name, sizeof name, "C%d", f.number);
  else
    std::snprintf(name, sizeof name, "V%02d", f.number);
  return name;
}

// The printer's clock in a TD or TT format: y2 y4 me mn dd, h m s, + for a 12-hour clock.
std::string clock_text(std::string_view format, const std::tm& t, bool time) {
  static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // With 12-hour time, hour 0 gives (0 + 11) % 12 + 1 = 12 and hour 13 gives 1.
  const bool twelve = time && format.find('+') != std::string_view::npos;
  std::string out;
  char buffer[16];
  const auto two = [&](int n) {
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    out += buffer;
  };
  for (size_t i = 0; i < format.size(); ++i) {
    const std::string_view rest = format.substr(i);
    // A two-letter code skips its second letter with `++i`; a lone last "y" matches no code and is
    // copied.
    if (!time && rest.substr(0, 2) == "y2")
      two((t.tm_year + 1900) % 100), ++i;
    else if (!time && rest.substr(0, 2) == "y4")
      out += std::to_string(t.tm_year + 1900), ++i;
    else if (!time && rest.substr(0, 2) == "me")
      out += kMonths[size_t(std::clamp(t.tm_mon, 0, 11))], ++i;
    else if (!time && rest.substr(0, 2) == "mn")
      two(t.tm_mon + 1), ++i;
    else if (!time && rest.substr(0, 2) == "dd")
      two(t.tm_mday), ++i;
    else if (time && rest[0] == 'h')
      two(twelve ? (t.tm_hour + 11) % 12 + 1 : t.tm_hour);
    else if (time && rest[0] == 'm')
      two(t.tm_min);
    else if (time && rest[0] == 's')
      two(t.tm_sec);
    else if (rest[0] != '+')
      out += rest[0];
  }
  if (twelve) out += t.tm_hour < 12 ? "AM" : "PM";
  return out;
}

}  // namespace kovapreview
