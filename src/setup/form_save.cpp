// K_Print_Form_Save: stores the composed label as a form and, for TEMP, prints it; once the
// form is stored, prints it again with the values fed since.
#include <cstdint>
#include <string_view>

#include "core/buffer.h"
#include "core/compose.h"
#include "core/frame.h"
#include "core/print_job.h"
#include "core/state.h"
#include "setup/flash_memory.h"
#include "setup/stored_forms.h"
#include "winkova.h"

using namespace winkova;

namespace {

// A stored form never starts by clearing the image: a recall prints into the image the job's
// own "N" line cleared. A body that starts with that line is stored without it; any other
// body is stored whole (its first command is the caller's, and cutting bytes off it would
// garble the form).
constexpr std::string_view kClearImageLine = "N\r\n";

std::string_view stored_body(std::string_view body) {
  if (body.substr(0, kClearImageLine.size()) == kClearImageLine)
    body.remove_prefix(kClearImageLine.size());
  return body;
}

// command labset "," copies "\r\n".
Command& print_line(Command& text, std::string_view command, int32_t labset, int32_t copies) {
  return (text << command << labset << ',' << copies).crlf();
}

// The label carries neither counters nor form variables.
bool without_fields(const LibraryState& s) {
  return s.variable_count == -1 && s.form_variable_count == -1;
}

// A TEMP label without fields is printed as it is, not stored.
void plain_temp_label(LibraryState& s, int32_t labset, int32_t copies) {
  append(s.output, s.label_body);
  Command text;
  print_line(text, "P", labset, copies) << memory_return_line(s.memory_selection);
  append(s.output, text.view());
}

// The header (store lines and definitions), the body, the end of the form and, for TEMP, its
// first recall with the values fed while it was defined.
void store_form(LibraryState& s, int32_t labset, int32_t copies) {
  append(s.output, s.form_header);
  append(s.output, stored_body(s.label_body.view()));
  Command text;
  if (labset > 0 && s.form_kind == kReaderForm) print_line(text, "PA", labset, copies);
  text << "FE\r\n" << memory_return_line(s.memory_selection);
  if (labset > 0 && s.form_kind == kTempForm) {
    recall_form(text, s.form_name) << "N\r\n?\r\n" << s.variable_data;
    // A form with counters prints labset sets; one with form variables only, one set.
    print_line(text, "P", s.variable_count != -1 ? labset : 1, copies);
  }
  append(s.output, text.view());
}

void reprint_plain_label(LibraryState& s, int32_t copies) {
  append(s.output, s.label_body);
  Command text;
  print_line(text, "P", 1, copies);
  append(s.output, text.view());
}

void recall_stored_form(LibraryState& s, int32_t copies) {
  Command text;
  recall_form(text, s.form_name) << "?\r\n" << s.variable_data;
  print_line(text, "P", 1, copies);
  append(s.output, text.view());
}

}  // namespace

int K_Print_Form_Save(int labset, int copies) noexcept {
  const Call call = Call::unlogged("K_Print_Form_Save");
  return call.run([&] {
    LibraryState& s = state();
    if (!s.form_saved && without_fields(s) && s.form_kind == kTempForm)
      plain_temp_label(s, labset, copies);
    else if (!s.form_saved)
      store_form(s, labset, copies);
    else if (without_fields(s))
      reprint_plain_label(s, copies);
    else
      recall_stored_form(s, copies);
    if (!write_job()) return kShortWrite;
    s.form_saved = 1;
    reset_job();
    return 0;
  });
}
