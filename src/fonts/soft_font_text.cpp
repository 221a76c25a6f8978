// The soft-font exports: K_Make_SoftFont renders the glyphs a text needs, downloads the font
// and places the text; K_Prn_Text_SoftFont places text in a font the printer holds.
#include <memory>
#include <new>

#include "core/buffer.h"
#include "core/compose.h"
#include "core/frame.h"
#include "core/messages.h"
#include "core/rendering_dc.h"
#include "core/state.h"
#include "fonts/ink_graphic.h"
#include "fonts/soft_font.h"
#include "label/element_checks.h"
#include "platform/drawing_context.h"
#include "platform/font_engine.h"
#include "platform/text_decoding.h"
#include "winkova.h"

namespace winkova {
namespace {

constexpr int kMakeArgument = KOVA_E_SOFT_FONT_ARGUMENT;
constexpr int kMakingFailed = KOVA_E_SOFT_FONT_FAILED;
constexpr int kTooLarge = KOVA_E_SOFT_FONT_TOO_LARGE;
constexpr int kTextArgument = KOVA_E_SOFT_FONT_TEXT_ARGUMENT;

// The arguments both exports share: position, the text command's rotation, the font name and
// the multipliers (negative rotations and multipliers fail as the unsigned numbers they are).
bool text_arguments_valid(int x, int y, int ori, int font_id, int hor_factor, int ver_factor) {
  return x >= 0 && y >= 0 && static_cast<unsigned>(ori) <= 3 && font_id >= 'a' && font_id <= 'z' &&
         static_cast<unsigned>(hor_factor) <= 25 && static_cast<unsigned>(ver_factor) <= 25;
}

// The font's glyphs, in ascending code order, appended to the download in the graphic data
// buffer. kMakingFailed when a glyph could not be drawn or stored; kTooLarge as soon as the
// download reaches the limit (nothing further is drawn).
int append_glyphs(platform::Font& font, const std::vector<uint8_t>& codes) {
  Buffer& download = state().graphic_data;
  const int font_height = font.metrics().height;
  for (uint8_t code : codes) {
    const char32_t c = platform::decode_single_byte(code);
    const std::u32string_view one(&c, 1);
    const platform::TextSize size = font.text_extent(one);
    int shift = 0;
    int width = size.cx;
    if (soft_font::keeps_overhang(code)) {
      const platform::AbcWidths abc = font.abc_widths(c);
      shift = abc.a < 0 ? -abc.a : 0;
      width = size.cx + shift + (abc.c < 0 ? -abc.c : 0);
    }
    const uint64_t record_size = 3 + static_cast<uint64_t>(soft_font::row_length(width)) *
                                         static_cast<uint64_t>(font_height);
    if (download.length() + record_size >= soft_font::kDownloadLimit) return kTooLarge;
    try {
      platform::InkMask glyph(width, size.cy);
      font.draw(glyph, shift, 0, one);
      if (append(download, soft_font::glyph_record(code, glyph, font_height)) != kAppendOk)
        return kMakingFailed;
    } catch (const std::bad_alloc&) {
      return kMakingFailed;
    }
  }
  return 0;
}

// Steps 5 to 7 of making the font: the font, a memory context, the head and the glyphs.
int build_download(LOGFONTA description, int dpi, char name, const std::vector<uint8_t>& codes) {
  description.lfHeight = soft_font::scaled_height(description.lfHeight, dpi);
  description.lfWidth = 0;
  const std::unique_ptr<platform::Font> font = platform::Font::create(description);
  if (!font || ensure_rendering_dc() != 0) return kMakingFailed;
  const HDC dc = platform::create_compatible_dc(rendering_hdc());
  if (!dc) return kMakingFailed;
  int result = append(state().graphic_data,
                      soft_font::download_head(name, codes.size(), font->metrics().height));
  if (result != kAppendOk) {
    result = kMakingFailed;
  } else {
    try {
      result = append_glyphs(*font, codes);
    } catch (const platform::GlyphError&) {
      result = kMakingFailed;  // a glyph the font cannot give: no font with a gap in it
    }
  }
  platform::delete_dc(dc);
  return result;
}

int compose_soft_font_text(int x, int y, int ori, int font_id, int hor_factor, int ver_factor,
                           const char* data) {
  Command command("A");
  command << x << ',' << y << ',' << ori << ',' << static_cast<char>(font_id) << ',' << hor_factor
          << ',' << ver_factor << ",N,";
  command.quoted_escaped(data ? data : "").crlf();
  append(state().label_body, command.view());
  return 0;
}

}  // namespace
}  // namespace winkova

using namespace winkova;

int K_Prn_Text_SoftFont(int x, int y, int ori, int font_id, int hor_factor, int ver_factor,
                        const char* data) noexcept {
  const Call call = Call::unlogged("K_Prn_Text_SoftFont");
  return call.run([&] {
    if (!text_arguments_valid(x, y, ori, font_id, hor_factor, ver_factor))
      return call.fail(kTextArgument, msg::kArgument);
    if (call.state().validation)
      if (const int r = check_position_element(call, x, y)) return r;
    return compose_soft_font_text(x, y, ori, font_id, hor_factor, ver_factor, data);
  });
}

int K_Make_SoftFont(int x, int y, int ori, int font_id, int hor_factor, int ver_factor, int dpi,
                    LOGFONTA* logfont, const char* data) noexcept {
  const Call call = Call::unlogged("K_Make_SoftFont");
  return call.run([&] {
    if (logfont) logfont->lfEscapement = 0;
    Buffer& download = state().graphic_data;
    download.clear();
    append(download, "\r\n");
    if (!text_arguments_valid(x, y, ori, font_id, hor_factor, ver_factor) ||
        (dpi != 203 && dpi != 300) || !logfont)
      return call.fail(kMakeArgument, msg::kArgument);
    const std::string_view text = data ? data : "";
    const int result =
        build_download(*logfont, dpi, static_cast<char>(font_id), soft_font::character_set(text));
    if (result == kMakingFailed) {
      download.clear();
      return call.fail(kMakingFailed, msg::kSoftFontFailed);
    }
    if (result == kTooLarge || download.length() >= soft_font::kDownloadLimit) {
      download.clear();
      return kTooLarge;
    }
    append(download, "\r\n");
    append(state().output, download);
    download.clear();
    return compose_soft_font_text(x, y, ori, font_id, hor_factor, ver_factor, data);
  });
}
