// Soft fonts: bitmap fonts made on the host from an installed font, downloaded to the printer
// under a one-letter name and printed with its text command.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ink_mask.h"

namespace winkova::soft_font {

// Pieces 1 to 6 of a download must stay below this many bytes.
inline constexpr uint32_t kDownloadLimit = 51200;

// The codes a download holds, ascending: 32 to 127 always, and every byte 128 to 255 of the
// text.
std::vector<uint8_t> character_set(std::string_view text);

// The font height for a printer of `dpi` dots per inch: height x dpi / 100, to the nearest.
int32_t scaled_height(int32_t height, int dpi);

// Whether the glyph is drawn shifted right by its overhang and widened by it on both sides
// (the codes 32 to 128 and 255); the others take their advance alone.
bool keeps_overhang(uint8_t code);

// The row length of a glyph `width` dots wide: ceil(width / 8), 1 for a glyph of no width.
int row_length(int width);

// A glyph record: the code, the width's low 8 bits, the row length, then the glyph's rows top
// to bottom, 1 for ink, the unused low bits 0; exactly `font_height` rows, cut or padded
// with blank rows where the glyph's height differs.
std::string glyph_record(uint8_t code, const platform::InkMask& glyph, int font_height);

// The head of a download: "ES\"" name "\"", the glyph count, 0, the font height's low 8 bits.
std::string download_head(char name, size_t glyph_count, int font_height);

}  // namespace winkova::soft_font
