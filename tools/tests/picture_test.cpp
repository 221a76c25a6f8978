// The pictures the preview draws and writes, against digests recorded from an earlier
// version: the drawing and the PNG writer may get faster, but every dot stays where it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "preview/png.h"
#include "support.h"

namespace kovapreview::test {
namespace {

// A 96 x 96 checked square, the logo of the shipping label.
Mask checked_square() {
  Mask m(96, 96);
  // Cells are 4 dots wide and 8 high: (0,0) gives 0, (4,0) gives 1, and (4,8) gives 1 + 1 = 2, so
  // 0 again.
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) m.set(x, y, ((x / 4 + y / 8) % 2) ? 1 : 0);
  return m;
}

std::string shipping_label() {
  // The graphic is downloaded ahead of the label, since GG near the job's end draws it by its name
  // LOGO.
  std::string job =
      graphic_download("LOGO", checked_square()) + "N\r\nq812\r\nQ1218,24\r\nX10,10,4,802,1208\r\n";
  for (int line = 0; line < 14; ++line)
    job += "A40," + std::to_string(40 + 60 * line) + ",0," + std::to_string(1 + line % 5) +
           ",1,1,N,\"Line " + std::to_string(line) + " of the shipping label\"\r\n";
  return job +
         "LO10,620,792,4\r\nLE10,700,792,40\r\nB60,700,0,1,3,6,120,B,\"KV1234567890\"\r\n"
         "b540,900,Q,m2,s6,eM,iA,\"https://winkova.example/t/KV1234567890\"\r\n"
         "GG405,122,\"LOGO\"\r\nP1\r\n";
}

std::string turned_and_reversed() {
  const Mask a = picture({".##.", "#..#", "####", "#..#"});
  return soft_font_download('a', 4, {{'A', a}}) +
         "N\r\nq400\r\nQ300,24\r\nLO0,0,400,300\r\nLW10,10,380,280\r\n"
         "A200,150,1,3,1,2,N,\"Turned once\"\r\nA200,150,2,2,2,1,N,\"Turned twice\"\r\n"
         "A200,150,3,1,1,1,N,\"Turned thrice\"\r\nA20,20,0,4,1,1,R,\"Reversed\"\r\n"
         "A20,250,0,a,3,2,N,\"AAA\"\r\nB390,40,1,3,2,5,60,B,\"TURN 39\"\r\n"
         "LE0,100,400,20\r\nZB\r\nP1\r\n";
}

std::string symbols() {
  return "N\r\nq800\r\nQ900,24\r\nZT\r\n"
         "b20,20,P,x2,y6,r10,c3,s2,\"PDF417 of the preview\"\r\n"
         "b420,20,D,h6,\"Data Matrix 0123456789\"\r\n"
         "b20,320,M,\"2,840,12345,MaxiCode of the preview\"\r\n"
         "B420,320,0,E30,3,6,100,B,\"590123412345\"\r\n"
         "B420,520,0,2,2,5,80,N,\"12345678\"\r\nP1\r\n";
}

std::string counted_form() {
  // C0 and V00 take the two lines after ? in the order they are declared: 0007 and A. Customer.
  // The step of +1 over P3 makes the labels 0007, 0008 and 0009, hence three digests for each
  // resolution.
  return "FK\"F\"\r\nFS\"F\"\r\nC0,4,N,+1,\"n\"\r\nV00,12,N,\"who\"\r\nq300\r\nQ120,24\r\n"
         "A10,10,0,5,1,1,N,C0\r\nA10,70,0,2,1,1,N,V00\r\nB160,10,0,1,2,4,50,N,C0\r\nFE\r\n"
         "FR\"F\"\r\n?\r\n0007\r\nA. Customer\r\nP3\r\n";
}

TEST(Pictures, DotsAreThoseOfTheRecordedPictures) {
  struct Case {
    const char* what;
    std::string job;
    int dpi;
    std::vector<uint64_t> digests;  // one a label
  };
  const std::vector<Case> cases = {
      {"shipping label", shipping_label(), 203, {7075789678151156466u}},
      {"turned, reversed and soft-font text, turned image",
       turned_and_reversed(),
       203,
       {3297931312131082397u}},
      {"two-dimensional symbols and barcodes", symbols(), 203, {11175049393087218761u}},
      {"a form's counter over three labels",
       counted_form(),
       203,
       {11835926629529959623u, 15426245047685480393u, 2782564928365312971u}},
      {"text at 300 dots per inch",
       counted_form(),
       300,
       {11226037789223886115u, 1808359175387342693u, 9018982736045830563u}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    PrinterOptions options;
    options.dpi = c.dpi;
    const auto labels = render_job(c.job, options);
    ASSERT_EQ(labels.size(), c.digests.size()) << c.what;
    for (size_t i = 0; i < labels.size(); ++i) {
      const std::string file = dir.path + "/label.png";
      std::string error;
      // Each label overwrites the same file, so a failed write has to end the test: reading on
      // could pick up the previous label's picture.
      ASSERT_TRUE(write_png(file, labels[i].image, c.dpi, error)) << error;
      const ReadImage read = read_png(file);
      EXPECT_EQ(read.dpi, c.dpi) << c.what;
      EXPECT_EQ(read.image.width, labels[i].image.width) << c.what;
      // Checking the dots as well as the digest tells causes apart: a difference here lies in
      // writing or reading the PNG, a wrong digest alone in the drawing.
      EXPECT_TRUE(read.image.dots == labels[i].image.dots) << c.what << ", label " << i + 1;
      EXPECT_EQ(digest(read.image), c.digests[i]) << c.what << ", label " << i + 1;
    }
  }
}

// The writer packs sixteen dots at a time, then eight, then the rest: every width keeps its dots,
// whatever is left over at the end of a row.
TEST(Pictures, PngKeepsTheDotsOfEveryWidth) {
  TempDir dir;
  const std::string file = dir.path + "/label.png";
  // Up to 40 dots, rows end in every possible way: 31 is 16 + 8 + 7, and 40 is 16 + 16 + 8.
  for (int width = 1; width <= 40; ++width) {
    Mask image(width, 3);
    // The pattern repeats every five dots, which divides neither 8 nor 16, so swapped or repeated
    // bytes show. Row 0 starts 1, 0, 0, 1, 0.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < width; ++x) image.set(x, y, ((x * 7 + y * 3) % 5 < 2) ? 1 : 0);
    // At width 2 the pattern alone leaves this dot white (13 % 5 is 3), and a lost row end could
    // go unnoticed.
    image.set(width - 1, 2, 1);  // the last dot of the last row, black
    std::string error;
    ASSERT_TRUE(write_png(file, image, 203, error)) << error;
    const ReadImage read = read_png(file);
    EXPECT_EQ(read.image.width, width);
    EXPECT_TRUE(read.image.dots == image.dots) << "width " << width;
  }
}

}  // namespace
}  // namespace kovapreview::test
