// kova demo: a shipping label composed through the library's exports, printed.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <vector>

#include "cli.h"
#include "destination.h"
#include "winkova.h"

namespace kova {
namespace {

// The sender's logo as a packed 24-bit bitmap (information header, no colour table, rows
// bottom first): a parcel with its tape on a dark disc, in colours that the 1-bit conversion
// turns black or white.
std::vector<unsigned char> logo_bitmap() {
  constexpr int kSide = 96, kRow = kSide * 3;  // 288 bytes, already a multiple of 4
  std::vector<unsigned char> bmp(40 + static_cast<size_t>(kRow) * kSide, 0);
  const auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp[at + size_t(i)] = static_cast<unsigned char>(v >> (8 * i));
  };
  put32(0, 40), put32(4, kSide), put32(8, kSide);
  bmp[12] = 1, bmp[14] = 24;  // planes, bits per pixel; no compression
  put32(20, static_cast<uint32_t>(kRow) * kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const double dx = x - 47.5, dy = y - 47.5;
      const bool disc = std::hypot(dx, dy) < 47;
      const bool parcel = std::abs(dx) < 26 && std::abs(dy) < 22;
      const bool tape = parcel && (std::abs(dx) < 4 || std::abs(dy) < 4);
      // Navy disc, cream parcel, brown tape; white outside.
      unsigned char r = 255, g = 255, b = 255;
      if (disc) r = 20, g = 30, b = 90;
      if (parcel) r = 250, g = 235, b = 200;
      if (tape) r = 120, g = 70, b = 30;
      unsigned char* dot = &bmp[40 + static_cast<size_t>(kSide - 1 - y) * kRow + size_t(x) * 3];
      dot[0] = b, dot[1] = g, dot[2] = r;
    }
  }
  return bmp;
}

// A 4 x 6 inch shipping label at 203 dots per inch. Every call returns 0 or a code; the first
// code stops the label (the calls are all made, in order, before the codes are looked at).
int compose_shipping_label() {
  std::vector<unsigned char> logo = logo_bitmap();
  // A soft font made from a host face, 14 points at 203 dots per inch.
  LOGFONTA soft{};
  soft.lfHeight = 14;
  soft.lfWeight = 700;
  std::snprintf(soft.lfFaceName, sizeof soft.lfFaceName, "%s", "DejaVu Sans");
  const int steps[] = {
      // Media and print settings.
      K_Set_Labwidth(812),
      K_Set_Labgap(1218, 24),
      K_Set_Darkness(10),
      K_Set_Speed(4),
      K_Set_Direction('T'),
      // Frame and rules.
      K_Draw_Box(10, 10, 4, 802, 1208),
      K_Draw_Line('O', 10, 230, 792, 4),
      K_Draw_Line('O', 10, 620, 792, 4),
      K_Draw_Line('O', 10, 860, 792, 4),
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
      // Handling notes: host fonts as a graphic and as a soft font.
      K_Prn_Text_TrueType(40, 990, 44, "DejaVu Serif", 0, 700, 1, 0, 0, "CARE", "Handle with care"),
      K_Make_SoftFont(40, 1060, 0, 'a', 1, 1, 203, &soft, "Keep dry - this side up"),
      // The sender's logo, and the printer's date.
      K_Get_Graphic_ColorBMP_Mem(405, 122, 0, 0, "LOGO", logo.data()),
      K_Define_Date(5, '/', 4, '/', 2),
      K_Prn_Text(40, 1150, 0, 1, 1, 1, 'N', "Printed with Winkova on"),
      K_Prn_Text_Form(280, 1150, 0, 1, 1, 1, 'N', "", -1, 0, nullptr, nullptr),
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
  const auto destination = command_destination(a, error);
  if (!destination) return usage_error("demo", error);
  if (open_destination(*destination, "demo") != 0) return kFailure;
  int result = compose_shipping_label();
  if (result == 0) result = K_Print_Out(1);
  K_ClosePrn();
  if (result != 0) {
    complain_with_detail("the demo label failed", code_text(result));
    return kFailure;
  }
  say() << "demo label printed\n";
  return finish_destination(*destination, "demo");
}

}  // namespace kova
