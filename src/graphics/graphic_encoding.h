// The end of every graphic: a finished surface read back as a 1-bit graphic, encoded as a PCX
// image in the graphic data buffer, then downloaded under a name and placed on the label.
//
//   if (const int r = On_EncodeGraphic(surface); r != 0) return r;
//   download_and_place(x, y, name);
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/surface.h"

namespace winkova {

// On_EncodeGraphic: reads `surface` back by the black-or-white rule, writes the diagnostic BMP
// copy while the BMP save switch is on, and puts the PCX image in the graphic data buffer.
// Returns 0 (a failed growth of the buffer shows its own warning and leaves pieces out).
int On_EncodeGraphic(const platform::Surface& surface);
// On_EncodeGraphic of the picture turned by `rotation` (platform::rotated's codes), read
// straight from the unturned surface.
int encode_turned(const platform::Surface& surface, int rotation);
// The end of On_EncodeGraphic for a picture already read back as 1-bit dots.
int encode_graphic(const platform::MonoGraphic& graphic);

// The PCX image of a 1-bit graphic: the 128-byte header, then each row run-length encoded.
void encode_pcx(const platform::MonoGraphic& graphic, std::string& out);
// The 128-byte PCX header of a 1-bit graphic.
std::string pcx_header(const platform::MonoGraphic& graphic);
// One row's run-length encoding, appended to `out` (at most twice the row's length).
void encode_pcx_row(const uint8_t* row, uint32_t length, std::string& out);
// The same written at `out`, which has room for twice the row's length; returns its end.
uint8_t* encode_pcx_row(const uint8_t* row, uint32_t length, uint8_t* out);

// The diagnostic BMP copy: a 1-bit BMP file of the graphic, bottom row first.
std::string diagnostic_bmp(const platform::MonoGraphic& graphic);

// The graphic download: "GM\"" name "\"" length "\n" and the bytes, queued in the output
// buffer.
void queue_graphic_download(std::string_view name, std::span<const uint8_t> bytes);
// The graphic placement "GG" x "," y ",\"" name "\"\r\n", in the label body.
void place_graphic(int x, int y, std::string_view name);
// After a successful conversion: the graphic data buffer downloaded under `name`, then
// placed at (x, y).
void download_and_place(int x, int y, std::string_view name);

}  // namespace winkova
