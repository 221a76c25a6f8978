// TrueType text as a graphic: the text cut into lines, measured as a block, drawn in one of
// five directions and encoded (On_FontToGraphic).
#pragma once

#include <string_view>

#include "winkova.h"

namespace winkova {

inline constexpr int kBadDirection = KOVA_E_FONT_DIRECTION;
inline constexpr int kBadWeight = KOVA_E_FONT_WEIGHT;
inline constexpr int kNoFont = KOVA_E_FONT_SIZE;

// The font as On_FontToGraphic asks for it.
struct TrueTypeFont {
  int height = 0;              // above 0 the cell height, below 0 the em height, 0 a default
  int width = 0;               // the average character width, 0 the face's own proportions
  const char* face = nullptr;  // null: "Times New Roman"
  int direction = 0;           // 0 and 1 left to right, 2 downward, 3 upside down, 4 upward
  int weight = 0;              // 0: 400
  int italic = 0, underline = 0, strike_out = 0;  // their low 8 bits, non-zero on
};

// The text: 8-bit in the locale's character set, or UTF-16 (exactly one is given).
struct TrueTypeText {
  std::string_view bytes;
  std::u16string_view units;
  bool wide = false;
};

// The font description of a TrueType graphic (escapement from the direction, weight 0 as 400).
LOGFONTA truetype_description(const TrueTypeFont& font);

// On_FontToGraphic: 0 with the graphic's PCX image in the graphic data buffer; 3020 (direction),
// 3021 (weight), 3022 (no font can be made at that size), On_CreatePrinterDC's code, or 3065
// (the picture cannot be made), each after its box.
int On_FontToGraphic(const TrueTypeText& text, const TrueTypeFont& font);

}  // namespace winkova
