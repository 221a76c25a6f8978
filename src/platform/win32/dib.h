// Bitmaps of 32-bit dots that both GDI and our own raster code draw on: DIB sections, rows top
// to bottom, each dot 0x00RRGGBB in memory, so that a Surface lies over the section's own dots.
#pragma once

#include <windows.h>

#include "platform/surface.h"

namespace winkova::platform {

// A white DIB section of width x height dots; null when the size is not allowed or the system
// can't make it.
HBITMAP create_dib(int width, int height);
// The surface over a DIB section made here; null for any other bitmap.
Surface* dib_surface(HBITMAP bitmap);
// Frees a DIB section made here.
void delete_dib(HBITMAP bitmap);

}  // namespace winkova::platform
