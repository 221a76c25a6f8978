/*
 * Derives the name a graphic is stored under from a file path, by cutting text without touching
 * the file system.
 */
#include "graphics/graphic_names.h"

namespace winkova {
namespace {

constexpr std::string_view kSeparators = "\\/";

}  // namespace

std::string bmp_graphic_name(std::string_view path) {
  const size_t separator = path.find_last_of(kSeparators);
  if (separator == std::string_view::npos) return std::string(path.substr(0, path.find('.')));
  const std::string_view file = path.substr(separator + 1);
  // "a/b.c.bmp" gives "b.c" here, while "b.c.bmp" alone gives "b" above.
  return std::string(file.substr(0, file.rfind('.')));
}

std::string pcx_graphic_name(std::string_view path) {
  const size_t separator = path.find_last_of(kSeparators);
  const std::string_view file =
      separator == std::string_view::npos ? path : path.substr(separator + 1);
  return std::string(file.substr(0, file.find('.')));
}

}  // namespace winkova
