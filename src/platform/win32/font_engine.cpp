#include "platform/font_engine.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <mutex>
#include <set>
#include <string>

#include "platform/text_decoding.h"
#include "platform/win32/dib.h"
#include "platform/win32/wide_text.h"

namespace winkova::platform {
namespace {

int length_of(const std::wstring& text) {
  return static_cast<int>(std::min<size_t>(text.size(), INT_MAX));
}

}  // namespace

// The system's font, selected into a memory context of its own where it is measured.
struct Font::Impl {
  HFONT font = nullptr;
  HDC dc = nullptr;
  TextMetrics metrics;
  std::string face;

  ~Impl() {
    if (dc) DeleteDC(dc);
    if (font) DeleteObject(font);
  }

  bool has_glyph(char32_t c) const {
    const wchar_t unit = static_cast<wchar_t>(c);
    WORD index = 0xFFFF;
    return c <= 0xFFFF &&
           GetGlyphIndicesW(dc, &unit, 1, &index, GGI_MARK_NONEXISTING_GLYPHS) != GDI_ERROR &&
           index != 0xFFFF;
  }
  // The text's units as GDI is given them: without the characters that only format text and
  // that the face has no glyph for, which GDI would draw as the missing-glyph box.
  std::wstring units(std::u32string_view text) const {
    std::u32string kept;
    kept.reserve(text.size());
    for (char32_t c : text)
      if (!formats_only(c) || has_glyph(c)) kept += c;
    return wide_text(kept);
  }
};

bool add_font_file(const char* path) {
  static std::mutex turn;
  static std::set<std::string> added;  // by full path
  if (!path) return false;
  char full[MAX_PATH];
  const DWORD length = GetFullPathNameA(path, MAX_PATH, full, nullptr);
  const std::string key = length > 0 && length < MAX_PATH ? std::string(full, length) : path;
  const std::lock_guard lock(turn);
  if (added.count(key) != 0) return true;
  // Private to this process: the fonts go away with it and no other program sees them.
  if (AddFontResourceExA(key.c_str(), FR_PRIVATE, nullptr) == 0) return false;
  added.insert(key);
  return true;
}

Font::Font(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::create(const LOGFONTA& description) {
  if (description.lfHeight > kMaxEmHeight || description.lfHeight < -kMaxEmHeight) return nullptr;
  LOGFONTA asked = description;
  if (asked.lfHeight == 0) asked.lfHeight = kDefaultCellHeight;
  // Graphics are 1 bit a dot: the glyphs are drawn without grey edges. Text is drawn unrotated
  // (its callers turn the picture): GDI would draw the escapement itself.
  asked.lfQuality = NONANTIALIASED_QUALITY;
  asked.lfEscapement = 0;
  asked.lfOrientation = 0;
  auto impl = std::make_shared<Impl>();
  impl->font = CreateFontIndirectA(&asked);
  impl->dc = impl->font ? CreateCompatibleDC(nullptr) : nullptr;
  if (!impl->dc) return nullptr;
  SelectObject(impl->dc, impl->font);
  TEXTMETRICW tm{};
  if (!GetTextMetricsW(impl->dc, &tm)) return nullptr;
  impl->metrics = {tm.tmHeight,          tm.tmAscent,          tm.tmDescent,
                   tm.tmInternalLeading, tm.tmExternalLeading, tm.tmAveCharWidth,
                   tm.tmMaxCharWidth,    tm.tmWeight,          tm.tmItalic != 0,
                   tm.tmUnderlined != 0, tm.tmStruckOut != 0};
  char face[LF_FACESIZE] = {};
  if (GetTextFaceA(impl->dc, LF_FACESIZE, face) > 0) impl->face = face;
  return std::unique_ptr<Font>(new Font(std::move(impl)));
}

const TextMetrics& Font::metrics() const { return impl_->metrics; }

TextSize Font::text_extent(std::u32string_view text) {
  const std::wstring units = impl_->units(text);
  SIZE size{};
  if (!units.empty()) GetTextExtentPoint32W(impl_->dc, units.data(), length_of(units), &size);
  return {size.cx, impl_->metrics.height};
}

AbcWidths Font::abc_widths(char32_t c) {
  ABC abc{};
  if (formats_only(c) && !impl_->has_glyph(c)) return {0, 0, 0};
  if (c <= 0xFFFF && GetCharABCWidthsW(impl_->dc, static_cast<UINT>(c), static_cast<UINT>(c), &abc))
    return {abc.abcA, abc.abcB, abc.abcC};
  // A character beyond the basic plane, or a font without ABC widths: its advance, all ink.
  const TextSize advance = text_extent(std::u32string_view(&c, 1));
  return {0, static_cast<uint32_t>(std::max(advance.cx, 0)), 0};
}

void Font::draw(InkMask& mask, int x, int y, std::u32string_view text) {
  const std::wstring units = impl_->units(text);
  if (units.empty()) return;
  // The text's cell, widened by a cell height each side for the ink that reaches past the
  // advance (italic, overhangs), cut to the mask: only that much is drawn.
  const int64_t margin = impl_->metrics.height;
  const int64_t left = std::max<int64_t>(0, int64_t{x} - margin);
  const int64_t right = std::min<int64_t>(mask.width(), int64_t{x} + text_extent(text).cx + margin);
  const int64_t top = std::max<int64_t>(0, y);
  const int64_t bottom = std::min<int64_t>(mask.height(), int64_t{y} + impl_->metrics.height);
  if (right <= left || bottom <= top) return;
  const int width = static_cast<int>(right - left), height = static_cast<int>(bottom - top);
  HBITMAP bitmap = create_dib(width, height);
  if (!bitmap) throw std::bad_alloc();
  HDC dc = impl_->dc;
  HGDIOBJ old = SelectObject(dc, bitmap);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
  TextOutW(dc, static_cast<int>(x - left), static_cast<int>(y - top), units.data(),
           length_of(units));
  GdiFlush();
  const Surface& dots = *dib_surface(bitmap);
  for (int row = 0; row < height; ++row) {
    const Rgb* line = dots.row(row);
    for (int column = 0; column < width; ++column)
      if (!is_white(line[column]))
        mask.set(static_cast<int>(left) + column, static_cast<int>(top) + row);
  }
  SelectObject(dc, old);
  delete_dib(bitmap);
}

const std::string& Font::file() const { return impl_->face; }
bool Font::synthetic_bold() const { return false; }
bool Font::synthetic_italic() const { return false; }

}  // namespace winkova::platform
