// Pictures to 1-bit graphics: a BMP file, a packed bitmap or a bitmap handle, stretched to the
// size wanted, turned, and encoded into the graphic data buffer.
#pragma once

#include <string_view>

#include "graphics/packed_bitmap.h"
#include "winkova.h"

namespace winkova {

inline constexpr int kBmpOpenFailed = KOVA_E_BMP_OPEN;
inline constexpr int kBmpFileHeaderShort = KOVA_E_BMP_FILE_HEADER;
inline constexpr int kBmpNotRecognised = KOVA_E_BMP_FORMAT;
inline constexpr int kBmpHeaderMemory = KOVA_E_BMP_HEADER_MEMORY;
inline constexpr int kBmpInfoHeaderShort = KOVA_E_BMP_INFO_HEADER;
inline constexpr int kBmpOs2Header = KOVA_E_BMP_OS2;
inline constexpr int kBmpPixelMemory = KOVA_E_BMP_PIXEL_MEMORY;
inline constexpr int kBmpColourTableShort = KOVA_E_BMP_COLOUR_TABLE;
inline constexpr int kBmpOffsetUnreachable = KOVA_E_BMP_OFFSET;
inline constexpr int kBmpPixelsShort = KOVA_E_BMP_PIXELS;
inline constexpr int kNoDrawingContext = KOVA_E_DRAWING_CONTEXT;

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
