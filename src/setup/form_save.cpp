// K_Print_Form_Save: stores the composed label as a form and, for TEMP, prints it; once the
// form is stored, prints it again with the values fed since.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/buffer.h"
#include "core/compose.h"
#include "core/frame.h"
#include "core/messages.h"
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

// The form the header stores: the one K_Set_Form_New named, or TEMP once a job reset or a new
// connection has primed the header again since (the name is kept, but no longer in the header).
std::string stored_form_name(const LibraryState& s) {
  return s.form_header.view().starts_with(kPrologue) ? std::string("TEMP") : s.form_name;
}

// The label carries neither counters nor form variables.
bool without_fields(const LibraryState& s) {
  return s.variable_count == -1 && s.form_variable_count == -1;
}

// The label as it is, its print line and what follows that line: a label without fields is
// printed, not stored.
void plain_label(LibraryState& s, int32_t labset, int32_t copies, std::string_view after) {
  append(s.output, s.label_body);
  Command text;
  print_line(text, "P", labset, copies) << after;
  append(s.output, text.view());
}

// The stored form recalled: `before_values` ("?\r\n", behind "N\r\n" for its first print),
// the values fed for it, and its print line.
Command& recall_with_values(Command& text, const LibraryState& s, std::string_view before_values,
                            int32_t labset, int32_t copies) {
  recall_form(text, s.form_name) << before_values << s.variable_data;
  return print_line(text, "P", labset, copies);
}

// The header (store lines and definitions), the body, the end of the form and, for TEMP, its
// first recall with the values fed while it was defined.
void store_form(LibraryState& s, int32_t labset, int32_t copies) {
  append(s.output, s.form_header);
  append(s.output, stored_body(s.label_body.view()));
  Command text;
  if (labset > 0 && s.form_kind == kReaderForm) print_line(text, "PA", labset, copies);
  text << "FE\r\n" << memory_return_line(s.memory_selection);
  // A form with counters prints labset sets; one with form variables only, one set.
  if (labset > 0 && s.form_kind == kTempForm)
    recall_with_values(text, s, "N\r\n?\r\n", s.variable_count != -1 ? labset : 1, copies);
  append(s.output, text.view());
}

// Once stored, the form is recalled with the values fed since, one set.
void recall_stored_form(LibraryState& s, int32_t copies) {
  Command text;
  append(s.output, recall_with_values(text, s, "?\r\n", 1, copies).view());
}

}  // namespace

int K_Print_Form_Save(int labset, int copies) noexcept {
  const Call call = Call::unlogged("K_Print_Form_Save");
  return call.run([&] {
    LibraryState& s = state();
    if (s.form_name_failed) return call.fail(kBufferGrowthFailed, msg::kMemory);
    if (retry_pending()) return send_job();
    const std::string storing = stored_form_name(s);
    if (!s.form_saved && without_fields(s) && s.form_kind == kTempForm)
      plain_label(s, labset, copies, memory_return_line(s.memory_selection));
    else if (!s.form_saved)
      store_form(s, labset, copies);
    else if (without_fields(s))
      plain_label(s, 1, copies, "");
    else
      recall_stored_form(s, copies);
    // The form is stored by this job, or by whichever print call sends it from the queue; later
    // recalls name the form this job stores, whatever name was set before it.
    if (!s.form_saved) s.form_name = storing;
    s.form_saved = 1;
    return send_job();
  });
}
