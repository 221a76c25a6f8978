// The end of rendered text: ink drawn by the font engine or from bitmap font files, put black
// on a white surface of a memory context and encoded as every other graphic is.
#pragma once

#include <string_view>

#include "platform/ink_mask.h"
#include "winkova.h"

namespace winkova {

// A memory context or its surface could not be made (the picture too large, or no memory).
inline constexpr int kDrawingContextFailed = KOVA_E_DRAWING_CONTEXT;

// Makes the rendering device context when there is none: 0, or On_CreatePrinterDC's code.
int ensure_rendering_dc();

// Puts the ink black at the top left of a white surface of width x height dots (at least the
// ink's size; the rest stays white), made compatible with the rendering device context, and
// encodes it (On_EncodeGraphic) turned by `rotation` (0 none, 1 a quarter turn clockwise, 2 a
// half turn, 3 a quarter turn counter-clockwise). 0; or 3065 with catalogue 408 in a box
// titled `routine` when the context or its surface cannot be made.
int encode_ink(const platform::InkMask& ink, int width, int height, int rotation,
               std::string_view routine);

}  // namespace winkova
