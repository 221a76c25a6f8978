// Media and print settings: nine exports, each checking its values and appending one command
// line to the label body. They differ only in the row of the table below.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/compose.h"
#include "core/frame.h"
#include "core/messages.h"
#include "core/state.h"
#include "winkova.h"

using namespace winkova;

namespace {

// How a setting's values appear in its line: one or two numbers ("Q812,24"), or one letter
// sent upper-cased ("ZT").
enum class Form { kOneNumber, kTwoNumbers, kLetter };

struct Setting {
  std::string_view name;              // export name, without "()"
  std::array<const char*, 2> labels;  // log labels in order; the second unused for one value
  Form form;
  bool (*accepts)(int32_t value);  // each value (a letter upper-cased) must pass
  std::string_view prefix;         // the command text before the values
  int code;                        // returned when a value is refused
  // Where the values go in the label that validation checks elements against, if anywhere.
  std::array<int64_t kovapreview::LabelArea::*, 2> area{};
};

bool non_negative(int32_t v) { return v >= 0; }
bool darkness_level(int32_t v) { return in_range(v, 0, 15); }
bool speed_level(int32_t v) { return in_range(v, 0, 8); }
bool backfeed_offset(int32_t v) { return in_range(v, -127, 127); }
bool cut_peel_offset(int32_t v) { return in_range(v, -128, 127); }
bool bottom_or_top(int32_t c) { return one_of(static_cast<char>(c), "BT"); }
bool back_or_forward(int32_t c) { return one_of(static_cast<char>(c), "BF"); }

constexpr Setting kLabgap{"K_Set_Labgap",
                          {"lablength", "gaplength"},
                          Form::kTwoNumbers,
                          non_negative,
                          "Q",
                          KOVA_E_LABGAP,
                          {&kovapreview::LabelArea::length, nullptr}};
constexpr Setting kLabwidth{"K_Set_Labwidth",
                            {"labwidth"},
                            Form::kOneNumber,
                            non_negative,
                            "q",
                            KOVA_E_LABWIDTH,
                            {&kovapreview::LabelArea::width, nullptr}};
constexpr Setting kOriginpoint{"K_Set_Originpoint",
                               {"hor", "ver"},
                               Form::kTwoNumbers,
                               non_negative,
                               "R",
                               KOVA_E_ORIGINPOINT,
                               {&kovapreview::LabelArea::ref_x, &kovapreview::LabelArea::ref_y}};
constexpr Setting kDirection{"K_Set_Direction", {"direction"}, Form::kLetter,
                             bottom_or_top,     "Z",           KOVA_E_DIRECTION};
constexpr Setting kDarkness{"K_Set_Darkness", {"darkness"}, Form::kOneNumber,
                            darkness_level,   "D",          KOVA_E_DARKNESS};
constexpr Setting kSpeed{"K_Set_Speed", {"speed"}, Form::kOneNumber,
                         speed_level,   "S",       KOVA_E_SPEED};
constexpr Setting kBackfeed{"K_Set_Backfeed", {"option"}, Form::kLetter,
                            back_or_forward,  "J",        KOVA_E_BACKFEED_OPTION};
constexpr Setting kBackfeedOffset{"K_Set_Backfeed_Offset",
                                  {"offset"},
                                  Form::kOneNumber,
                                  backfeed_offset,
                                  "\x1b"
                                  "KIZZQ",
                                  KOVA_E_BACKFEED_OFFSET};
constexpr Setting kCutPeelOffset{"K_Set_CutPeel_Offset",
                                 {"offset"},
                                 Form::kOneNumber,
                                 cut_peel_offset,
                                 "\x1b"
                                 "KI;",
                                 KOVA_E_CUT_PEEL_OFFSET};

// A setting of one or two numbers: log, check each, append prefix and the numbers.
int apply_numbers(const Setting& setting, int32_t first, int32_t second = 0) {
  const bool two = setting.form == Form::kTwoNumbers;
  const Call call =
      two ? Call(setting.name, {{setting.labels[0], first}, {setting.labels[1], second}})
          : Call(setting.name, {{setting.labels[0], first}});
  return call.run([&] {
    if (!setting.accepts(first) || (two && !setting.accepts(second)))
      return call.fail(setting.code, msg::kArgument);
    Command line(setting.prefix);
    line << first;
    if (two) line << ',' << second;
    append(state().label_body, line.crlf().view());
    kovapreview::LabelArea& area = call.state().label_area;
    if (setting.area[0]) area.*setting.area[0] = first;
    if (setting.area[1]) area.*setting.area[1] = second;
    return 0;
  });
}

// A setting of one letter: logged as passed, checked and sent upper-cased.
int apply_letter(const Setting& setting, char letter) {
  const Call call(setting.name, {{setting.labels[0], letter}});
  return call.run([&] {
    const char value = upper(letter);
    if (!setting.accepts(static_cast<unsigned char>(value)))
      return call.fail(setting.code, msg::kArgument);
    append(state().label_body, (Command(setting.prefix) << value).crlf().view());
    return 0;
  });
}

}  // namespace

int K_Set_Labgap(int lablength, int gaplength) noexcept {
  return apply_numbers(kLabgap, lablength, gaplength);
}
int K_Set_Labwidth(int labwidth) noexcept { return apply_numbers(kLabwidth, labwidth); }
int K_Set_Originpoint(int hor, int ver) noexcept { return apply_numbers(kOriginpoint, hor, ver); }
int K_Set_Direction(char direction) noexcept { return apply_letter(kDirection, direction); }
int K_Set_Darkness(int darkness) noexcept { return apply_numbers(kDarkness, darkness); }
int K_Set_Speed(int speed) noexcept { return apply_numbers(kSpeed, speed); }
int K_Set_Backfeed(char option) noexcept { return apply_letter(kBackfeed, option); }
int K_Set_Backfeed_Offset(int offset) noexcept { return apply_numbers(kBackfeedOffset, offset); }
int K_Set_CutPeel_Offset(int offset) noexcept { return apply_numbers(kCutPeelOffset, offset); }
