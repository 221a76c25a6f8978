/*
 * Maps job values to printer units by arithmetic and small tables, with no state kept between
 * calls. Results that may be absent come back as an empty optional, which leaves that setting out
 * of the label's setup.
 */
#include "settings.h"

#include <algorithm>
#include <cstdlib>

namespace kova_app {

int dots(int hundredths_mm, int dpi) {
  const long long scaled = static_cast<long long>(hundredths_mm) * dpi;
  // Division truncates toward zero, so half the divisor is added away from zero first: 300 at 203
  // dpi is (60900 + 1270) / 2540 = 24.
  return static_cast<int>((scaled >= 0 ? scaled + 1270 : scaled - 1270) / 2540);
}

int darkness_level(int configured, int adjustment) {
  const int sum = std::clamp(configured + adjustment, 0, 100);
  // Adding 50 rounds to the nearest level: a sum of 70 gives 1100 / 100 = 11.
  return (sum * 15 + 50) / 100;
}

std::optional<int> speed_level(int print_speed) {
  if (print_speed <= 0) return std::nullopt;
  const SpeedLevel* best = &kSpeedLevels[0];
  // The strict comparison gives ties to the slower level: 3810 lies midway between levels 1 and 2
  // and gives 1. Speeds beyond the table get level 8.
  for (const SpeedLevel& l : kSpeedLevels)
    if (std::abs(l.hundredths_mm_per_second - print_speed) <
        std::abs(best->hundredths_mm_per_second - print_speed))
      best = &l;
  return best->level;
}

OptionLine option_line(LabelMode mode, PrintMethod method) {
  // K_Select_Option's objects: 1 "O", 2 "OD", 3 "OD,C"p, 4 "OD,N", 5 "OC"p, 6 "ON".
  struct Row {
    LabelMode mode;
    OptionLine direct, transfer;
  };
  static constexpr Row kRows[] = {
      {LabelMode::kTearOff, {2, 0}, {1, 0}},
      {LabelMode::kCutter, {3, 1}, {5, 1}},
      {LabelMode::kRewind, {4, 0}, {6, 0}},
  };
  for (const Row& r : kRows)
    if (r.mode == mode) return method == PrintMethod::kDirectThermal ? r.direct : r.transfer;
  return {2, 0};
}

std::optional<PrintMethod> print_method(std::string_view media_type) {
  if (media_type == kDirectThermalType) return PrintMethod::kDirectThermal;
  if (media_type == kThermalTransferType) return PrintMethod::kThermalTransfer;
  return std::nullopt;
}

std::optional<char> backfeed_mode(std::string_view keyword) {
  if (keyword == "b") return 'B';
  if (keyword == "f") return 'F';
  // "none" and unknown keywords both end here.
  return std::nullopt;
}

int gap_dots(Tracking tracking, int dpi) {
  return tracking == Tracking::kContinuous ? 0 : dots(300, dpi);
}

}  // namespace kova_app
