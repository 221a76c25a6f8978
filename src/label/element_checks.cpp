/*
 * Checks a label element against the printer's rules before it is composed. The checks hand their
 * arguments, mostly with the label area from the library's state, to kovapreview rules, and
 * verdict turns a finding into a warning and an error code, or gives 0. KovaSetValidation only
 * switches a flag in that state; the checks do not read it, so the caller has to test it first, as
 * place_barcode does.
 */
#include "label/element_checks.h"

#include <optional>
#include <string>

#include "core/messages.h"
#include "core/state.h"
#include "label/counter_suffix.h"
#include "platform/barcode_library.h"
#include "winkova.h"

namespace winkova {
namespace {

using kovapreview::Finding;
using kovapreview::Rule;

// The library's code of each rule.
int code_of(Rule rule) {
  // There is no default case, so a compiler can point out a rule added without a code. The return
  // below covers values outside the list.
  switch (rule) {
    case Rule::kPosition:
      return KOVA_E_CHECK_POSITION;
    case Rule::kSize:
      return KOVA_E_CHECK_SIZE;
    case Rule::kFont:
      return KOVA_E_CHECK_FONT;
    case Rule::kThickness:
      return KOVA_E_CHECK_THICKNESS;
    case Rule::kBarcodeType:
      return KOVA_E_CHECK_BARCODE_TYPE;
    case Rule::kBarcodeData:
      return KOVA_E_CHECK_BARCODE_DATA;
    case Rule::kSymbolOption:
      return KOVA_E_CHECK_SYMBOL_OPTION;
  }
  return KOVA_E_CHECK_POSITION;
}

// 0 for no finding; otherwise the box "The printer would not take this element. (argument:
// why)" and the rule's code.
int verdict(const Call& call, const Finding& finding) {
  if (!finding) return 0;
  warn(msg::kElementRefused, call.title(), finding->text());
  return code_of(finding->rule);
}

const kovapreview::LabelArea& area(const Call& call) { return call.state().label_area; }

}  // namespace

int check_text_element(const Call& call, int32_t x, int32_t y, int32_t ori, int32_t font,
                       int32_t hor_factor, int32_t ver_factor, std::string_view data, bool field) {
  // Left empty for a field. For a counter only the start value counts: "0001<+1>" gives 4, not 8.
  std::optional<size_t> characters;
  if (!field) {
    const std::optional<CounterSuffix> counter = find_counter_suffix(data);
    characters = counter ? counter->start.size() : data.size();
  }
  const std::string font_name = std::to_string(font);
  return verdict(call, kovapreview::check_text(
                           area(call), {x, y, ori, font_name, hor_factor, ver_factor, characters}));
}

int check_barcode_element(const Call& call, int32_t x, int32_t y, int32_t ori,
                          std::string_view type, int32_t height, const char* data) {
  if (const int r =
          verdict(call, kovapreview::check_barcode(area(call), {x, y, ori, type, height})))
    return r;
  // A counter's data is its start value, which steps on the printer: only a plain value is
  // encoded here.
  if (data == nullptr || find_counter_suffix(data)) return 0;
  // The lookup relies on the check above: by now the type has to be one that find_linear_type
  // knows, because the result is dereferenced.
  const kovapreview::LinearType* linear = kovapreview::find_linear_type(type);
  if (const std::optional<std::string> refusal =
          platform::barcode_refusal(kovapreview::linear_request(*linear, data)))
    return verdict(call, kovapreview::barcode_data_verdict(type, *refusal));
  return 0;
}

int check_box_element(const Call& call, int32_t x, int32_t y, int32_t thickness, int32_t x2,
                      int32_t y2) {
  return verdict(call, kovapreview::check_box(area(call), x, y, thickness, x2, y2));
}

int check_line_element(const Call& call, int32_t x, int32_t y, int32_t hor_dots, int32_t ver_dots) {
  return verdict(call, kovapreview::check_bar(area(call), x, y, hor_dots, ver_dots));
}

int check_position_element(const Call& call, int32_t x, int32_t y) {
  return verdict(call, kovapreview::check_symbol_position(area(call), x, y));
}

int check_qr_element(const Call& call, int32_t x, int32_t y,
                     const kovapreview::QrOptions& options) {
  // The options are looked at only once the position has passed, so at most one warning is shown.
  if (const int r = check_position_element(call, x, y)) return r;
  return verdict(call, kovapreview::check_qr_options(options));
}

int check_datamatrix_element(const Call& call, int32_t x, int32_t y, int32_t rows,
                             int32_t columns) {
  if (const int r = check_position_element(call, x, y)) return r;
  return verdict(call, kovapreview::check_datamatrix_size(rows, columns));
}

}  // namespace winkova

int KovaSetValidation(int on) noexcept {
  using namespace winkova;
  const Call call("KovaSetValidation", {{"on", on}});
  return call.run([&] {
    // Any other value returns -1 and leaves the setting as it was.
    if (on != 0 && on != 1) return -1;
    bool& validation = call.state().validation;
    // Read before the assignment overwrites it: turning validation on when it was off returns 0,
    // which the caller can pass back later to restore the setting.
    const int before = validation ? 1 : 0;
    validation = on == 1;
    return before;
  });
}
