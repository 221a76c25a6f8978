// Feeds texts to the TrueType exports. The first five input bytes choose the call and the
// font, the rest is the text (given a 0 unit to end it, as the caller's contract asks):
//   byte 0   bits 0..1 the Unicode format (0..3); bits 2..3 the export (0, 1
//            K_Prn_Text_TrueType_Uni, 2 K_Prn_Text_TrueType, 3 K_Prn_Text_TrueType_W); bit 4
//            the locale, whose character set 8-bit text is in ("C", read as Windows-1252, or
//            UTF-8)
//   byte 1-2 the size, signed 16-bit little-endian, bounded to +-256 (a glyph's cost grows
//            with its size; the picture's limits are reached by long texts as well)
//   byte 3   bits 0..2 the direction, bits 3..7 the width (x 8 dots)
//   byte 4   bits 0..2 the face, bits 3..5 italic, underline and strike-out, bits 6..7 the
//            weight (0, 400, 700, 950)
#include <array>
#include <clocale>

#include "library_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  // Null (the default face), faces found under other names, a face of their own, none at all.
  static constexpr std::array<const char*, 8> kFaces = {
      nullptr,        "Arial", "Times New Roman", "Courier New", "DejaVu Sans", "DejaVu Sans Mono",
      "No Such Face", ""};
  static constexpr std::array<int, 4> kWeights = {0, 400, 700, 950};
  const int format = data[0] & 3, call = (data[0] >> 2) & 3;
  const int font_size = static_cast<int16_t>(data[1] | data[2] << 8) % 257;
  const int direction = data[3] & 7, width = (data[3] >> 3) * 8;
  const char* face = kFaces[data[4] & 7];
  const int italic = (data[4] >> 3) & 1, underline = (data[4] >> 4) & 1,
            strike_out = (data[4] >> 5) & 1, weight = kWeights[data[4] >> 6];
  std::string text(reinterpret_cast<const char*>(data) + 5, size - 5);
  text.resize((text.size() + 1) / 2 * 2 + 2, '\0');  // a whole 0 unit at a unit's place
  winkova::fuzz::start_input();
  std::setlocale(LC_ALL, data[0] & 16 ? "C.UTF-8" : "C");
  switch (call) {
    case 0:
    case 1:
      K_Prn_Text_TrueType_Uni(0, 0, font_size, face, direction, weight, italic, underline,
                              strike_out, "T", text.data(), format);
      break;
    case 2:
      K_Prn_Text_TrueType(0, 0, font_size, face, direction, weight, italic, underline, strike_out,
                          "T", text.c_str());
      break;
    case 3:
      K_Prn_Text_TrueType_W(0, 0, font_size, width, face, direction, weight, italic, underline,
                            strike_out, "T", text.c_str());
      break;
  }
  return 0;
}
