// The font engine: fonts described by LOGFONTA, measured and drawn by the system's engine (on
// Windows the graphics device interface; on Linux FreeType, with fontconfig matching the
// face). Text is drawn unrotated; callers turn the picture. Each OS folder's font_engine.cpp
// defines these.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/ink_mask.h"
#include "winkova.h"

namespace winkova::platform {

// The text metrics of a font, in dots.
struct TextMetrics {
  int32_t height = 0;            // character cell: ascent + descent
  int32_t ascent = 0;            // cell top to baseline
  int32_t descent = 0;           // baseline to cell bottom
  int32_t internal_leading = 0;  // cell height less the em height
  int32_t external_leading = 0;
  int32_t ave_char_width = 0;
  int32_t max_char_width = 0;
  int32_t weight = 0;  // 700 where the font is emboldened
  bool italic = false;
  bool underlined = false;
  bool struck_out = false;
};

struct TextSize {
  int32_t cx = 0;  // the sum of the advance widths
  int32_t cy = 0;  // the cell height
};

// A glyph's spacing: A the left bearing, B the ink width, C the rest of the advance (A and C
// are negative where the ink reaches past the advance).
struct AbcWidths {
  int32_t a = 0;
  uint32_t b = 0;
  int32_t c = 0;
};

// The cell height a height of 0 stands for.
inline constexpr int kDefaultCellHeight = 16;
// The largest em height in dots that a font is made at.
inline constexpr int kMaxEmHeight = 16384;

// A glyph the font's file could not give: the text cannot be drawn whole.
struct GlyphError : std::runtime_error {
  GlyphError() : std::runtime_error("glyph") {}
};

// Makes the faces of the font file at `path` available to Font::create by their family names,
// beside the installed fonts, for the rest of the process (safe from any thread); a file added
// before is not added again. Whether the engine took it: false for a file it cannot draw from.
bool add_font_file(const char* path);

class Font {
 public:
  // The installed font that best fits the description, at its size; null when no font is
  // installed or the size is beyond kMaxEmHeight. The engine keeps the few fonts made last
  // with the glyphs they drew, so that the same font made again draws them at once.
  static std::unique_ptr<Font> create(const LOGFONTA& description);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const TextMetrics& metrics() const;
  TextSize text_extent(std::u32string_view text);
  AbcWidths abc_widths(char32_t c);
  // Draws the text in ink with the top-left corner of its first character cell at (x, y),
  // underlined and struck out as the description asks; what falls outside the mask is cut.
  void draw(InkMask& mask, int x, int y, std::u32string_view text);

  // The font file and face drawn from, and whether the engine emboldens or slants it.
  const std::string& file() const;
  bool synthetic_bold() const;
  bool synthetic_italic() const;

  // The font's face, size and glyphs (shared with the engine's recent fonts).
  struct Impl;

 private:
  explicit Font(std::shared_ptr<Impl> impl);
  std::shared_ptr<Impl> impl_;
};

}  // namespace winkova::platform
