#include "label/element_commands.h"

#include <cstring>

#include "core/buffer.h"
#include "core/print_job.h"
#include "core/state.h"
#include "label/counter_suffix.h"

namespace winkova {

bool barcode_numbers_ok(int32_t x, int32_t y, int32_t ori, int32_t narrow, int32_t width,
                        int32_t height) {
  return position_ok(x, y, ori) && narrow >= 1 && width >= 1 && height >= 1;
}

namespace {

// The most frequent command of all, written in one go; inlined where a text field is written.
[[gnu::always_inline]] inline char* write_prefix(char* out, int32_t x, int32_t y, int32_t ori,
                                                 int32_t font, int32_t hor_factor,
                                                 int32_t ver_factor, char mode) {
  *out++ = 'A';
  out = Command::write_decimal(out, x);
  *out++ = ',';
  out = Command::write_decimal(out, y);
  *out++ = ',';
  out = Command::write_decimal(out, ori);
  *out++ = ',';
  out = Command::write_decimal(out, font);
  *out++ = ',';
  out = Command::write_decimal(out, hor_factor);
  *out++ = ',';
  out = Command::write_decimal(out, ver_factor);
  *out++ = ',';
  *out++ = upper(mode);
  *out++ = ',';
  return out;
}

}  // namespace

char* write_text_prefix(char* out, int32_t x, int32_t y, int32_t ori, int32_t font,
                        int32_t hor_factor, int32_t ver_factor, char mode) {
  return write_prefix(out, x, y, ori, font, hor_factor, ver_factor, mode);
}

Command text_command_prefix(int32_t x, int32_t y, int32_t ori, int32_t font, int32_t hor_factor,
                            int32_t ver_factor, char mode) {
  Command element;
  element.write_in_place(kTextPrefixMost, [&](char* out) {
    return write_text_prefix(out, x, y, ori, font, hor_factor, ver_factor, mode);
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

// The bytes of "\"" data "\"\r\n", the data escaped when asked.
size_t quoted_length(std::string_view data, Quoting quoting) {
  size_t length = data.size() + 4;
  if (quoting == Quoting::kEscaped)
    for (const char c : data) length += needs_escape(c);
  return length;
}

// Writes "\"" data "\"\r\n" from `out` on and returns its end.
char* write_quoted(char* out, std::string_view data, Quoting quoting) {
  *out++ = '"';
  if (quoting == Quoting::kEscaped) {
    out = write_escaped(out, data);
  } else if (!data.empty()) {
    std::memcpy(out, data.data(), data.size());
    out += data.size();
  }
  std::memcpy(out, "\"\r\n", 3);
  return out + 3;
}

}  // namespace

// The element is written straight behind the body's content, so that data of any length needs
// no scratch copy.
void append_quoted_element(Buffer& body, std::string_view prefix, std::string_view data,
                           Quoting quoting) {
  char* out = extend(body, prefix.size() + quoted_length(data, quoting));
  if (out == nullptr) return;
  std::memcpy(out, prefix.data(), prefix.size());
  write_quoted(out + prefix.size(), data, quoting);
}

// The whole element is written in place, its numbers included, into room for the longest it
// could be; only the bytes written are kept. A body that cannot hold that much takes the
// element's exact length instead, or reports why it cannot.
void append_text_element(Buffer& body, int32_t x, int32_t y, int32_t ori, int32_t font,
                         int32_t hor_factor, int32_t ver_factor, char mode, std::string_view data,
                         Quoting quoting) {
  const size_t quoted = quoted_length(data, quoting);
  if (char* const out = spare(body, kTextPrefixMost + quoted)) {
    char* const end = write_prefix(out, x, y, ori, font, hor_factor, ver_factor, mode);
    keep(body, static_cast<size_t>(write_quoted(end, data, quoting) - out));
    return;
  }
  char prefix[kTextPrefixMost];
  const char* const end = write_text_prefix(prefix, x, y, ori, font, hor_factor, ver_factor, mode);
  append_quoted_element(body, {prefix, static_cast<size_t>(end - prefix)}, data, quoting);
}

void copy_field_element(Command& element, std::string_view reference) {
  copy_to_header((element << reference).crlf().view());
}

void place_element(LibraryState& s, std::string_view element, std::string_view data,
                   int32_t counter, Quoting quoting) {
  if (counter != kNoCounter) {
    Command field(element);
    copy_field_element(field, (Command("C") << counter).view());
  } else {
    append_quoted_element(s.label_body, element, data, quoting);
  }
}

}  // namespace winkova
