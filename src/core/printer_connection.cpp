#include "core/printer_connection.h"

#include "core/messages.h"
#include "core/print_job.h"
#include "core/rendering_dc.h"
#include "core/state.h"
#include "port/delivery.h"
#include "port/port.h"

namespace winkova {
namespace {

// The counts and the form state at the start of a connection (and after its end).
void reset_counts() {
  LibraryState& s = state();
  s.job_counter = 0;
  s.unsent_length = 0;
  s.form_name_failed = false;
  s.form_saved = 0;
  s.form_kind = 0;
  s.memory_selection = -1;
  s.variable_count = -1;
  s.form_variable_count = -1;
}

}  // namespace

void connection_reset() {
  Checkpoint::commit();
  LibraryState& s = state();
  release_rendering_dc();
  s.caller_owned_dc = 0;
  s.bmp_save = 0;
  close_chinese_fonts();
  reset_counts();
  s.graphic_data.release();
  s.output.release();
  s.variable_data.clear();
  // A printer is taken to be at its own set until the label chooses one.
  s.seven_bit_symbols = false;
  s.symbol_set = "0";
  s.label_area = {};
}

void close_connection() {
  Checkpoint::commit();
  LibraryState& s = state();
  forget_memory_connection();
  port().close();
  s.output.release();
  s.graphic_data.release();
  s.label_body.release();
  s.form_header.release();
  close_chinese_fonts();
  release_rendering_dc(false);
  reset_counts();
}

int prime_for_connection(const Call& call) {
  LibraryState& s = state();
  forget_memory_connection();
  if (!s.form_header.allocate(kFormHeaderCapacity))
    return call.fail(kHeaderAllocationFailed, msg::kMemory);
  s.label_body.clear();
  prime_form_header();
  return 0;
}

void hand_timeouts_to_port() {
  const LibraryState& s = state();
  port().set_timeouts(0, 0, s.first_timeout, 1000, s.second_timeout);
}

int finish_open(const Call& call, int open_result) {
  port().process_dialog(settings().process_dialog != 0);
  if (open_result != 0) return call.fail(open_result, msg::kPortOpen);
  return 0;
}

}  // namespace winkova

using namespace winkova;

namespace {

bool valid_selection(int selection) {
  return (selection >= 0 && selection <= 6) || (selection >= 10 && selection <= 13);
}

}  // namespace

int K_CreatePrn(int selection, const char* filename) noexcept {
  const Call call("K_CreatePrn", {{"selection", selection}, {"filename", filename}});
  return call.run([&] {
    connection_reset();
    state().selection = selection;
    if (!valid_selection(selection)) return call.fail(KOVA_E_SELECTION, msg::kArgument);
    if (const int r = prime_for_connection(call); r != 0) return r;
    hand_timeouts_to_port();
    return finish_open(call, port().open(selection, filename));
  });
}

void K_ClosePrn(void) noexcept {
  const Call call("K_ClosePrn", {});
  call.run([&] {
    close_connection();
    return 0;
  });
}

void K_Set_CommTimeout(int first, int second) noexcept {
  const Call call = Call::unlogged("K_Set_CommTimeout");
  state().first_timeout = first;
  state().second_timeout = second;
}

void K_Get_CommTimeout(int* first, int* second) noexcept {
  const Call call = Call::unlogged("K_Get_CommTimeout");
  if (first) *first = state().first_timeout;
  if (second) *second = state().second_timeout;
}
