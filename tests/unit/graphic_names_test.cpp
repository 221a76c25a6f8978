// Graphic names made from paths: the backslash and '/' as separators, full stops, long names.
#include "graphics/graphic_names.h"

#include <gtest/gtest.h>

namespace winkova::test {
namespace {

TEST(GraphicNames, BmpNamesEndAtTheLastFullStopAfterASeparator) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"d:\\art\\logo.bmp", "logo"},
      {"c:\\a\\b.c.bmp", "b.c"},
      {"c:\\labels\\logo.v2.bmp", "logo.v2"},
      {"/home/ann/art/logo.v2.bmp", "logo.v2"},
      {"c:\\dir.d\\plain", "plain"},  // no full stop after the last separator
      {"art/..\\x.bmp", "x"},         // whichever separator comes last
      {"star.bmp", "star"},           // no separator: up to the first full stop
      {"logo.v2.bmp", "logo"},
      {"plain", "plain"},
      {"c:\\a\\.bmp", ""},
      {"c:\\labels\\a-name-well-beyond-nineteen-characters.bmp",
       "a-name-well-beyond-nineteen-characters"},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(bmp_graphic_name(path), name) << path;
}

TEST(GraphicNames, PcxNamesEndAtTheFirstFullStopOfTheFileName) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"c:\\img\\logo.pcx", "logo"},
      {"c:\\img\\a.b.pcx", "a"},
      {"/srv/img.d/stamp.v1.pcx", "stamp"},
      {"plain", "plain"},
      {"c:\\img\\a-file-name-longer-than-twenty-three.pcx", "a-file-name-longer-than-twenty-three"},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(pcx_graphic_name(path), name) << path;
}

}  // namespace
}  // namespace winkova::test
