// The text command ("A") and the barcode command ("B"): their checks, the part of each command
// before its data piece, and where a finished element goes. Shared by the plain, the escaping
// and the form-variable exports, which differ only in their data piece and its destination.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/buffer.h"
#include "core/compose.h"
#include "core/state.h"

namespace winkova {

// Multiplier ranges of text fields: K_Prn_Text 1..24, the other text exports 0..25.
struct MultiplierRange {
  int32_t min;
  int32_t max;
};
inline constexpr MultiplierRange kPlainTextMultipliers{1, 24};
inline constexpr MultiplierRange kWideTextMultipliers{0, 25};

// x and y 0 or more, ori 0..3.
inline bool position_ok(int32_t x, int32_t y, int32_t ori) {
  return x >= 0 && y >= 0 && in_range(ori, 0, 3);
}
// The position and both multipliers within `range`.
inline bool text_numbers_ok(int32_t x, int32_t y, int32_t ori, int32_t hor_factor,
                            int32_t ver_factor, MultiplierRange range) {
  return position_ok(x, y, ori) && in_range(hor_factor, range.min, range.max) &&
         in_range(ver_factor, range.min, range.max);
}
// The position, and narrow, width and height 1 or more (the check of the exports that leave
// the type unexamined).
bool barcode_numbers_ok(int32_t x, int32_t y, int32_t ori, int32_t narrow, int32_t width,
                        int32_t height);
// An upper-cased text mode: N or R.
inline bool text_mode_ok(char mode) { return one_of(mode, "NR"); }
// An upper-cased human-readable flag: B or N.
inline bool human_flag_ok(char human) { return one_of(human, "BN"); }

// The most bytes of a text command's part before its data: "A", six numbers and the mode, each
// followed by a comma.
inline constexpr size_t kTextPrefixMost = 1 + 6 * (Command::kDigits + 1) + 2;
// Writes "A" x "," y "," ori "," font "," hor_factor "," ver_factor "," mode "," from `out` on
// (room for kTextPrefixMost) and returns its end; mode upper-cased.
char* write_text_prefix(char* out, int32_t x, int32_t y, int32_t ori, int32_t font,
                        int32_t hor_factor, int32_t ver_factor, char mode);
// The same as a command.
Command text_command_prefix(int32_t x, int32_t y, int32_t ori, int32_t font, int32_t hor_factor,
                            int32_t ver_factor, char mode);
// "B" x "," y "," ori "," type "," narrow "," width "," height "," human ","; the type byte for
// byte, human upper-cased.
Command barcode_command_prefix(int32_t x, int32_t y, int32_t ori, std::string_view type,
                               int32_t narrow, int32_t width, int32_t height, char human);

enum class Quoting {
  kByteForByte,  // the data as given, quotes and backslashes included
  kEscaped,      // a backslash before every double quote and backslash
};

// Ends `element` with the quoted data and "\r\n" and appends it to `body`, a label body.
void append_quoted_element(Buffer& body, std::string_view element, std::string_view data,
                           Quoting quoting);
// Appends the text element of text_command_prefix's numbers and mode with the quoted data, and
// "\r\n", to `body`: the same bytes as append_quoted_element of that prefix, written in one go.
void append_text_element(Buffer& body, int32_t x, int32_t y, int32_t ori, int32_t font,
                         int32_t hor_factor, int32_t ver_factor, char mode, std::string_view data,
                         Quoting quoting);
// Ends `element` with `piece` (a field name such as "TD", or nothing) and "\r\n" and appends it
// to the label body.
void append_element(Command& element, std::string_view piece);
// Ends `element` with a field reference ("C0", "V07") and "\r\n" and copies it behind the
// form header, after the field's definition.
void copy_field_element(Command& element, std::string_view reference);

// The data piece of a text or barcode element of the printer whose state is `s`: "C" and the
// counter's number in the form header for a counter (define_suffix_counter's), otherwise
// (kNoCounter) the quoted data in the label body.
void place_element(LibraryState& s, std::string_view element, std::string_view data,
                   int32_t counter, Quoting quoting);

}  // namespace winkova
