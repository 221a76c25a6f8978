// The dialog switches: the library's warning boxes and the port library's dialogs.
#include "core/frame.h"
#include "core/messages.h"
#include "core/state.h"
#include "port/port.h"

using namespace winkova;

int K_Set_DebugDialog(int nEnable) noexcept {
  const Call call("K_Set_DebugDialog", {{"nEnable", nEnable}});
  return call.run([&] {
    // The cast turns a negative number into a large one, so one comparison leaves just 0 and 1.
    if (static_cast<uint32_t>(nEnable) > 1)
      return call.fail_always(KOVA_E_DEBUG_DIALOG_VALUE, msg::kArgument);
    settings().error_dialog = nEnable;
    return 0;
  });
}

// Passes the switch to the port alone; settings().error_dialog is set by K_Set_DebugDialog.
int K_Set_ErrorDlg(int nShow) noexcept {
  const Call call("K_Set_ErrorDlg", {{"nShow", nShow}});
  return call.run([&] {
    port().error_dialog(nShow != 0);
    return 0;
  });
}

int K_Set_ProcessDlg(int nShow) noexcept {
  const Call call("K_Set_ProcessDlg", {{"nShow", nShow}});
  return call.run([&] {
    port().process_dialog(nShow != 0);
    // The number is kept as given: 5 is stored as 5, while the port gets true.
    settings().process_dialog = nShow;
    return 0;
  });
}
