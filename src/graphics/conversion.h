// Pictures to 1-bit graphics: a BMP file, a packed bitmap or a bitmap handle, stretched to the
// size wanted, turned, and encoded into the graphic data buffer.
#pragma once

#include <string_view>

#include "graphics/packed_bitmap.h"
#include "winkova.h"

namespace winkova {

inline constexpr int kBmpOpenFailed = 3040;
inline constexpr int kBmpFileHeaderShort = 3041;
inline constexpr int kBmpNotRecognised = 3042;
inline constexpr int kBmpHeaderMemory = 3043;
inline constexpr int kBmpInfoHeaderShort = 3044;
inline constexpr int kBmpOs2Header = 3045;
inline constexpr int kBmpPixelMemory = 3046;
inline constexpr int kBmpColourTableShort = 3047;
inline constexpr int kBmpOffsetUnreachable = 3048;
inline constexpr int kBmpPixelsShort = 3049;
inline constexpr int kNoDrawingContext = 3065;

// On_ReadBMPFile: reads the BMP file at `path` and converts it with On_ConvertToMonoBmp.
// 0, 3040 to 3049 (with their warning), or 3065.
int On_ReadBMPFile(const char* path, int width, int height, int rotation);

// Whether a picture is converted without a drawing surface, its rows read straight into the
// 1-bit graphic: uncompressed, at its own size, unturned.
bool reads_straight(const InfoHeader& header, int width, int height, int rotation);
// The drawing context a conversion makes: 0, or 3065 with its warning titled `title`.
int check_drawing_context(std::string_view title);

// On_ConvertToMonoBmp: the bitmap drawn at width x height (0: its own), turned by `rotation`
// (0 to 3) and encoded. 0, or 3065 when a drawing surface can't be made.
int On_ConvertToMonoBmp(const PackedBitmap& bitmap, int width, int height, int rotation);

// On_ConvertHBitmapToMonoBmp: the same for a bitmap handle the caller keeps. 0, 3042 when the
// handle is not a bitmap, or 3065.
int On_ConvertHBitmapToMonoBmp(HBITMAP bitmap, int width, int height, int rotation);

}  // namespace winkova
