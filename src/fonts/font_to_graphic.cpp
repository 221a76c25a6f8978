#include "fonts/font_to_graphic.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "core/frame.h"
#include "core/messages.h"
#include "fonts/ink_graphic.h"
#include "platform/font_engine.h"
#include "platform/text_decoding.h"

namespace winkova {
namespace {

constexpr std::string_view kRoutine = "On_FontToGraphic()";

// By direction: the escapement of the description and the turn of the unrotated picture.
struct DirectionLayout {
  int escapement;
  int rotation;
};
constexpr std::array<DirectionLayout, 5> kDirections = {{
    {0, 0},     // 0: left to right
    {0, 0},     // 1: left to right
    {2700, 1},  // 2: a quarter turn clockwise, reading downward
    {1800, 2},  // 3: a half turn
    {900, 3},   // 4: a quarter turn counter-clockwise, reading upward
}};

int64_t ceil8(int64_t n) { return (n + 7) / 8 * 8; }

// The lines of a text, cut at each CR LF; the part after the last one is the last line.
template <class Char>
std::vector<std::basic_string_view<Char>> split_lines(std::basic_string_view<Char> text) {
  static constexpr Char kCrLf[] = {Char('\r'), Char('\n'), Char(0)};
  std::vector<std::basic_string_view<Char>> lines;
  for (;;) {
    const size_t end = text.find(kCrLf);
    lines.push_back(text.substr(0, end));
    if (end == std::basic_string_view<Char>::npos) return lines;
    text.remove_prefix(end + 2);
  }
}

std::vector<std::u32string> decoded_lines(const TrueTypeText& text) {
  std::vector<std::u32string> lines;
  if (text.wide) {
    for (std::u16string_view line : split_lines(text.units))
      lines.push_back(platform::decode_utf16(line));
  } else {
    for (std::string_view line : split_lines(text.bytes))
      lines.push_back(platform::decode_8bit(line));
  }
  return lines;
}

}  // namespace

LOGFONTA truetype_description(const TrueTypeFont& font) {
  LOGFONTA lf{};
  lf.lfHeight = font.height;
  lf.lfWidth = font.width;
  lf.lfEscapement =
      font.direction >= 0 && font.direction <= 4 ? kDirections[font.direction].escapement : 0;
  lf.lfOrientation = 0;
  lf.lfWeight = font.weight == 0 ? 400 : font.weight;
  lf.lfItalic = static_cast<uint8_t>(font.italic);
  lf.lfUnderline = static_cast<uint8_t>(font.underline);
  lf.lfStrikeOut = static_cast<uint8_t>(font.strike_out);
  lf.lfCharSet = 1;  // the default character set
  lf.lfOutPrecision = 0;
  lf.lfClipPrecision = 0;
  lf.lfQuality = 2;            // proof quality
  lf.lfPitchAndFamily = 0x12;  // variable pitch, roman family
  const char* face = font.face ? font.face : "Times New Roman";
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);  // at most 31 characters
  return lf;
}

namespace {
int draw_text(const TrueTypeText& text, const TrueTypeFont& request, platform::Font& font);
}  // namespace

int On_FontToGraphic(const TrueTypeText& text, const TrueTypeFont& request) {
  if (request.direction < 0 || request.direction > 4) {
    warn(msg::kArgument, kRoutine);
    return kBadDirection;
  }
  if (request.weight < 0 || request.weight > 900) {
    warn(msg::kArgument, kRoutine);
    return kBadWeight;
  }
  const std::unique_ptr<platform::Font> font =
      platform::Font::create(truetype_description(request));
  if (!font) {
    warn(msg::kArgument, kRoutine);
    return kNoFont;
  }
  if (const int r = ensure_rendering_dc(); r != 0) return r;
  try {
    return draw_text(text, request, *font);
  } catch (const platform::GlyphError&) {
    // A glyph the font cannot give: the text is not drawn with a gap in it.
    warn(msg::kArgument, kRoutine);
    return kNoFont;
  }
}

namespace {

// Measures and draws the text's lines, and encodes the turned block as the graphic.
int draw_text(const TrueTypeText& text, const TrueTypeFont& request, platform::Font& font_ref) {
  platform::Font* const font = &font_ref;
  // The block: as wide as the widest line, the lines' cells stacked. An empty line takes the
  // height of "1"; a block with no width at all is given one dot, so the graphic has a width.
  const std::vector<std::u32string> lines = decoded_lines(text);
  int64_t block_width = 0;
  std::vector<int> heights;
  for (const std::u32string& line : lines) {
    const platform::TextSize size = font->text_extent(line.empty() ? U"1" : line);
    if (!line.empty()) block_width = std::max<int64_t>(block_width, size.cx);
    heights.push_back(size.cy);
  }
  int64_t block_height = 0;
  for (int h : heights) block_height += h;
  block_width = std::max<int64_t>(block_width, 1);

  // Drawn unrotated, then turned: the columns rounding to a multiple of 8 adds lie across the
  // lines' ends (directions 0, 1, 3) or below the last line (2, 4). They stay white: the ink
  // is cut at the measured block, so an italic overhang shows the same whatever the rounding.
  const DirectionLayout& layout = kDirections[request.direction];
  const bool quarter = layout.rotation == 1 || layout.rotation == 3;
  const int64_t width = quarter ? block_width : ceil8(block_width);
  const int64_t height = quarter ? ceil8(block_height) : block_height;
  if (width > platform::kMaxPictureSide || height > platform::kMaxPictureSide ||
      width * height > platform::kMaxPictureDots) {
    warn(msg::kDc, kRoutine);
    return kDrawingContextFailed;
  }
  platform::InkMask ink(static_cast<int>(block_width), static_cast<int>(block_height));
  int y = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].empty()) font->draw(ink, 0, y, lines[i]);
    y += heights[i];
  }
  return encode_ink(ink, static_cast<int>(width), static_cast<int>(height), layout.rotation,
                    kRoutine);
}

}  // namespace

}  // namespace winkova
