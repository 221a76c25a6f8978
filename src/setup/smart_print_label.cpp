// K_Set_LabelForSmartPrint: the label length and gap in a block of text commands framed by
// escape characters, appended to the label body.
#include "core/buffer.h"
#include "core/compose.h"
#include "core/frame.h"
#include "core/messages.h"
#include "core/state.h"
#include "winkova.h"

using namespace winkova;

int K_Set_LabelForSmartPrint(int lablength, int gaplength) noexcept {
  const Call call("K_Set_LabelForSmartPrint", {{"lablength", lablength}, {"gaplength", gaplength}});
  return call.run([&] {
    if (lablength < 0 || gaplength < 0)
      return call.fail(KOVA_E_SMART_PRINT_ARGUMENT, msg::kArgument);
    Command block(
        "\x1b"
        "Arg\x1b\x1b"
        "label ");
    block << lablength << ' ' << gaplength
          << "\r\n\x1b\x1b"
             "exit\r\n";
    append(state().label_body, block.view());
    return 0;
  });
}
