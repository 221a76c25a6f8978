#include "core/print_job.h"

#include "core/buffer.h"
#include "core/compose.h"
#include "core/frame.h"
#include "core/messages.h"
#include "core/state.h"
#include "port/delivery.h"
#include "port/port.h"

namespace winkova {

void prime_form_header() { state().form_header.assign(kPrologue); }

void copy_to_header(std::string_view command) { append(state().form_header, command); }

bool write_job() {
  // A job missing a piece is never sent: the call fails whole instead.
  Checkpoint::require_whole();
  Checkpoint::commit();
  LibraryState& s = state();
  ++s.job_counter;
  return deliver(s.job_counter, s.output.bytes().data(), s.output.length());
}

int failed_write_code() {
  // A handler in memory that refused the bytes is a short write whatever the port says.
  const bool to_port = state().job_handler == nullptr;
  return to_port && port().last_error() == KOVAPORT_E_NOT_OPEN ? KOVA_E_PORT_NOT_OPEN : kShortWrite;
}

namespace {

// The label is finished: its body, its header and its values start afresh.
void finish_label() {
  LibraryState& s = state();
  s.label_body.clear();
  prime_form_header();
  s.variable_data.clear();
}

}  // namespace

void reset_job() {
  finish_label();
  state().output.clear();
  state().unsent_length = 0;
}

int send_job() {
  LibraryState& s = state();
  if (write_job()) {
    reset_job();
    return 0;
  }
  s.unsent_length = s.output.length();
  finish_label();
  return failed_write_code();
}

bool retry_pending() {
  const LibraryState& s = state();
  return s.unsent_length != 0 && s.output.length() == s.unsent_length && s.label_body.empty() &&
         s.variable_data.empty() && s.form_header.view() == kPrologue;
}

}  // namespace winkova

using namespace winkova;

namespace {

// The job of a print call, behind whatever the output buffer already holds. A label with
// counters travels as form TEMP: stored with the header, recalled with the variable data.
// When the body is the larger part, the job is built around it instead of copying it: what
// goes before it is put in front of it, and the body becomes the output buffer (the label is
// finished once the job is written, whatever the write gives).
void assemble_job(std::string_view print_line, bool clear_first) {
  LibraryState& s = state();
  const bool form = s.variable_count != -1;
  const std::string_view head = form ? s.form_header.view() : clear_first ? "N\r\n" : "";
  const Command tail = form ? Command("FE\r\nFR\"TEMP\"\r\n?\r\n") << s.variable_data << print_line
                            : Command(print_line);
  Buffer& body = s.label_body;
  const size_t job_length = s.output.length() + head.size() + body.length() + tail.size();
  if (body.length() <= s.output.length() || !block_available(job_length)) {
    append(s.output, head);
    append(s.output, body);
    append(s.output, tail.view());
    return;
  }
  // A piece that cannot be added leaves the body as it was (the call then fails whole).
  const std::string_view queued = s.output.view();
  if (prepend(body, head) != kAppendOk) return;
  if (prepend(body, queued) != kAppendOk) return body.drop_front(head.size());
  if (append(body, tail.view()) != kAppendOk) return body.drop_front(queued.size() + head.size());
  s.output.clear();
  swap(s.output, body);
}

}  // namespace

int K_Print_Out(int labset) noexcept {
  const Call call("K_Print_Out", {{"labset", labset}});
  return call.run([&] {
    if (labset < 1) return call.fail(KOVA_E_PRINT_OUT_ARGUMENT, msg::kArgument);
    if (!retry_pending()) assemble_job((Command("P") << labset).crlf().view(), true);
    return send_job();
  });
}

int K_Print_MCopy(int labset, int copies) noexcept {
  const Call call("K_Print_MCopy", {{"labset", labset}, {"copies", copies}});
  return call.run([&] {
    if (labset < 1 || copies < 1) return call.fail(KOVA_E_PRINT_MCOPY_ARGUMENT, msg::kArgument);
    if (!retry_pending())
      assemble_job((Command("P") << labset << ',' << copies).crlf().view(), false);
    return send_job();
  });
}
