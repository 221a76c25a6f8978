// Helpers of the preview tests: jobs with graphics and soft fonts in the library's download
// layouts, label pictures, and the independent barcode decoder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preview/canvas.h"
#include "preview/printer.h"

namespace winkova::preview::test {

// A picture from rows of '#' (black) and '.' (white).
Mask picture(const std::vector<std::string>& rows);
// The picture as rows of '#' and '.', for readable failures.
std::vector<std::string> rows_of(const Mask& mask);

// The PCX image of a picture as the library encodes it: 1 white, rows padded to a multiple of
// 4 bytes with white, each row run-length encoded on its own.
std::string pcx_of(const Mask& picture);
// GM"name"length LF and the PCX image.
std::string graphic_download(const std::string& name, const Mask& picture);

// A soft-font download: CR LF, ES"c", count, 0, height, glyph records, CR LF. Each glyph is a
// code and its picture (all of the font's height).
struct Glyph {
  unsigned char code;
  Mask picture;
};
std::string soft_font_download(char name, int height, const std::vector<Glyph>& glyphs);

// Renders a job with a fixed clock and returns its labels.
std::vector<PrintedLabel> render(const std::string& job, Report* report = nullptr);

// The label's dots inside the rectangle (x, y, w, h) as a picture.
Mask crop(const Mask& image, int x, int y, int w, int h);
// Black dots of the image outside the rectangle.
int black_outside(const Mask& image, int x, int y, int w, int h);

// Decodes the image's barcodes with zbarimg: "TYPE:data" lines, or the tool's complaint.
std::string zbar_decode(const Mask& image, const std::string& name);
// The same for an image file.
std::string zbar_decode_file(const std::string& path);

// A temporary directory, removed with the object.
struct TempDir {
  TempDir();
  ~TempDir();
  std::string path;
};

}  // namespace winkova::preview::test
