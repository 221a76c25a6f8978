// Helpers of the preview tests: jobs with graphics and soft fonts in the library's download
// layouts, label pictures, and the independent barcode decoder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preview/canvas.h"
#include "preview/printer.h"

namespace kovapreview::test {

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

// A PNG file read back: its dots (black 1) and its resolution in dots per inch, or an empty
// mask when the file is not a PNG image.
struct ReadImage {
  Mask image;
  int dpi = 0;
};
ReadImage read_png(const std::string& path);
// A 64-bit FNV-1a digest of the picture's size and dots, for comparing pictures with ones
// recorded earlier.
uint64_t digest(const Mask& image);

// Decodes the image's barcodes with zbarimg: "TYPE:data" lines, or the tool's complaint.
std::string zbar_decode(const Mask& image, const std::string& name);
// The same for an image file.
std::string zbar_decode_file(const std::string& path);

// A TCP connection to 127.0.0.1:port (closed with the object); fd is -1 when it failed.
struct Sender {
  explicit Sender(int port);
  ~Sender();
  Sender(const Sender&) = delete;
  Sender& operator=(const Sender&) = delete;
  bool send(const std::string& bytes);
  // Whether the other side closed the connection within `ms` (what it sent is skipped).
  bool closed_within(int ms);
  void close();
  int fd = -1;
};

// kova serve run as a process of its own with the arguments, its standard error in a file;
// the ports it listens on read from its first lines. Killed with the object if still running.
class ServeProcess {
 public:
  ServeProcess(const std::string& kova, const std::vector<std::string>& args,
               const std::string& log);
  ~ServeProcess();
  int port() const { return port_; }
  int http_port() const { return http_port_; }
  void terminate();  // SIGTERM
  void signal(int number);
  // Waits up to `seconds` for it to end; its exit status, or -1 when it did not end.
  int wait(int seconds = 60);

 private:
  int pid_ = -1, port_ = 0, http_port_ = 0;
};

// A temporary directory, removed with the object.
struct TempDir {
  TempDir();
  ~TempDir();
  std::string path;
};

}  // namespace kovapreview::test
