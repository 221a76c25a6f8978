// Big5 text printed from the Chinese bitmap font files.
#include <string>

#include "core/frame.h"
#include "core/messages.h"
#include "core/rendering_dc.h"
#include "core/state.h"
#include "fonts/big5_font_files.h"
#include "fonts/ink_graphic.h"
#include "graphics/graphic_encoding.h"
#include "platform/files.h"
#include "winkova.h"

using namespace winkova;

// Opens the seven files from the given directory and leaves them in the selected printer's state
// for later calls. When one cannot be opened, the files before it stay open and the rest stay
// null, a set that On_DrawEtFont refuses.
int K_Open_ChineseFont(const char* path) noexcept {
  const Call call("K_Open_ChineseFont", {{"path", path}});
  return call.run([&] {
    if (!path || !*path) return call.fail(KOVA_E_CHINESE_FONT_PATH, msg::kArgument);
    // The slots are overwritten below, so the earlier files are closed first.
    close_chinese_fonts();
    auto& files = state().chinese_fonts;
    for (size_t i = 0; i < big5::kFontFiles.size(); ++i) {
      const std::string file_path = std::string(path) + "/" + std::string(big5::kFontFiles[i].name);
      // release() hands the open file to the state, and close_chinese_fonts closes it.
      files[i] = platform::open_to_read(file_path.c_str()).release();
      if (!files[i]) return call.fail(big5::kFontFiles[i].open_error, msg::kFileOpen);
    }
    return 0;
  });
}

namespace winkova {
namespace {

constexpr int kFontFileError = KOVA_E_CHINESE_FONT_FILES;

// On_DrawEtFont: the text drawn from the seven font files and encoded.
int On_DrawEtFont(std::string_view data, int size) {
  const auto& files = state().chinese_fonts;
  // All seven must be open, even though a text uses the files of one size.
  for (std::FILE* file : files) {
    if (!file) {
      warn(msg::kFontFile, "On_DrawEtFont()");
      return kFontFileError;
    }
  }
  if (const int r = ensure_rendering_dc(); r != 0) return r;
  const bool large = size != 0;
  const size_t width = large ? 24 * (data.size() / 2) : 8 * data.size();
  // Checked on the full width before drawing, as draw_text caps its own. At 24 dots, 5 bytes count
  // as two pairs, 48 dots.
  if (width > platform::kMaxPictureSide) {
    warn(msg::kDc, "On_DrawEtFont()");
    return kDrawingContextFailed;
  }
  const platform::InkMask text = big5::draw_text(data, large, files);
  return encode_ink(text, text.width(), text.height(), 0, "On_DrawEtFont()");
}

}  // namespace
}  // namespace winkova

int K_Prn_Text_Chinese(int x, int y, int fonttype, const char* id_name, const char* data) noexcept {
  const Call call(
      "K_Prn_Text_Chinese",
      {{"x", x}, {"y", y}, {"fonttype", fonttype}, {"id_name", id_name}, {"data", data}});
  return call.run([&] {
    if (x < 0 || y < 0 || static_cast<unsigned>(fonttype) > 1 || !id_name || !*id_name || !data ||
        !*data)
      return call.fail(KOVA_E_CHINESE_TEXT_ARGUMENT, msg::kArgument);
    // Encoding comes first, so a failure returns before download_and_place runs.
    if (const int r = On_DrawEtFont(data, fonttype); r != 0) return r;
    download_and_place(x, y, id_name);
    return 0;
  });
}
