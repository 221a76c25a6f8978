// Cutting a KOVA job into commands: lines, and the binary blocks read by their length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kovapreview {

// A line longer than this without a line end is cut here (and reported by the printer).
inline constexpr size_t kMaxLine = 1 << 20;
// A graphic download longer than this is skipped, not stored.
inline constexpr uint64_t kMaxGraphicBytes = 32u << 20;

struct Token {
  enum class Kind {
    NeedMore,  // the data ends inside a command: wait for more bytes (or call at the end)
    Line,      // one line, without its CR LF or LF
    Graphic,   // GM"name"length LF, then length bytes
    SoftFont,  // ES"c", then the font's count, 0, height and glyph records
  };
  Kind kind = Kind::NeedMore;
  size_t size = 0;           // bytes consumed from the data
  std::string_view text;     // Line: the line; blocks: their header
  std::string_view name;     // Graphic, SoftFont: the name between the quotes
  std::string_view payload;  // Graphic, SoftFont: the block's bytes (shorter when cut)
  uint64_t declared = 0;     // Graphic: the length the download names
  bool cut = false;          // the data ended before the block did
  bool oversized = false;    // Graphic: longer than kMaxGraphicBytes; payload is empty and
                             // the rest of the block (declared - consumed) is to be skipped
  bool overlong = false;     // Line: cut at kMaxLine
};

// The next command of `data`. With `at_end`, the data is all there is: a command cut short
// is returned as far as it goes (a Line, or a block with `cut`). With `raw_line`, the next
// line is returned as it is, whatever it starts with (the value lines after a form recall).
Token next_token(std::string_view data, bool at_end, bool raw_line = false);

}  // namespace kovapreview
