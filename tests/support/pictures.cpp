/*
 * Converts surfaces from and to pictures written as text, and mono graphics to text. Each text
 * form ends every row with a line feed, so a test can compare picture_of with lines directly.
 */
#include "support/pictures.h"

#include <gtest/gtest.h>

namespace winkova::test {

// The first row sets the width, so there must be at least one row and no later one may be shorter.
platform::Surface surface_from(const std::vector<std::string>& rows) {
  auto surface =
      platform::Surface::create(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  EXPECT_TRUE(surface.has_value());
  for (int y = 0; y < surface->height(); ++y) {
    for (int x = 0; x < surface->width(); ++x) {
      surface->set(x, y, rows[y][x] == '#' ? platform::kBlack : platform::kWhite);
    }
  }
  return std::move(*surface);
}

std::string picture_of(const platform::Surface& surface) {
  std::string text;
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width(); ++x) {
      const platform::Rgb dot = surface.get(x, y);
      // The third mark keeps a stray grey from passing as black or white.
      text += dot == platform::kBlack ? '#' : dot == platform::kWhite ? '.' : '?';
    }
    text += '\n';
  }
  return text;
}

std::string picture_of(const platform::MonoGraphic& graphic) {
  std::string text;
  for (int y = 0; y < graphic.height; ++y) {
    for (int x = 0; x < graphic.width; ++x) text += graphic.black(x, y) ? '#' : '.';
    text += '\n';
  }
  return text;
}

std::string lines(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + '\n';
  return text;
}

}  // namespace winkova::test
