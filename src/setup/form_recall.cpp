// Recalling a stored form with the values of its variables: as part of the label
// (K_Execute_Form), or printed at once (K_Print_Form).
#include <string_view>

#include "core/buffer.h"
#include "core/compose.h"
#include "core/frame.h"
#include "core/messages.h"
#include "core/print_job.h"
#include "core/state.h"
#include "setup/stored_forms.h"
#include "setup/variable_list.h"
#include "winkova.h"

using namespace winkova;

namespace {

constexpr VariableListRules kPrintFormList{
    .empty_list_gives_empty_line = true, .leading_comma_sends_list_whole = false, .long_value = 0};
constexpr VariableListRules kExecuteFormList{.empty_list_gives_empty_line = false,
                                             .leading_comma_sends_list_whole = true,
                                             .long_value = 100};

// "FR\"" form "\"\r\n?\r\n" and the value lines. A null list is an empty one.
Command recall_block(std::string_view form, const char* var, const VariableListRules& rules) {
  Command block;
  recall_form(block, form) << "?\r\n";
  append_value_lines(block, var ? std::string_view(var) : std::string_view(), rules);
  return block;
}

bool has_adjacent_commas(const char* var) {
  return var != nullptr && winkova::has_adjacent_commas(var);
}

bool named(const char* form) { return form != nullptr && *form != '\0'; }

}  // namespace

int K_Execute_Form(const char* form_out, const char* var) noexcept {
  const Call call("K_Execute_Form", {{"form_out", form_out}, {"var", var}});
  return call.run([&] {
    if (!named(form_out)) return call.fail(KOVA_E_EXECUTE_FORM_ARGUMENT, msg::kArgument);
    if (has_adjacent_commas(var))
      return call.fail(KOVA_E_EXECUTE_FORM_COMMAS, msg::kAdjacentCommas);
    append(state().label_body, recall_block(form_out, var, kExecuteFormList).view());
    return 0;
  });
}

int K_Print_Form(int labset, int copies, const char* form_out, const char* var) noexcept {
  const Call call("K_Print_Form",
                  {{"labset", labset}, {"copies", copies}, {"form_out", form_out}, {"var", var}});
  return call.run([&] {
    if (copies < 1 || labset < 1 || !named(form_out))
      return call.fail(KOVA_E_PRINT_FORM_ARGUMENT, msg::kArgument);
    if (has_adjacent_commas(var)) return call.fail(KOVA_E_PRINT_FORM_COMMAS, msg::kAdjacentCommas);
    Command block = recall_block(form_out, var, kPrintFormList);
    (block << 'P' << labset << ',' << copies).crlf();
    // The same recall again with nothing composed since its job failed is its retry: the
    // queued job alone prints it.
    LibraryState& s = state();
    if (retry_pending() && s.output.view().ends_with(block.view())) return send_job();
    // Whatever the label body held (settings, elements) goes out in front of the recall.
    append(s.label_body, block.view());
    append(s.output, s.label_body);
    return send_job();
  });
}
