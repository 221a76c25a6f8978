// Text and barcode elements of a stored form: they define form variables ("V") and counters
// ("C") in the form header and feed their values, or refer to the printer's date and time.
// Once the form is stored, the same calls only feed new values for the next recall.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/buffer.h"
#include "core/compose.h"
#include "core/frame.h"
#include "core/messages.h"
#include "core/print_job.h"
#include "core/state.h"
#include "label/counter_suffix.h"
#include "label/element_checks.h"
#include "label/element_commands.h"
#include "label/printer_text.h"
#include "winkova.h"

using namespace winkova;

namespace {

// A form holds the variables 00 to 99.
constexpr int32_t kLastFormVariable = 99;

// What the element asks of the form, as the caller gave it.
struct FormField {
  const char* data;      // plain data, or the prompt of the field this call defines
  int32_t step;          // 0 a form variable, above 0 a counter, -1 the date, -2 the time
  int32_t length;        // above 0: define a field of this width
  const char* var_data;  // the value to feed; null: refer to a field defined before
  int32_t* counter_no;   // the counter defined (written) or referred to (read)
};

// The export's codes and the check of its mode or human-readable flag.
struct FormElementKind {
  int numbers_refused;
  int flag_refused;
  bool (*flag_ok)(char upper_flag);
};
constexpr FormElementKind kFormText{KOVA_E_TEXT_FORM_ARGUMENT, KOVA_E_TEXT_FORM_MODE, text_mode_ok};
constexpr FormElementKind kFormBarcode{KOVA_E_BARCODE_FORM_ARGUMENT, KOVA_E_BARCODE_FORM_HUMAN,
                                       human_flag_ok};

enum Step : int32_t { kFormVariable = 0, kDate = -1, kTime = -2 };

// Form variable numbers in two digits: "07", "42".
std::string two_digits(int32_t number) {
  std::string digits(number < 10 ? "0" : "");
  return digits.append(std::to_string(number));
}

// A field can be defined only with a first value to feed; a reference needs its field.
bool usable(const FormField& f) {
  if (f.data == nullptr) return false;
  if (f.length > 0) return f.var_data != nullptr;
  if (f.var_data != nullptr) return true;  // plain data
  if (f.step == kFormVariable) return state().form_variable_count >= 0;
  if (f.step > 0) return f.counter_no != nullptr;
  return true;
}

// Defines the field in the form header and feeds its first value; the number of a counter
// goes back through counter_no.
void define_field(const FormField& f) {
  LibraryState& s = state();
  if (f.step == kFormVariable) {
    const int32_t number = ++s.form_variable_count;
    copy_to_header((Command("V") << two_digits(number) << ',' << f.length << ",N,")
                       .quoted(f.data)
                       .crlf()
                       .view());
  } else {
    const int32_t number = next_counter_number();
    if (f.counter_no != nullptr) *f.counter_no = number;
    Command step;
    if (f.step > 0) step << '+';
    copy_counter_definition(number, f.length, (step << f.step).view(), f.data);
  }
  feed_variable_data(f.var_data);
}

// The element's data piece refers to a field: the form variable last defined or a counter in
// the header, the date or the time in the body; any other step leaves the piece empty.
void place_reference(Command& element, const FormField& f, int32_t counter) {
  if (f.step == kFormVariable) {
    copy_field_element(element, (Command("V") << two_digits(state().form_variable_count)).view());
  } else if (f.step > 0) {
    copy_field_element(element, (Command("C") << counter).view());
  } else {
    if (f.step == kDate) element << "TD";
    if (f.step == kTime) element << "TT";
    append(state().label_body, element.crlf().view());
  }
}

// `check(data)`: validation of the element, given its plain data or, for a field, null.
template <class Prefix, class Check>
int place_form_element(const Call& call, const FormElementKind& kind, bool numbers_ok, char flag,
                       const FormField& f, Prefix prefix, Check check) {
  return call.run([&] {
    if (!numbers_ok || !usable(f)) return call.fail(kind.numbers_refused, msg::kArgument);
    LibraryState& s = state();
    const bool defines = f.length > 0;
    // The form is in the printer: only the values of its fields are fed. A plain element is
    // part of the stored form and feeds nothing (its value would shift every later one).
    if (s.form_saved && f.var_data != nullptr) {
      if (defines) feed_variable_data(f.var_data);
      return 0;
    }
    if (defines && f.step == kFormVariable && s.form_variable_count >= kLastFormVariable)
      return call.fail(kind.numbers_refused, msg::kArgument);
    if (s.validation)
      if (const int r = check(!defines && f.var_data != nullptr ? f.data : nullptr)) return r;
    if (defines) define_field(f);
    const char upper_flag = upper(flag);
    if (!kind.flag_ok(upper_flag)) return call.fail(kind.flag_refused, msg::kArgument);
    Command element = prefix(upper_flag);
    if (!defines && f.var_data != nullptr)
      append_quoted_element(s.label_body, element.view(), f.data, Quoting::kByteForByte);
    else
      place_reference(element, f, f.counter_no != nullptr ? *f.counter_no : s.variable_count);
    return 0;
  });
}

}  // namespace

int K_Prn_Text_Form(int x, int y, int ori, int font, int hor_factor, int ver_factor, char mode,
                    const char* data, int step, int length, const char* var_data,
                    int* counter_no) noexcept {
  const Call call = Call::unlogged("K_Prn_Text_Form");
  const bool numbers_ok = text_numbers_ok(x, y, ori, hor_factor, ver_factor, kWideTextMultipliers);
  // The text and its values in the printer's symbol set.
  std::string text, values;
  if (data && numbers_ok)
    if (const int r = call.run([&] { return to_printer_text(call, data, text); }); r != 0) return r;
  if (var_data && numbers_ok)
    if (const int r = call.run([&] { return to_printer_text(call, var_data, values); }); r != 0)
      return r;
  return place_form_element(
      call, kFormText, numbers_ok, mode, {data, step, length, var_data, counter_no},
      [&](char upper_mode) {
        return text_command_prefix(x, y, ori, font, hor_factor, ver_factor, upper_mode);
      },
      [&](const char* plain) {
        return check_text_element(call, x, y, ori, font, hor_factor, ver_factor, plain ? plain : "",
                                  !plain);
      });
}

int K_Prn_Barcode_Form(int x, int y, int ori, const char* type, int narrow, int width, int height,
                       char human, const char* data, int step, int length, const char* var_data,
                       int* counter_no) noexcept {
  const Call call = Call::unlogged("K_Prn_Barcode_Form");
  const bool numbers_ok = type != nullptr && barcode_numbers_ok(x, y, ori, narrow, width, height);
  return place_form_element(
      call, kFormBarcode, numbers_ok, human, {data, step, length, var_data, counter_no},
      [&](char upper_human) {
        return barcode_command_prefix(x, y, ori, type, narrow, width, height, upper_human);
      },
      [&](const char* plain) {
        return check_barcode_element(call, x, y, ori, type, height, plain);
      });
}
