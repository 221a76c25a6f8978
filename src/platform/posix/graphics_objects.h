// The Linux stand-ins for the graphics device interface's objects: what an HDC and an HBITMAP
// point to. Our own raster code draws on them (drawing_context.cpp).
#pragma once

#include "platform/drawing_context.h"

// A bitmap of the graphics layer: a surface of 32-bit dots.
struct KovaBitmap {
  winkova::platform::Surface surface;
  HDC selected_into = nullptr;  // the memory context it is selected into, if any
};

// A device context: the screen's, or a memory context drawing on the bitmap selected into it.
struct KovaDC {
  bool is_screen = false;
  KovaBitmap* bitmap = nullptr;         // memory contexts: the selected bitmap, or none
  winkova::platform::Pen pen{};         // a one-dot black pen, as a new context has
  winkova::platform::Brush brush{};     // a white brush, as a new context has
  winkova::platform::Point position{};  // the current position of move_to and line_to
  winkova::platform::Rgb text_colour = winkova::platform::kBlack;
  bool transparent_background = false;
};
