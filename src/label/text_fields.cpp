// Text fields in the printer's fonts: the "A" command, or a printer-side counter when the
// data ends in a counter suffix.
#include <string>
#include <string_view>

#include "core/frame.h"
#include "core/messages.h"
#include "label/counter_suffix.h"
#include "label/element_checks.h"
#include "label/element_commands.h"
#include "label/printer_text.h"
#include "winkova.h"

using namespace winkova;

namespace {

// What differs between the two text exports; place_text does the rest for both.
struct TextVariant {
  MultiplierRange multipliers;
  Quoting quoting;
};
constexpr TextVariant kPlainText{kPlainTextMultipliers, Quoting::kByteForByte};
constexpr TextVariant kEscapedText{kWideTextMultipliers, Quoting::kEscaped};

// Runs the checks, the conversion and the counter definition in that order, then writes the
// element by one of two routes. Every refusal returns before the element itself is written.
int place_text(const Call& call, const TextVariant& variant, int x, int y, int ori, int font,
               int hor_factor, int ver_factor, char mode, const char* data) {
  return call.run([&] {
    if (data == nullptr || !text_numbers_ok(x, y, ori, hor_factor, ver_factor, variant.multipliers))
      return call.fail(KOVA_E_TEXT_ARGUMENT, msg::kArgument);
    // Declared out here because data may point into it after the conversion; it has to live until
    // the element is written.
    std::string converted;
    if (const int r = to_printer_text(call, data, converted); r != 0) return r;
    // Taken only now, since the conversion may have redirected data. The validation, the counter
    // suffix and the output thus all see the converted bytes.
    const std::string_view text(data);
    if (call.state().validation)
      if (const int r = check_text_element(call, x, y, ori, font, hor_factor, ver_factor, text))
        return r;
    const int32_t counter = define_suffix_counter(text);
    const char upper_mode = upper(mode);
    if (!text_mode_ok(upper_mode)) return call.fail(KOVA_E_TEXT_MODE, msg::kArgument);
    // Without a counter the element goes straight to the label body in one go, and no separate
    // prefix is built.
    if (counter == kNoCounter) {
      append_text_element(call.state().label_body, x, y, ori, font, hor_factor, ver_factor,
                          upper_mode, text, variant.quoting);
      return 0;
    }
    // A counter element needs its prefix as a command of its own, as its data piece is a counter
    // reference. The temporary behind the view lasts until place_element returns.
    place_element(call.state(),
                  text_command_prefix(x, y, ori, font, hor_factor, ver_factor, upper_mode).view(),
                  text, counter, variant.quoting);
    return 0;
  });
}

}  // namespace

// Multipliers run from 1 to 24 here, so a factor of 0 or 25 is refused although K_Prn_Text_A takes
// it.
int K_Prn_Text(int x, int y, int ori, int font, int hor_factor, int ver_factor, char mode,
               const char* data) noexcept {
  const Call call("K_Prn_Text", {{"x", x},
                                 {"y", y},
                                 {"ori", ori},
                                 {"font", font},
                                 {"hor_factor", hor_factor},
                                 {"ver_factor", ver_factor},
                                 {"mode", mode},
                                 {"data", data}});
  return place_text(call, kPlainText, x, y, ori, font, hor_factor, ver_factor, mode, data);
}

// Quotes and backslashes in the data are escaped on this route, so a"b is sent as a\"b.
int K_Prn_Text_A(int x, int y, int ori, int font, int hor_factor, int ver_factor, char mode,
                 const char* data) noexcept {
  const Call call = Call::unlogged("K_Prn_Text_A");
  return place_text(call, kEscapedText, x, y, ori, font, hor_factor, ver_factor, mode, data);
}
