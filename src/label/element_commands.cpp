/*
 * Checks the numbers of text and barcode elements, builds each command up to its data piece and
 * sends the finished line to one of two places. Quoted data goes to the label body, while a
 * reference to a counter or form variable goes to the form header. The prefixes end in a comma, so
 * the data piece can follow directly.
 */
#include "label/element_commands.h"

#include <utility>

#include "core/buffer.h"
#include "core/print_job.h"
#include "core/state.h"

namespace winkova {

bool position_ok(int32_t x, int32_t y, int32_t ori) {
  return x >= 0 && y >= 0 && in_range(ori, 0, 3);
}

bool text_numbers_ok(int32_t x, int32_t y, int32_t ori, int32_t hor_factor, int32_t ver_factor,
                     MultiplierRange range) {
  return position_ok(x, y, ori) && in_range(hor_factor, range.min, range.max) &&
         in_range(ver_factor, range.min, range.max);
}

bool barcode_numbers_ok(int32_t x, int32_t y, int32_t ori, int32_t narrow, int32_t width,
                        int32_t height) {
  return position_ok(x, y, ori) && narrow >= 1 && width >= 1 && height >= 1;
}

// Position (10, 20), ori 0, font 3, both factors 1 and mode 'n' give "A10,20,0,3,1,1,N,".
Command text_command_prefix(int32_t x, int32_t y, int32_t ori, int32_t font, int32_t hor_factor,
                            int32_t ver_factor, char mode) {
  Command element("A");
  element << x << ',' << y << ',' << ori << ',' << font << ',' << hor_factor << ','
          << ver_factor << ',' << upper(mode) << ',';
  return element;
}

Command barcode_command_prefix(int32_t x, int32_t y, int32_t ori, std::string_view type,
                               int32_t narrow, int32_t width, int32_t height, char human) {
  Command element("B");
  element << x << ',' << y << ',' << ori << ',' << type << ',' << narrow << ',' << width << ','
          << height << ',' << upper(human) << ',';
  return element;
}

void append_element(Command element, std::string_view piece) {
  append(state().label_body, (element << piece).crlf().view());
}

void append_quoted_element(Command element, std::string_view data, Quoting quoting) {
  if (quoting == Quoting::kEscaped)
    element.quoted_escaped(data);
  else
    element.quoted(data);
  // The empty piece adds nothing to the quoted data; append_element still supplies the line end
  // and the label body.
  append_element(std::move(element), "");
}

void copy_field_element(Command element, std::string_view reference) {
  copy_to_header((element << reference).crlf().view());
}

// With a counter set, data and quoting go unused, because the start value has already been fed
// when the counter was defined. Counter 3 ends the element with "C3".
void place_element(Command element, std::string_view data, std::optional<int32_t> counter,
                   Quoting quoting) {
  if (counter)
    copy_field_element(std::move(element), (Command("C") << *counter).view());
  else
    append_quoted_element(std::move(element), data, quoting);
}

}  // namespace winkova
