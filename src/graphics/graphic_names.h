// Graphic names made from file paths. A '/' separates directories as a backslash does.
#pragma once

#include <string>
#include <string_view>

namespace winkova {

// The name of a BMP file's graphic: after the last separator up to the last full stop; in a
// path without a separator, up to the first full stop. Kept whole, however long.
std::string bmp_graphic_name(std::string_view path);

// The name of a PCX file's graphic: the file name up to its first full stop, kept whole.
std::string pcx_graphic_name(std::string_view path);

}  // namespace winkova
