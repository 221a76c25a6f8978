// kova demo: a shipping label composed through the library's exports, printed.
#include <iostream>

#include "cli.h"
#include "destination.h"
#include "winkova.h"

namespace kova {
namespace {

// A 4 x 6 inch shipping label at 203 dots per inch. Every call returns 0 or a code; the first
// code stops the label.
int compose_shipping_label() {
  const int steps[] = {
      // Media and print settings.
      K_Set_Labwidth(812), K_Set_Labgap(1218, 24), K_Set_Darkness(10), K_Set_Speed(4),
      K_Set_Direction('T'),
      // Frame and rules.
      K_Draw_Box(10, 10, 4, 802, 1208), K_Draw_Line('O', 10, 230, 792, 4),
      K_Draw_Line('O', 10, 620, 792, 4), K_Draw_Line('O', 10, 860, 792, 4),
      K_Draw_Line('O', 520, 10, 4, 220),
      // Sender, package number (a printer-side counter) and service.
      K_Prn_Text(40, 40, 0, 2, 1, 1, 'N', "FROM: Winkova Sample Works"),
      K_Prn_Text(40, 70, 0, 2, 1, 1, 'N', "12 Harbour Road"),
      K_Prn_Text(40, 100, 0, 2, 1, 1, 'N', "Port Elm, PE1 4AB"),
      K_Prn_Text(40, 150, 0, 4, 1, 1, 'R', " PRIORITY "),
      K_Prn_Text(550, 40, 0, 2, 1, 1, 'N', "PACKAGE"),
      K_Prn_Text(550, 80, 0, 4, 2, 2, 'N', "0001<+1>"),
      // Recipient.
      K_Prn_Text(40, 260, 0, 3, 1, 1, 'N', "SHIP TO:"),
      K_Prn_Text(40, 310, 0, 4, 2, 2, 'N', "A. N. Customer"),
      K_Prn_Text(40, 380, 0, 4, 2, 2, 'N', "221 Market Street"),
      K_Prn_Text(40, 450, 0, 4, 2, 2, 'N', "Riverside RS9 2XY"),
      K_Prn_Text(40, 540, 0, 3, 1, 1, 'N', "Ref: ORDER-7781  Weight: 2.4 kg"),
      // Tracking barcode and QR code.
      K_Prn_Text(60, 650, 0, 3, 1, 1, 'N', "TRACKING"),
      K_Prn_Barcode(60, 690, 0, "1", 3, 6, 120, 'B', "KV1234567890"),
      K_Bar2d_QR(540, 900, 2, 6, 'M', 'A', 0, 0, 0, "https://winkova.example/t/KV1234567890"),
      K_Prn_Text(40, 900, 0, 3, 1, 1, 'N', "Scan the code to follow"),
      K_Prn_Text(40, 930, 0, 3, 1, 1, 'N', "your package."),
      K_Prn_Text(40, 1150, 0, 1, 1, 1, 'N', "Printed with Winkova"),
  };
  for (int result : steps)
    if (result != 0) return result;
  return 0;
}

}  // namespace

int run_demo(const std::vector<std::string>& args) {
  const Arguments a(args, {{"to", 't', true}});
  if (!a.ok()) return usage_error("demo", a.error());
  if (!a.operands().empty()) return usage_error("demo", "takes no operands");
  std::string error;
  const auto destination = parse_destination(a.value("to").value_or(""), error);
  if (!destination) return usage_error("demo", error);
  if (open_destination(*destination, "demo") != 0) return kFailure;
  int result = compose_shipping_label();
  if (result == 0) result = K_Print_Out(1);
  K_ClosePrn();
  if (result != 0) {
    complain("the demo label failed: " + code_text(result) + " (code " + std::to_string(result) + ")");
    return kFailure;
  }
  std::cout << "demo label printed\n";
  return finish_destination(*destination, "demo");
}

}  // namespace kova
