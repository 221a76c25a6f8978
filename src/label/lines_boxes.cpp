// Boxes ("X") and horizontal or vertical lines ("L" and a mode letter).
#include "core/compose.h"
#include "core/frame.h"
#include "core/messages.h"
#include "core/state.h"
#include "label/element_checks.h"
#include "winkova.h"

using namespace winkova;

// With validation off, only the position and the two sizes can refuse a box. A zero passes, and
// thickness has no range check here.
int K_Draw_Box(int x, int y, int thickness, int hor_dots, int ver_dots) noexcept {
  const Call call("K_Draw_Box", {{"x", x},
                                 {"y", y},
                                 {"thickness", thickness},
                                 {"hor_dots", hor_dots},
                                 {"ver_dots", ver_dots}});
  return call.run([&] {
    if (x < 0 || y < 0 || hor_dots < 0 || ver_dots < 0)
      return call.fail(KOVA_E_BOX_ARGUMENT, msg::kArgument);
    // The optional check comes before the append, so a refused box leaves the label body as it
    // was.
    if (call.state().validation)
      if (const int r = check_box_element(call, x, y, thickness, hor_dots, ver_dots)) return r;
    // For x 10, y 20, thickness 3 and sizes 200 and 100 this appends "X10,20,3,200,100" and the
    // line end.
    append(state().label_body,
           (Command("X") << x << ',' << y << ',' << thickness << ',' << hor_dots << ',' << ver_dots)
               .crlf()
               .view());
    return 0;
  });
}

int K_Draw_Line(char mode, int x, int y, int hor_dots, int ver_dots) noexcept {
  const Call call(
      "K_Draw_Line",
      {{"mode", mode}, {"x", x}, {"y", y}, {"hor_dots", hor_dots}, {"ver_dots", ver_dots}});
  return call.run([&] {
    if (x < 0 || y < 0 || hor_dots < 0 || ver_dots < 0)
      return call.fail(KOVA_E_LINE_ARGUMENT, msg::kArgument);
    // Upper-cased before the test, so 'e' is accepted as 'E' and it is the capital that goes into
    // the command.
    const char upper_mode = upper(mode);
    if (!one_of(upper_mode, "EOW")) return call.fail(KOVA_E_LINE_MODE, msg::kArgument);
    if (call.state().validation)
      if (const int r = check_line_element(call, x, y, hor_dots, ver_dots)) return r;
    // No comma stands between the mode and x: mode 'e' with 5, 6, 100, 2 gives "LE5,6,100,2".
    append(state().label_body,
           (Command("L") << upper_mode << x << ',' << y << ',' << hor_dots << ',' << ver_dots)
               .crlf()
               .view());
    return 0;
  });
}
