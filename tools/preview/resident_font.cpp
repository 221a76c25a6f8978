#include "preview/resident_font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace kovapreview {
namespace {

std::string find_face_file() {
  // A configuration of our own, released here, so that the process-wide one is left alone.
  std::string file;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return file;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans Mono"));
  FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
      file = reinterpret_cast<const char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return file;
}

}  // namespace

// A glyph as FreeType rendered it: its ink dots and where they sit against the pen.
struct RenderedGlyph {
  int left = 0, top = 0;
  int width = 0, rows = 0;
  std::vector<uint8_t> ink;  // 1 where the glyph covers the dot
};

// Glyphs are kept once rendered, since a job prints the same characters at the same sizes
// label after label and rendering costs far more than the dots drawn. Glyphs larger than
// this are not kept, and the cache starts afresh when it holds more than kMaxCachedBytes.
constexpr size_t kMaxCachedGlyph = 64u << 10;
constexpr size_t kMaxCachedBytes = 16u << 20;

struct ResidentFonts::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  using Size = std::pair<FT_F26Dot6, FT_F26Dot6>;
  Size size{0, 0};     // the face's current character size
  double advance = 0;  // of a digit, in font units
  std::map<std::tuple<FT_F26Dot6, FT_F26Dot6, char32_t>, RenderedGlyph> cache;
  size_t cached_bytes = 0;

  // The glyph of the code point at the size; nothing when the face lacks it.
  const RenderedGlyph* glyph(Size at, char32_t cp, RenderedGlyph& scratch) {
    const auto key = std::tuple{at.first, at.second, cp};
    if (const auto found = cache.find(key); found != cache.end()) return &found->second;
    if (size != at) {
      FT_Set_Char_Size(face, at.first, at.second, 72, 72);
      size = at;
    }
    if (FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return nullptr;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    scratch = RenderedGlyph{face->glyph->bitmap_left,
                            face->glyph->bitmap_top,
                            static_cast<int>(bitmap.width),
                            static_cast<int>(bitmap.rows),
                            {}};
    scratch.ink.resize(size_t(bitmap.width) * bitmap.rows);
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      const unsigned char* line = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
      for (unsigned col = 0; col < bitmap.width; ++col)
        scratch.ink[size_t(row) * bitmap.width + col] = line[col] >= 128 ? 1 : 0;
    }
    if (scratch.ink.size() > kMaxCachedGlyph) return &scratch;
    if (cached_bytes + scratch.ink.size() > kMaxCachedBytes) cache.clear(), cached_bytes = 0;
    cached_bytes += scratch.ink.size();
    return &cache.emplace(key, std::move(scratch)).first->second;
  }

  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

ResidentFonts::ResidentFonts() : face_(std::make_unique<Face>()) {
  static const std::string kFaceFile = find_face_file();  // the fonts installed do not change
  face_file_ = kFaceFile;
  if (face_file_.empty() || FT_Init_FreeType(&face_->library) != 0) return;
  if (FT_New_Face(face_->library, face_file_.c_str(), 0, &face_->face) != 0) {
    face_->face = nullptr;
    return;
  }
  FT_Face face = face_->face;
  face_->advance = 0.6 * face->units_per_EM;
  if (FT_Load_Char(face, '0', FT_LOAD_NO_SCALE) == 0)
    face_->advance = double(face->glyph->advance.x);
}

ResidentFonts::~ResidentFonts() = default;

bool ResidentFonts::ready() const { return face_->face != nullptr; }

Mask ResidentFonts::draw(std::string_view text, const CharacterSet& set, const ResidentCell& cell,
                         int h, int v) {
  h = std::max(h, 1), v = std::max(v, 1);
  const int64_t cell_w = int64_t{cell.cell_width} * h, cell_h = int64_t{cell.glyph_height} * v;
  const int64_t glyph_w = int64_t{cell.glyph_width} * h;
  // Only the characters that fit the largest picture are drawn.
  const int64_t fit =
      std::max<int64_t>(0, std::min<int64_t>(kMaxSide / std::max<int64_t>(cell_w, 1),
                                             kMaxDots / std::max<int64_t>(cell_w * cell_h, 1)));
  if (cell_h > kMaxSide) return Mask();
  text = text.substr(0, static_cast<size_t>(std::min<int64_t>(fit, int64_t(text.size()))));
  Mask out(static_cast<int>(cell_w * int64_t(text.size())), static_cast<int>(cell_h));
  FT_Face face = face_->face;
  if (!face) {
    for (size_t i = 0; i < text.size(); ++i)
      if (text[i] != ' ') {
        const int x = static_cast<int>(int64_t(i) * cell_w);
        out.fill(x, 0, static_cast<int>(glyph_w), 1, 1);
        out.fill(x, static_cast<int>(cell_h) - 1, static_cast<int>(glyph_w), 1, 1);
        out.fill(x, 0, 1, static_cast<int>(cell_h), 1);
        out.fill(x + static_cast<int>(glyph_w) - 1, 0, 1, static_cast<int>(cell_h), 1);
      }
    return out;
  }
  // Scale the face so that a character's advance is the glyph width and ascent plus descent
  // the glyph height.
  const double em = face->units_per_EM;
  const double advance = face_->advance;
  const double tall = double(face->ascender - face->descender);
  const double em_x = double(glyph_w) * em / advance, em_y = double(cell_h) * em / tall;
  const Face::Size size{static_cast<FT_F26Dot6>(em_x * 64), static_cast<FT_F26Dot6>(em_y * 64)};
  const int baseline = static_cast<int>(std::lround(double(face->ascender) * em_y / em));
  const int inset = static_cast<int>((cell_w - glyph_w) / 2);
  RenderedGlyph scratch;
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t cp = set[static_cast<unsigned char>(text[i])];
    if (cp <= 0x20) continue;
    const RenderedGlyph* g = face_->glyph(size, cp, scratch);
    if (!g) continue;
    const int left = static_cast<int>(int64_t(i) * cell_w) + inset + g->left;
    const int top = baseline - g->top;
    // The glyph's rows and columns that fall inside the picture.
    const int col0 = std::max(0, -left), col1 = std::min(g->width, out.width - left);
    const int row0 = std::max(0, -top), row1 = std::min(g->rows, out.height - top);
    for (int row = row0; row < row1; ++row) {
      const uint8_t* ink = g->ink.data() + ptrdiff_t(row) * g->width + col0;
      uint8_t* dots = out.dots.data() + ptrdiff_t(top + row) * out.width + left + col0;
      for (int col = 0; col < col1 - col0; ++col) dots[col] |= ink[col];
    }
  }
  return out;
}

}  // namespace kovapreview
