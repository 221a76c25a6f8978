// Linear barcodes: the "B" command, with the width rules of the type families, or a
// printer-side counter when the data ends in a counter suffix.
#include <algorithm>
#include <iterator>
#include <string_view>

#include "core/frame.h"
#include "core/messages.h"
#include "label/counter_suffix.h"
#include "label/element_checks.h"
#include "label/element_commands.h"
#include "winkova.h"

using namespace winkova;

namespace {

// Types whose narrow and wide elements must differ.
constexpr std::string_view kTwoWidthTypes[] = {"2", "2C", "2D", "2G", "2M", "3", "3C", "K"};
// Types with a narrow limit of their own and no other width rule.
constexpr std::string_view kRTypes[] = {"R14", "RL", "RS", "RT", "RSO", "REX"};

// Compares the whole type, case included: "2c" is not found among the two-width types and falls
// under the general rule.
bool is_one_of(std::string_view type, const auto& family) {
  return std::find(std::begin(family), std::end(family), type) != std::end(family);
}

// The width rules of K_Prn_Barcode, in their order: signs, then the type's family.
bool family_widths_ok(std::string_view type, int narrow, int width, int height) {
  if (narrow < 0 || width < 0 || height < 0) return false;
  // Only equality is refused here; the last line still demands narrow <= width. For type 3, 2 and
  // 2 fails here, 5 and 2 fails there, and 2 and 5 passes given a height above 0.
  if (is_one_of(type, kTwoWidthTypes) && narrow == width) return false;
  // These types return here, so zeros pass for them. REX takes a width of 22 but neither 21 nor
  // 24, while the others have no upper width limit.
  if (is_one_of(type, kRTypes))
    return narrow <= 10 && (type != "REX" || (width <= 22 && width % 2 == 0));
  return narrow <= width && narrow != 0 && width != 0 && height != 0;
}

struct BarcodeVariant {
  bool family_rules;  // K_Prn_Barcode checks the family rules; K_Prn_Barcode_A only 1 or more
  Quoting quoting;
};
constexpr BarcodeVariant kPlainBarcode{true, Quoting::kByteForByte};
constexpr BarcodeVariant kEscapedBarcode{false, Quoting::kEscaped};

// Needs a non-null type, which becomes a string_view for the family rules. Without those rules
// narrow may exceed width: 5 and 2 passes for K_Prn_Barcode_A.
bool numbers_ok(const BarcodeVariant& variant, int x, int y, int ori, const char* type, int narrow,
                int width, int height) {
  if (!variant.family_rules) return barcode_numbers_ok(x, y, ori, narrow, width, height);
  return position_ok(x, y, ori) && family_widths_ok(type, narrow, width, height);
}

int place_barcode(const Call& call, const BarcodeVariant& variant, int x, int y, int ori,
                  const char* type, int narrow, int width, int height, char human,
                  const char* data) {
  return call.run([&] {
    // The null tests come first because numbers_ok and the calls below read type and data as
    // strings.
    if (type == nullptr || data == nullptr ||
        !numbers_ok(variant, x, y, ori, type, narrow, width, height))
      return call.fail(KOVA_E_BARCODE_ARGUMENT, msg::kArgument);
    // Validation comes before the counter is defined, so a refused element uses up no counter
    // number and leaves nothing in the form header or the variable data.
    if (call.state().validation)
      if (const int r = check_barcode_element(call, x, y, ori, type, height, data)) return r;
    // With "0001<+1>" this defines a counter and returns its number, and place_element then writes
    // a reference such as C1 into the form header, leaving the quoting unused. Plain data goes
    // quoted into the label body.
    const int32_t counter = define_suffix_counter(data);
    const char upper_human = upper(human);
    if (!human_flag_ok(upper_human)) return call.fail(KOVA_E_BARCODE_HUMAN, msg::kArgument);
    Command element = barcode_command_prefix(x, y, ori, type, narrow, width, height, upper_human);
    place_element(call.state(), element.view(), data, counter, variant.quoting);
    return 0;
  });
}

}  // namespace

int K_Prn_Barcode(int x, int y, int ori, const char* type, int narrow, int width, int height,
                  char human, const char* data) noexcept {
  const Call call("K_Prn_Barcode", {{"x", x},
                                    {"y", y},
                                    {"ori", ori},
                                    {"type", type},
                                    {"narrow", narrow},
                                    {"width", width},
                                    {"height", height},
                                    {"human", human},
                                    {"data", data}});
  return place_barcode(call, kPlainBarcode, x, y, ori, type, narrow, width, height, human, data);
}

int K_Prn_Barcode_A(int x, int y, int ori, const char* type, int narrow, int width, int height,
                    char human, const char* data) noexcept {
  const Call call = Call::unlogged("K_Prn_Barcode_A");
  return place_barcode(call, kEscapedBarcode, x, y, ori, type, narrow, width, height, human, data);
}
