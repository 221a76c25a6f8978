#include "platform/font_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/posix/font_libraries.h"
#include "platform/posix/font_match.h"
#include "platform/text_decoding.h"

namespace winkova::platform {
namespace {

// FreeType, started at the first font, with the faces opened so far (a face serves every size
// through FT_Size objects). FreeType allocates through our memory record, so that a start that
// ran out of memory is known: it leaves out the modules it had no room for (the TrueType
// driver among them) and still reports success; such a start is not kept, and the next font
// starts it again.
class Faces {
 public:
  static Faces& instance() {
    static Faces faces;
    return faces;
  }
  ~Faces() {
    for (auto& [key, face] : faces_) freetype().FT_Done_Face(face);
    if (library_) freetype().FT_Done_Library(library_);
  }

  // Makes a FreeType call, and throws std::bad_alloc where FreeType ran out of memory in it,
  // also where it went on without what it had no room for (a glyph it could not hint is
  // loaded unhinted, and would be drawn differently). Other errors are returned.
  template <typename Call>
  FT_Error checked(Call call) {
    ran_out_ = false;
    const FT_Error error = call();
    if (ran_out_ || error == FT_Err_Out_Of_Memory) throw std::bad_alloc();
    return error;
  }

  // The face of the file; null where FreeType cannot read one from it. Throws std::bad_alloc
  // where memory ran out.
  FT_Face open(const FontFile& file) {
    start();
    const auto key = std::make_pair(file.path, file.index);
    if (const auto it = faces_.find(key); it != faces_.end()) return it->second;
    FT_Face face = nullptr;
    ran_out_ = false;
    const FT_Error e = freetype().FT_New_Face(library_, file.path.c_str(), file.index, &face);
    if (ran_out_ || e == FT_Err_Out_Of_Memory) {
      if (!e) freetype().FT_Done_Face(face);
      throw std::bad_alloc();
    }
    if (e) return nullptr;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
      freetype().FT_Done_Face(face);
      return nullptr;
    }
    try {
      faces_.emplace(key, face);
    } catch (...) {
      freetype().FT_Done_Face(face);
      throw;
    }
    return face;
  }

 private:
  Faces() = default;

  void start() {
    if (library_) return;
    ran_out_ = false;
    FT_Library library = nullptr;
    if (freetype().FT_New_Library(&memory_, &library) != 0) throw std::bad_alloc();
    freetype().FT_Add_Default_Modules(library);
    freetype().FT_Set_Default_Properties(library);
    if (ran_out_) {
      freetype().FT_Done_Library(library);
      throw std::bad_alloc();
    }
    library_ = library;
  }

  static void* allocate(FT_Memory memory, long size) {
    void* block = std::malloc(static_cast<size_t>(size));
    if (!block) static_cast<Faces*>(memory->user)->ran_out_ = true;
    return block;
  }
  static void release(FT_Memory, void* block) { std::free(block); }
  static void* reallocate(FT_Memory memory, long, long size, void* block) {
    void* moved = std::realloc(block, static_cast<size_t>(size));
    if (!moved) static_cast<Faces*>(memory->user)->ran_out_ = true;
    return moved;
  }

  FT_MemoryRec_ memory_{this, allocate, release, reallocate};
  bool ran_out_ = false;
  FT_Library library_ = nullptr;
  std::map<std::pair<std::string, int>, FT_Face> faces_;
};

// A rendered glyph: its ink (1 bit a dot, bit 7 leftmost), where it sits and its advance.
struct Glyph {
  int left = 0;  // ink's left edge from the pen position
  int top = 0;   // ink's top row above the baseline
  int width = 0;
  int rows = 0;
  int pitch = 0;
  int advance = 0;
  std::vector<uint8_t> bits;
  bool bits_kept = true;  // false where only the metrics are kept (a large glyph)
};

// A font keeps the ink of its glyphs up to these sizes; beyond them a glyph is drawn afresh
// each time, so that a huge font does not hold huge bitmaps.
constexpr size_t kMaxKeptGlyphBytes = 64 * 1024;
constexpr size_t kMaxKeptFontBytes = 16 * 1024 * 1024;

// A horizontal stroke (underline, strike-out): its top row in the cell and its thickness.
struct Stroke {
  int top = 0;
  int thickness = 0;
};

// The family name of the description: its bytes up to the terminator, at most 31 of them,
// in the locale's character set, as fontconfig's UTF-8.
std::string face_name(const LOGFONTA& description) {
  const char* name = description.lfFaceName;
  const size_t length = strnlen(name, LF_FACESIZE - 1);
  std::string utf8;
  for (char32_t c : decode_8bit(std::string_view(name, length))) {
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      utf8 += static_cast<char>(0xE0 | (c >> 12));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      utf8 += static_cast<char>(0xF0 | (c >> 18));
      utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

int round_to_int(double value) { return static_cast<int>(std::lround(value)); }

// A stroke `thickness` dots thick whose top is at `top`, kept inside the cell.
Stroke stroke_in_cell(int top, int thickness, int cell_height) {
  thickness = std::clamp(thickness, 1, std::max(cell_height, 1));
  return {std::clamp(top, 0, std::max(cell_height - thickness, 0)), thickness};
}

}  // namespace

// A glyph FreeType could not load or render fails the text drawn with it, rather than leave a
// gap in it: out of memory as such, any other error as the font's.
namespace {
[[noreturn]] void glyph_failed(FT_Error error) {
  if (error == FT_Err_Out_Of_Memory) throw std::bad_alloc();
  throw GlyphError();
}
}  // namespace

struct Font::Impl {
  // A face that draws the characters the font's own face lacks, at the same em size.
  struct Fallback {
    FontFile file;
    FT_Face face = nullptr;
    FT_Size size = nullptr;
    bool bold = false;
    bool italic = false;
  };

  FT_Face face = nullptr;
  FT_Size size = nullptr;
  std::string file;
  int file_index = 0;
  FontRequest request;
  FT_F26Dot6 em_x = 0, em_y = 0;  // the em size the faces are set to
  std::vector<Fallback> fallbacks;
  TextMetrics metrics;
  bool bold = false;    // embolden the outlines
  bool italic = false;  // slant the outlines
  FT_Pos embolden_strength = 0;
  Stroke underline;
  Stroke strike_out;
  std::unordered_map<char32_t, Glyph> glyphs;

  ~Impl() {
    if (size) freetype().FT_Done_Size(size);
    for (const Fallback& fallback : fallbacks) freetype().FT_Done_Size(fallback.size);
  }

  // The face that draws `c` where the font's own has no glyph for it, set to the font's em
  // size; null when no installed font covers it.
  const Fallback* fallback_for(char32_t c) {
    const std::optional<FontFile> found = match_font_for_char(request, c);
    if (!found || (found->path == file && found->index == file_index)) return nullptr;
    for (const Fallback& known : fallbacks)
      if (known.file.path == found->path && known.file.index == found->index) return &known;
    fallbacks.reserve(fallbacks.size() + 1);
    Fallback fallback{*found};
    fallback.face = Faces::instance().open(*found);
    if (!fallback.face) return nullptr;
    Faces& faces = Faces::instance();
    try {
      if (faces.checked([&] { return freetype().FT_New_Size(fallback.face, &fallback.size); }) != 0)
        return nullptr;
    } catch (...) {
      if (fallback.size) freetype().FT_Done_Size(fallback.size);
      throw;
    }
    try {
      freetype().FT_Activate_Size(fallback.size);
      if (faces.checked(
              [&] { return freetype().FT_Set_Char_Size(fallback.face, em_x, em_y, 72, 72); })) {
        freetype().FT_Done_Size(fallback.size);
        return nullptr;
      }
    } catch (...) {
      freetype().FT_Done_Size(fallback.size);
      throw;
    }
    fallback.bold = request.weight >= 600 && found->weight < 600;
    fallback.italic = request.italic && !found->italic;
    fallbacks.push_back(fallback);
    return &fallbacks.back();
  }

  // The glyph of a character: its metrics, and its ink where it is kept.
  const Glyph& glyph(char32_t c) {
    if (const auto it = glyphs.find(c); it != glyphs.end()) return it->second;
    Glyph g = load(c);
    if (g.bits.size() > kMaxKeptGlyphBytes || kept_bytes + g.bits.size() > kMaxKeptFontBytes) {
      g.bits = {};
      g.bits_kept = false;
    }
    kept_bytes += g.bits.size();
    return glyphs.emplace(c, std::move(g)).first->second;
  }

  // Loads and renders a glyph. Where memory runs out the font is not kept: FreeType may have
  // left its size half set up (a hinting context it could not make), so the font is made
  // afresh next time.
  Glyph load(char32_t c) {
    try {
      return render(c);
    } catch (const std::bad_alloc&) {
      spoiled = true;
      throw;
    }
  }

  // Loads and renders a glyph: hinted for a 1-bit target, emboldened or slanted as the font
  // needs, rendered to 1-bit ink.
  Glyph render(char32_t c) {
    Glyph g;
    FT_Face source = face;
    FT_Size source_size = size;
    bool embolden = bold, slant = italic;
    FT_UInt index = freetype().FT_Get_Char_Index(face, c);
    if (index == 0) {
      if (formats_only(c)) return g;
      if (const Fallback* fallback = fallback_for(c)) {
        source = fallback->face;
        source_size = fallback->size;
        embolden = fallback->bold;
        slant = fallback->italic;
        index = freetype().FT_Get_Char_Index(source, c);
      }
    }
    freetype().FT_Activate_Size(source_size);
    Faces& faces = Faces::instance();
    if (const FT_Error e = faces.checked([&] {
          return freetype().FT_Load_Glyph(source, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO);
        }))
      glyph_failed(e);
    FT_GlyphSlot slot = source->glyph;
    FT_Pos advance = slot->advance.x;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      if (embolden) {
        if (const FT_Error e = faces.checked([&] {
              return freetype().FT_Outline_EmboldenXY(&slot->outline, embolden_strength, 0);
            }))
          glyph_failed(e);
        advance += embolden_strength;
      }
      if (slant) {
        const FT_Matrix slant{0x10000, 0x3333, 0, 0x10000};  // x += 0.2 y
        freetype().FT_Outline_Transform(&slot->outline, &slant);
      }
    }
    g.advance = static_cast<int>((advance + 32) >> 6);
    if (const FT_Error e =
            faces.checked([&] { return freetype().FT_Render_Glyph(slot, FT_RENDER_MODE_MONO); }))
      glyph_failed(e);
    if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return g;
    const FT_Bitmap& bitmap = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bitmap.width);
    g.rows = static_cast<int>(bitmap.rows);
    g.pitch = std::abs(bitmap.pitch);
    g.bits.resize(static_cast<size_t>(g.pitch) * g.rows);
    for (int y = 0; y < g.rows; ++y) {
      const int source_row = bitmap.pitch >= 0 ? y : g.rows - 1 - y;
      std::memcpy(g.bits.data() + static_cast<size_t>(y) * g.pitch,
                  bitmap.buffer + static_cast<ptrdiff_t>(source_row) * g.pitch,
                  static_cast<size_t>(g.pitch));
    }
    return g;
  }

  size_t kept_bytes = 0;
  bool spoiled = false;  // memory ran out in FreeType while drawing with it
};

namespace {

// What makes one font differ from another once its face is found.
struct FontKey {
  std::string path;
  int index;
  int32_t height, width, weight;
  bool italic, underline, strike_out;
  bool operator==(const FontKey&) const = default;
};

// The fonts made most recently, with the glyphs they have drawn, so that a label's calls in
// one font rasterise each glyph once.
class RecentFonts {
 public:
  static RecentFonts& instance() {
    static RecentFonts fonts;
    return fonts;
  }
  std::shared_ptr<Font::Impl> find(const FontKey& key) {
    std::erase_if(entries_, [](const auto& entry) { return entry.second->spoiled; });
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (!(entries_[i].first == key)) continue;
      std::rotate(entries_.begin(), entries_.begin() + static_cast<ptrdiff_t>(i),
                  entries_.begin() + static_cast<ptrdiff_t>(i) + 1);
      return entries_.front().second;
    }
    return nullptr;
  }
  void add(const FontKey& key, std::shared_ptr<Font::Impl> impl) {
    if (entries_.size() == kKept) entries_.pop_back();
    entries_.insert(entries_.begin(), {key, std::move(impl)});
  }

 private:
  static constexpr size_t kKept = 8;
  // The faces outlive the fonts made from them.
  RecentFonts() { Faces::instance(); }
  std::vector<std::pair<FontKey, std::shared_ptr<Font::Impl>>> entries_;
};

}  // namespace

bool add_font_file(const char* path) {
  if (!path) return false;
  try {
    return add_matched_font_file(path);
  } catch (const LibraryMissing&) {
    return false;
  }
}

Font::Font(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() {
  const std::lock_guard lock(font_turn());
  impl_.reset();
}

// FreeType or fontconfig not there makes no font, as with no font installed.
std::unique_ptr<Font> Font::create(const LOGFONTA& description) try {
  const std::lock_guard lock(font_turn());
  FontRequest request;
  request.face_name = face_name(description);
  request.weight = description.lfWeight <= 0 ? 400 : std::min(description.lfWeight, 1000);
  request.italic = description.lfItalic != 0;
  request.pitch_and_family = description.lfPitchAndFamily;
  const std::optional<FontFile> file = match_font(request);
  if (!file) return nullptr;
  const FontKey key{
      file->path,     file->index,    description.lfHeight,         description.lfWidth,
      request.weight, request.italic, description.lfUnderline != 0, description.lfStrikeOut != 0};
  if (auto known = RecentFonts::instance().find(key)) return std::unique_ptr<Font>(new Font(known));
  FT_Face face = Faces::instance().open(*file);
  if (!face) return nullptr;

  auto impl = std::make_shared<Impl>();
  impl->face = face;
  impl->file = file->path;
  impl->file_index = file->index;
  impl->request = request;
  Faces& faces = Faces::instance();
  if (faces.checked([&] { return freetype().FT_New_Size(face, &impl->size); }) != 0) {
    impl->size = nullptr;
    return nullptr;
  }
  freetype().FT_Activate_Size(impl->size);

  // The face's Windows metrics (OS/2 table), or the horizontal header's where it has none.
  const double units = face->units_per_EM;
  const auto* os2 = static_cast<const TT_OS2*>(freetype().FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && os2->version == 0xFFFF) os2 = nullptr;
  const auto* hhea =
      static_cast<const TT_HoriHeader*>(freetype().FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  double win_ascent = os2 ? os2->usWinAscent : face->ascender;
  double win_descent = os2 ? os2->usWinDescent : -face->descender;
  if (win_ascent + win_descent <= 0) {
    win_ascent = units * 0.8;
    win_descent = units * 0.2;
  }
  const double average_width = os2 && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : units / 2;

  // Height above 0: the cell height; below 0: the em height; 0: the default cell.
  const int64_t requested = description.lfHeight == 0 ? kDefaultCellHeight : description.lfHeight;
  const double em_y = requested > 0
                          ? static_cast<double>(requested) * units / (win_ascent + win_descent)
                          : -static_cast<double>(requested);
  const double em_x =
      description.lfWidth == 0
          ? em_y
          : std::abs(static_cast<double>(description.lfWidth)) * units / average_width;
  if (em_y > kMaxEmHeight || em_x > kMaxEmHeight) return nullptr;
  const auto to_26_6 = [](double dots) { return std::max<FT_F26Dot6>(std::lround(dots * 64), 1); };
  impl->em_x = to_26_6(em_x);
  impl->em_y = to_26_6(em_y);
  if (faces.checked(
          [&] { return freetype().FT_Set_Char_Size(face, impl->em_x, impl->em_y, 72, 72); }))
    return nullptr;

  // Dots per font unit, as the size the face was set to draws them.
  const double scale_x = impl->size->metrics.x_scale / 65536.0 / 64.0;
  const double scale_y = impl->size->metrics.y_scale / 65536.0 / 64.0;

  TextMetrics& m = impl->metrics;
  m.ascent = round_to_int(win_ascent * scale_y);
  m.descent = requested > 0 ? static_cast<int32_t>(std::max<int64_t>(requested - m.ascent, 0))
                            : round_to_int(win_descent * scale_y);
  m.height = m.ascent + m.descent;
  m.internal_leading = m.height - round_to_int(units * scale_y);
  if (hhea) {
    const double gap =
        hhea->Line_Gap - ((win_ascent + win_descent) - (hhea->Ascender - hhea->Descender));
    m.external_leading = std::max(round_to_int(gap * scale_y), 0);
  }
  m.ave_char_width = round_to_int(average_width * scale_x);
  m.max_char_width = round_to_int(face->max_advance_width * scale_x);
  m.underlined = description.lfUnderline != 0;
  m.struck_out = description.lfStrikeOut != 0;

  // Weight and slant the face lacks are made by emboldening and slanting its outlines.
  impl->bold = request.weight >= 600 && file->weight < 600;
  impl->italic = request.italic && !file->italic;
  impl->embolden_strength = 64 * std::max(1, round_to_int(units * scale_x / 24));
  m.weight = impl->bold ? 700 : file->weight;
  m.italic = request.italic;

  // Underline (FreeType gives the centre of the stroke) and strike-out (OS/2 gives its top).
  const double underline_thickness =
      face->underline_thickness > 0 ? face->underline_thickness : units / 14;
  const int underline_dots = std::max(round_to_int(underline_thickness * scale_y), 1);
  impl->underline = stroke_in_cell(
      m.ascent + round_to_int(-face->underline_position * scale_y) - underline_dots / 2,
      underline_dots, m.height);
  const double strike_size =
      os2 && os2->yStrikeoutSize > 0 ? os2->yStrikeoutSize : underline_thickness;
  const double strike_position =
      os2 && os2->yStrikeoutPosition > 0 ? os2->yStrikeoutPosition : units * 0.26;
  impl->strike_out = stroke_in_cell(m.ascent - round_to_int(strike_position * scale_y),
                                    std::max(round_to_int(strike_size * scale_y), 1), m.height);
  RecentFonts::instance().add(key, impl);
  return std::unique_ptr<Font>(new Font(std::move(impl)));
} catch (const LibraryMissing&) {
  return nullptr;
}

const TextMetrics& Font::metrics() const { return impl_->metrics; }
const std::string& Font::file() const { return impl_->file; }
bool Font::synthetic_bold() const { return impl_->bold; }
bool Font::synthetic_italic() const { return impl_->italic; }

TextSize Font::text_extent(std::u32string_view text) {
  const std::lock_guard lock(font_turn());
  int64_t width = 0;
  for (char32_t c : text) width += impl_->glyph(c).advance;
  return {static_cast<int32_t>(std::clamp<int64_t>(width, 0, INT32_MAX)), impl_->metrics.height};
}

AbcWidths Font::abc_widths(char32_t c) {
  const std::lock_guard lock(font_turn());
  const Glyph& g = impl_->glyph(c);
  return {g.left, static_cast<uint32_t>(g.width), g.advance - g.left - g.width};
}

void Font::draw(InkMask& mask, int x, int y, std::u32string_view text) {
  const std::lock_guard lock(font_turn());
  const int baseline = y + impl_->metrics.ascent;
  int64_t pen = x;
  for (char32_t c : text) {
    const Glyph& metrics = impl_->glyph(c);
    Glyph fresh;
    if (!metrics.bits_kept) fresh = impl_->load(c);
    const Glyph& g = metrics.bits_kept ? metrics : fresh;
    const int64_t left = pen + g.left;
    const int top = baseline - g.top;
    if (left < mask.width() && left + g.width > 0) {
      for (int row = 0; row < g.rows; ++row) {
        const uint8_t* bits = g.bits.data() + static_cast<size_t>(row) * g.pitch;
        for (int column = 0; column < g.width; ++column)
          if (bits[column >> 3] & (0x80 >> (column & 7)))
            mask.set(static_cast<int>(left + column), top + row);
      }
    }
    pen += g.advance;
  }
  const int end = static_cast<int>(std::min<int64_t>(pen, mask.width()));
  if (impl_->metrics.underlined)
    mask.fill(x, y + impl_->underline.top, end,
              y + impl_->underline.top + impl_->underline.thickness);
  if (impl_->metrics.struck_out)
    mask.fill(x, y + impl_->strike_out.top, end,
              y + impl_->strike_out.top + impl_->strike_out.thickness);
}

}  // namespace winkova::platform
