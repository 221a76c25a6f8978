/*
 * Turns Big5 text into an ink mask using glyph records read from open font files. Each byte pair
 * goes through glyph_index to an index, then through record_place to a file and record number,
 * which read_record loads for draw_text to copy dot by dot. An index of 0 lies outside every
 * range, so an invalid pair ends as a blank cell.
 */
#include "fonts/big5_font_files.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace winkova::big5 {
namespace {

// Lead byte ranges: each row of 157 characters (trail 0x40..0x7E, 0xA1..0xFE) from a base.
struct LeadRange {
  uint8_t first, last;
  uint16_t base;
};
constexpr LeadRange kLeadRanges[] = {
    {0xA1, 0xA3, 0x8400},  // symbols
    {0xA4, 0xC6, 0x8800},  // level-1 characters
    {0xC7, 0xC8, 0x805F},  // the supplement's continuation
    {0xC9, 0xF9, 0x9D19},  // level-2 characters
};

// Index ranges and the file and first index of their records, for each size.
struct IndexRange {
  uint16_t first, last;
  int small_file;
  uint16_t small_base;
  int large_file;
  uint16_t large_base;
};
// The values index the files array given to draw_text, so their order must match kFontFiles.
enum File {
  kStdFont1_15,
  kStdFontS_15,
  kSpcFont_15,
  kSpcFsupp_15,
  kStdFont_24,
  kSpcFont_24,
  kSpcFsupp_24
};
// Index 0x8C3B is record 0 of kStdFontS_15 in the small size, but record 0x8C3B - 0x8800 = 1083 of
// kStdFont_24, which serves both of the last two ranges.
constexpr IndexRange kIndexRanges[] = {
    {0x8001, 0x816D, kSpcFsupp_15, 0x8001, kSpcFsupp_24, 0x8001},
    {0x8400, 0x8597, kSpcFont_15, 0x8400, kSpcFont_24, 0x8400},
    {0x8800, 0x8C3A, kStdFont1_15, 0x8800, kStdFont_24, 0x8800},
    {0x8C3B, 0xBB25, kStdFontS_15, 0x8C3B, kStdFont_24, 0x8800},
};

// Reads record `record_number` into `record` (zeroed first, so a short read leaves the rest blank).
void read_record(std::FILE* file, uint32_t record_number, std::vector<uint8_t>& record) {
  std::fill(record.begin(), record.end(), 0);
  if (!file) return;
  if (std::fseek(file, static_cast<long>(record_number) * static_cast<long>(record.size()),
                 SEEK_SET) != 0)
    return;
  if (std::fread(record.data(), 1, record.size(), file) < record.size()) std::clearerr(file);
}

}  // namespace

uint16_t glyph_index(uint8_t lead, uint8_t trail) {
  // Tested first because lead 0xC6 also lies in the level-1 range. Trail 0xFE gives 0x805E, one
  // below the base of lead 0xC7.
  if (lead == 0xC6 && trail >= 0xA1) return static_cast<uint16_t>(0x8001 + (trail - 0xA1));
  int column;
  // The two trail ranges close up into columns 0 to 156: 0x7E gives 62 and 0xA1 gives 63. Lead
  // 0xA5 with trail 0xA1 is then 0x8800 + 157 + 63 = 0x88DC.
  if (trail >= 0x40 && trail <= 0x7E)
    column = trail - 0x40;
  else if (trail >= 0xA1 && trail <= 0xFE)
    column = trail - 0x62;
  else
    return 0;
  for (const LeadRange& range : kLeadRanges)
    if (lead >= range.first && lead <= range.last)
      return static_cast<uint16_t>(range.base + (lead - range.first) * 157 + column);
  return 0;
}

std::optional<RecordPlace> record_place(uint16_t index, bool large) {
  for (const IndexRange& range : kIndexRanges) {
    if (index < range.first || index > range.last) continue;
    const uint16_t base = large ? range.large_base : range.small_base;
    return RecordPlace{large ? range.large_file : range.small_file,
                       static_cast<uint32_t>(index - base)};
  }
  return std::nullopt;
}

platform::InkMask draw_text(std::string_view data, bool large,
                            const std::array<std::FILE*, 7>& files) {
  const GlyphSize& size = large ? kLarge : kSmall;
  const size_t n = data.size();
  const int64_t width =
      large ? std::max<int64_t>(24 * static_cast<int64_t>(n / 2), 24) : 8 * static_cast<int64_t>(n);
  // The cap keeps the conversion to int in range while still exceeding the limit by one dot.
  platform::InkMask mask(static_cast<int>(std::min<int64_t>(width, platform::kMaxPictureSide + 1)),
                         size.rows);
  std::vector<uint8_t> record(static_cast<size_t>(size.record_bytes()));
  for (size_t k = 0; 2 * k < n; ++k) {
    const auto lead = static_cast<uint8_t>(data[2 * k]);
    const auto trail = 2 * k + 1 < n ? static_cast<uint8_t>(data[2 * k + 1]) : uint8_t{0};
    const std::optional<RecordPlace> place = record_place(glyph_index(lead, trail), large);
    if (!place) continue;
    read_record(files[static_cast<size_t>(place->file)], place->record, record);
    const int left = static_cast<int>(k) * size.cell_width;
    // The leftmost dot is a byte's highest bit: column 10 tests byte 1 of the row with 0x80 >> 2 =
    // 0x20.
    for (int row = 0; row < size.rows; ++row)
      for (int column = 0; column < 8 * size.row_bytes; ++column)
        if (record[static_cast<size_t>(row * size.row_bytes + column / 8)] & (0x80 >> (column % 8)))
          mask.set(left + column, row);
  }
  return mask;
}

}  // namespace winkova::big5
