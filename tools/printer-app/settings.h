// What a label job asks of the printer, in the printer's own units, and the tables that turn
// the job's IPP values into them. No PAPPL type appears here, so that the mapping is tested
// on its own.
#pragma once

#include <optional>
#include <string_view>

namespace kova_app {

// How the printer finds the start of each label.
enum class Tracking { kGap, kMark, kContinuous };

// What the media is printed with: the O line differs.
enum class PrintMethod { kDirectThermal, kThermalTransfer };

// What happens after a label is printed.
enum class LabelMode { kTearOff, kCutter, kRewind };

// The setup of one label, each in the printer's units (dots at the driver's resolution).
struct LabelSetup {
  int width_dots = 0;
  int length_dots = 0;
  int gap_dots = 0;                    // 0: continuous media
  std::optional<int> darkness;         // 0..15, K_Set_Darkness
  std::optional<int> speed;            // 1..8, K_Set_Speed
  char direction = 'T';                // K_Set_Direction
  int left_dots = 0, top_dots = 0;     // K_Set_Originpoint
  std::optional<int> cut_peel_offset;  // -128..127 dots, K_Set_CutPeel_Offset
  std::optional<char> backfeed;        // 'B' or 'F', K_Set_Backfeed
  std::optional<int> backfeed_offset;  // -127..127 dots, K_Set_Backfeed_Offset
  int option_object = 2;               // K_Select_Option(2) object 1..6
  int option_value = 0;                // its value for the cutter objects (0: none)
};

// Hundredths of a millimetre to dots at `dpi`, rounded to the nearest.
int dots(int hundredths_mm, int dpi);

// The darkness level 0..15 of IPP's printer-darkness-configured (0..100) adjusted by the job's
// print-darkness (-100..100): the sum, kept within 0..100, scaled to the 16 levels.
int darkness_level(int configured, int adjustment);

// The printer's speed levels and the IPP print-speed (hundredths of a millimetre a second) each
// stands for: level n is n inches a second.
struct SpeedLevel {
  int level;
  int hundredths_mm_per_second;
};
inline constexpr SpeedLevel kSpeedLevels[] = {
    {1, 2540}, {2, 5080}, {3, 7620}, {4, 10160}, {5, 12700}, {6, 15240}, {7, 17780}, {8, 20320},
};
// The level nearest to `print_speed`; none for 0 (the printer keeps its own).
std::optional<int> speed_level(int print_speed);

// The printer option (K_Select_Option's object and value) of a label mode on a print method.
struct OptionLine {
  int object;
  int value;  // 0: K_Select_Option, otherwise K_Select_Option2 with this value
};
OptionLine option_line(LabelMode mode, PrintMethod method);

// A media-type keyword's print method; none for a keyword we do not offer.
std::optional<PrintMethod> print_method(std::string_view media_type);
inline constexpr const char* kDirectThermalType = "direct-thermal";
inline constexpr const char* kThermalTransferType = "thermal-transfer";

// Back-feed keywords: "none" sends nothing, "b" and "f" the printer's J modes.
std::optional<char> backfeed_mode(std::string_view keyword);

// The gap between labels: 3 mm for gap and mark media, none for continuous media.
int gap_dots(Tracking tracking, int dpi);

}  // namespace kova_app
