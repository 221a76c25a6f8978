// Form files, naming the form to store, and deleting a stored form.
#include "setup/stored_forms.h"

#include <string>
#include <string_view>

#include "core/buffer.h"
#include "core/frame.h"
#include "core/messages.h"
#include "core/state.h"
#include "setup/command_file.h"
#include "winkova.h"

namespace winkova {

Command& recall_form(Command& text, std::string_view name) {
  return (text << "FR").quoted(name).crlf();
}

}  // namespace winkova

using namespace winkova;

namespace {

FormKind kind_of(std::string_view name) {
  if (name == "READER") return kReaderForm;
  if (name == "TEMP") return kTempForm;
  return kOrdinaryForm;
}

}  // namespace

int K_Set_Form(const char* formfile) noexcept {
  const Call call("K_Set_Form", {{"formfile", formfile}});
  return call.run([&] {
    return queue_command_file(call, formfile, {KOVA_E_SET_FORM_OPEN, KOVA_E_SET_FORM_MEMORY});
  });
}

void K_Set_Form_New(const char* name) noexcept {
  const Call call = Call::unlogged("K_Set_Form_New");
  LibraryState& s = state();
  call.run([&] {
    // Without a name there is no form to store: the call changes nothing.
    if (name == nullptr) return 0;
    // Reported by the K_Print_Form_Save that would store the form, until a K_Set_Form_New
    // succeeds: nothing is stored under another name meanwhile.
    s.form_name_failed = true;
    std::string new_name(name);
    // The store lines replace the whole header, the primed prologue's clearing line included.
    Command lines("FK");
    lines.quoted(name).crlf() << "FS";
    if (const int r = s.form_header.assign(lines.quoted(name).crlf().view()); r != 0) return r;
    s.form_name.swap(new_name);
    s.form_kind = kind_of(name);
    s.form_name_failed = false;
    return 0;
  });
}

int K_Del_Form(const char* formname) noexcept {
  const Call call("K_Del_Form", {{"formname", formname}});
  return call.run([&] {
    if (formname == nullptr || *formname == '\0')
      return call.fail(KOVA_E_DEL_FORM_ARGUMENT, msg::kArgument);
    append(state().label_body, (Command("FK").quoted(formname)).crlf().view());
    return 0;
  });
}
