// The Chinese bitmap font files: seven files of fixed-size glyph records in a 15-dot and a
// 24-dot size, the Big5 glyph index and the table that finds a glyph's record.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/ink_mask.h"
#include "winkova.h"

namespace winkova::big5 {

struct FontFile {
  std::string_view name;  // in the caller's font directory
  int open_error;         // K_Open_ChineseFont's code when it cannot be opened
};

// In the order they are opened and held in the library state.
inline constexpr std::array<FontFile, 7> kFontFiles = {{
    {"STDFONT1.15", KOVA_E_CHINESE_FONT_FILE1},
    {"STDFONTS.15", KOVA_E_CHINESE_FONT_FILE2},
    {"SPCFONT.15", KOVA_E_CHINESE_FONT_FILE3},
    {"SPCFSUPP.15", KOVA_E_CHINESE_FONT_FILE4},
    {"STDFONT.24", KOVA_E_CHINESE_FONT_FILE5},
    {"SPCFONT.24", KOVA_E_CHINESE_FONT_FILE6},
    {"SPCFSUPP.24", KOVA_E_CHINESE_FONT_FILE7},
}};

// The two sizes: 15 rows of 2 bytes (16 dots) or 24 rows of 3 bytes, a bit of 1 black.
struct GlyphSize {
  int rows;
  int row_bytes;
  int cell_width;  // dots a character advances
  int record_bytes() const { return rows * row_bytes; }
};
inline constexpr GlyphSize kSmall{15, 2, 16};
inline constexpr GlyphSize kLarge{24, 3, 24};

// The glyph index of a Big5 character; 0 for a pair that is none.
uint16_t glyph_index(uint8_t lead, uint8_t trail);

// Where a glyph's record is: which of the seven files (0-based) and its record number.
struct RecordPlace {
  int file;
  uint32_t record;
  bool operator==(const RecordPlace&) const = default;
};
// None for an index outside every range of the files.
std::optional<RecordPlace> record_place(uint16_t index, bool large);

// The text drawn from the font files, character cell by character cell: 8 dots a byte wide
// at 15 dots (a lone last byte takes half a cell), 24 dots a pair at 24 dots (at least one
// cell). A pair with no record, or a record the file holds only in part, stays blank as far
// as it is missing. Throws std::bad_alloc for a text too long to draw.
platform::InkMask draw_text(std::string_view data, bool large,
                            const std::array<std::FILE*, 7>& files);

}  // namespace winkova::big5
