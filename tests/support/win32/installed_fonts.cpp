#include "support/font_files.h"

namespace winkova::test {

// Wine shows the host's root as drive Z:.
std::string installed_font(const std::string& file_name) {
  const char* folder = file_name.rfind("DejaVu", 0) == 0
                           ? "Z:\\usr\\share\\fonts\\truetype\\dejavu\\"
                           : "Z:\\usr\\share\\fonts\\truetype\\liberation2\\";
  return folder + file_name;
}

}  // namespace winkova::test
