// Big5 text printed from the Chinese bitmap font files.
#include <string>

#include "core/frame.h"
#include "core/messages.h"
#include "core/rendering_dc.h"
#include "core/state.h"
#include "fonts/big5_font_files.h"
#include "winkova.h"

using namespace winkova;

int K_Open_ChineseFont(const char* path) noexcept {
  const Call call("K_Open_ChineseFont", {{"path", path}});
  return call.run([&] {
    if (!path || !*path) return call.fail(2321, msg::kArgument);
    close_chinese_fonts();
    auto& files = state().chinese_fonts;
    for (size_t i = 0; i < big5::kFontFiles.size(); ++i) {
      const std::string file_path = std::string(path) + "/" + std::string(big5::kFontFiles[i].name);
      files[i] = std::fopen(file_path.c_str(), "rbe");
      if (!files[i]) return call.fail(big5::kFontFiles[i].open_error, msg::kFileOpen);
    }
    return 0;
  });
}
