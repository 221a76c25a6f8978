// Ellipses and diagonal lines drawn on the host as 1-bit graphics.
#pragma once

#include "winkova.h"

namespace winkova {

enum class Shape { kEllipse = 1, kDiagonal = 2 };

inline constexpr int kPatternArgument = KOVA_E_PATTERN_ARGUMENT;
inline constexpr int kPatternBrush = KOVA_E_BRUSH;
inline constexpr int kPatternPen = KOVA_E_PEN;

// On_Get_Pattern: draws the shape in a surface ceil8(width) dots wide and `height` high and
// encodes it. `fill_or_direction`: for an ellipse 1 filled black, 0 outline only; for a
// diagonal 0 from the top-left corner, 1 from the top-right. 0, 3000 (no rendering device
// context), 3030 (no surface of that size), 3031 (brush) or 3032 (pen).
int On_Get_Pattern(Shape shape, int width, int height, int thickness, int fill_or_direction);

}  // namespace winkova
