/*
 * Picks the font's folder by its file name: a leading "DejaVu" means dejavu, anything else
 * liberation2.
 */
#include "support/font_files.h"

namespace winkova::test {

std::string installed_font(const std::string& file_name) {
  const char* folder = file_name.rfind("DejaVu", 0) == 0 ? "/usr/share/fonts/truetype/dejavu/"
                                                         : "/usr/share/fonts/truetype/liberation2/";
  return folder + file_name;
}

}  // namespace winkova::test
