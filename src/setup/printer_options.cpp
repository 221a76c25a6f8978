// Printer options ("O" lines) and the configuration printout ("U"), appended to the label body.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/buffer.h"
#include "core/compose.h"
#include "core/frame.h"
#include "core/messages.h"
#include "core/state.h"
#include "winkova.h"

using namespace winkova;

namespace {

// The text after "O" for objects 1 to 6; objects 3 and 5 end in the value p.
struct Option {
  std::string_view text;
  bool takes_p;
};
constexpr std::array<Option, 6> kOptions{{
    {"", false},     // 1: O
    {"D", false},    // 2: OD
    {"D,C", true},   // 3: OD,C p
    {"D,N", false},  // 4: OD,N
    {"C", true},     // 5: OC p
    {"N", false},    // 6: ON
}};

int select_option(const Call& call, int32_t object, int32_t p) {
  return call.run([&] {
    if (!in_range(object, 1, 6) || !in_range(p, 1, 255))
      return call.fail(KOVA_E_OPTION_ARGUMENT, msg::kArgument);
    const Option& option = kOptions[object - 1];
    Command line("O");
    line << option.text;
    if (option.takes_p) line << p;
    append(state().label_body, line.crlf().view());
    return 0;
  });
}

}  // namespace

int K_Select_Option(int object) noexcept {
  return select_option(Call("K_Select_Option", {{"object", object}}), object, 1);
}

int K_Select_Option2(int object, int p) noexcept {
  return select_option(Call("K_Select_Option2", {{"object", object}, {"p", p}}), object, p);
}

void K_Prn_Configuration(void) noexcept {
  const Call call("K_Prn_Configuration", {});
  call.run([&] {
    append(state().label_body, "U\r\n");
    return 0;
  });
}
