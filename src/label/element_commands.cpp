#include "label/element_commands.h"

#include <cstring>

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

// The most frequent command of all, written in one go.
Command text_command_prefix(int32_t x, int32_t y, int32_t ori, int32_t font, int32_t hor_factor,
                            int32_t ver_factor, char mode) {
  Command element;
  element.write_in_place(1 + 6 * (Command::kDigits + 1) + 2, [&](char* out) {
    *out++ = 'A';
    for (const int32_t n : {x, y, ori, font, hor_factor, ver_factor}) {
      out = Command::write_decimal(out, n);
      *out++ = ',';
    }
    *out++ = upper(mode);
    *out++ = ',';
    return out;
  });
  return element;
}

Command barcode_command_prefix(int32_t x, int32_t y, int32_t ori, std::string_view type,
                               int32_t narrow, int32_t width, int32_t height, char human) {
  Command element("B");
  element << x << ',' << y << ',' << ori << ',' << type << ',' << narrow << ',' << width << ','
          << height << ',' << upper(human) << ',';
  return element;
}

void append_element(Command& element, std::string_view piece) {
  append(state().label_body, (element << piece).crlf().view());
}

namespace {

// The data with a backslash before every double quote and backslash, written from `out` on.
char* write_escaped(char* out, std::string_view data) {
  for (const char c : data) {
    if (needs_escape(c)) *out++ = '\\';
    *out++ = c;
  }
  return out;
}

}  // namespace

// The element is written straight behind the body's content, so that data of any length needs
// no scratch copy.
void append_quoted_element(const Command& element, std::string_view data, Quoting quoting) {
  size_t data_length = data.size();
  if (quoting == Quoting::kEscaped)
    for (const char c : data) data_length += needs_escape(c);
  const std::string_view prefix = element.view();
  char* out = extend(state().label_body, prefix.size() + data_length + 4);
  if (out == nullptr) return;
  std::memcpy(out, prefix.data(), prefix.size());
  out += prefix.size();
  *out++ = '"';
  if (quoting == Quoting::kEscaped) {
    out = write_escaped(out, data);
  } else if (!data.empty()) {
    std::memcpy(out, data.data(), data.size());
    out += data.size();
  }
  std::memcpy(out, "\"\r\n", 3);
}

void copy_field_element(Command& element, std::string_view reference) {
  copy_to_header((element << reference).crlf().view());
}

void place_element(Command& element, std::string_view data, std::optional<int32_t> counter,
                   Quoting quoting) {
  if (counter)
    copy_field_element(element, (Command("C") << *counter).view());
  else
    append_quoted_element(element, data, quoting);
}

}  // namespace winkova
