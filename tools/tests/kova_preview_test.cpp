// kova preview's outputs: PDF and SVG at true size drawing the PNG's dots, a sheet of all the
// labels, a forced size and resolution, and the strict mode that fails a wrong job.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kova_tool.h"

namespace kovapreview::test {
namespace {

// Rotations, reversed text, exclusive-or and white lines, a turned barcode, upside down.
const char* const kTurnedJob =
    "N\r\nq200\r\nQ120,0\r\nLO0,0,200,120\r\nLW5,5,190,110\r\nA100,60,1,3,1,1,N,\"Up\"\r\n"
    "A100,60,2,2,1,1,R,\"Rev\"\r\nA100,60,3,1,1,1,N,\"Dn\"\r\nLE0,50,200,10\r\n"
    "B190,20,1,3,2,5,40,N,\"T\"\r\nX20,20,3,60,40\r\nZB\r\nP1\r\n";

// Compares the vector outputs with the PNG: the SVG is drawn back to dots and counted against it
// dot by dot, while the PDF is checked by its page size and by decoding the codes on its drawn
// page.
TEST_F(KovaTool, PdfAndSvgDrawTheLabelsDotsAtTrueSize) {
  ASSERT_EQ(kova("demo --to file:demo.prn").status, 0);
  spill(in_dir("turned.prn"), kTurnedJob);
  for (const std::string job : {"demo", "turned"}) {
    // Both runs get the same --clock, so a picture that depended on the date could not differ
    // between them.
    ASSERT_EQ(kova("preview " + job + ".prn -o png --clock 2026-12-24").status, 0) << job;
    const Mask dots = read_png(in_dir("png/" + job + "-1.png")).image;
    // SVG, drawn again at the printer's resolution, has the picture's dots but for a few
    // that the drawing program smooths (a size in points may round up by a dot).
    ASSERT_EQ(kova("preview " + job + ".prn -o svg --format svg --clock 2026-12-24").status, 0);
    ASSERT_EQ(run("rsvg-convert -d 203 -p 203 -b white svg/" + job + "-1.svg -o svg.png").status,
              0);
    const Mask svg = read_png(in_dir("svg.png")).image;
    EXPECT_NEAR(svg.width, dots.width, 1) << job;
    EXPECT_NEAR(svg.height, dots.height, 1) << job;
    // Cut to the PNG's size so that one index means the same dot in both pictures; with a row one
    // dot longer, every later row would be compared out of step.
    const Mask same_size = crop(svg, 0, 0, dots.width, dots.height);
    int differing = 0;
    for (size_t i = 0; i < dots.dots.size(); ++i) differing += same_size.dots[i] != dots.dots[i];
    // The limit is one dot in a thousand, in whole numbers: the turned label has 200 x 120 = 24000
    // dots, so at most 23 may differ.
    EXPECT_LT(differing, int(dots.dots.size() / 1000)) << job;
  }
  // The PDF: one page of 4 x 6 inches whose codes decode.
  const Outcome pdf = kova("preview demo.prn -o pdf --format pdf");
  ASSERT_EQ(pdf.status, 0) << pdf.err;
  EXPECT_NE(pdf.out.find("image: pdf/demo.pdf"), std::string::npos) << pdf.out;
  const Outcome info = run("pdfinfo pdf/demo.pdf");
  EXPECT_NE(info.out.find("Pages:           1\n"), std::string::npos) << info.out;
  // A point is 1/72 inch, so 288 x 432 points are 4 x 6 inches.
  EXPECT_NE(info.out.find("Page size:       288 x 432 pts"), std::string::npos) << info.out;
  // With -singlefile the page number is left out of the name and -gray writes a PGM, hence
  // page.pgm below.
  ASSERT_EQ(run("pdftoppm -r 300 -gray -singlefile pdf/demo.pdf page").status, 0);
  const std::string decoded = zbar_decode_file(in_dir("page.pgm"));
  // The newline is part of the match, so a longer value that merely begins with these digits would
  // fail.
  EXPECT_NE(decoded.find("CODE-128:KV1234567890\n"), std::string::npos) << decoded;
  EXPECT_NE(decoded.find("QR-Code:https://winkova.example/t/KV1234567890\n"), std::string::npos)
      << decoded;
}

TEST_F(KovaTool, PreviewSizeResolutionAndSheet) {
  spill(in_dir("big.prn"), "N\r\nq812\r\nQ1218,24\r\nLO0,0,8,8\r\nP1\r\n");
  struct Case {
    const char* options;
    int width, height, dpi;
  };
  // Without --size the job's own q and Q give the size. Inches and millimetres are turned into
  // dots at the chosen resolution and rounded to the nearest: 50 mm at 300 dpi is 50 / 25.4 * 300
  // = 590.6, so 591, and 25 mm is 295.3, so 295. A size without a unit is already in dots, so
  // --dpi 600 leaves 300x200 as it is.
  const std::vector<Case> cases = {
      {"", 812, 1218, 203},
      {"--size 2x1in", 406, 203, 203},
      {"--size 50x25mm --dpi 300", 591, 295, 300},
      {"--size 300x200 --dpi 600", 300, 200, 600},
  };
  for (const Case& c : cases) {
    const Outcome r = kova(std::string("preview big.prn -o out ") + c.options);
    ASSERT_EQ(r.status, 0) << c.options << "\n" << r.err;
    // Each case writes over the same picture, so the status checked above matters: after a failed
    // run this would read the previous case's image.
    const ReadImage image = read_png(in_dir("out/big-1.png"));
    EXPECT_EQ(image.image.width, c.width) << c.options;
    EXPECT_EQ(image.image.height, c.height) << c.options;
    EXPECT_EQ(image.dpi, c.dpi) << c.options;
  }
  // A wrong option ends with status 2, apart from the 3 that --strict gives for a wrong job.
  for (const char* wrong :
       {"--size 0x5", "--size 5", "--size 4x6ft", "--size 99999x2", "--format gif", "--dpi 400"})
    EXPECT_EQ(kova(std::string("preview big.prn ") + wrong).status, 2) << wrong;

  // Three numbered labels on one sheet, side by side, instead of a file each.
  spill(in_dir("three.prn"),
        "FK\"F\"\r\nFS\"F\"\r\nC0,4,N,+1,\"n\"\r\nq300\r\nQ120,24\r\n"
        "B20,10,0,1,2,4,80,N,C0\r\nFE\r\nFR\"F\"\r\n?\r\n0001\r\nP3\r\n");
  const Outcome sheet = kova("preview three.prn -o sheet --sheet");
  ASSERT_EQ(sheet.status, 0) << sheet.err;
  EXPECT_FALSE(std::filesystem::exists(in_dir("sheet/three-1.png")));
  const Mask picture = read_png(in_dir("sheet/three-sheet.png")).image;
  // Three labels of 300 dots with 24 dots between neighbours and none at the outer edges: 900 + 48
  // = 948.
  EXPECT_EQ(picture.width, 3 * 300 + 2 * 24);
  EXPECT_EQ(picture.height, 120);
  const std::string decoded = zbar_decode_file(in_dir("sheet/three-sheet.png"));
  for (const char* code : {"CODE-128:0001\n", "CODE-128:0002\n", "CODE-128:0003\n"})
    EXPECT_NE(decoded.find(code), std::string::npos) << decoded;
}

// Previews each faulty job twice, first leniently and then with --strict, so that the failure is
// shown to come from the option alone; correct labels must then pass the strict run.
TEST_F(KovaTool, StrictPreviewFailsAWrongJobNamingTheLine) {
  struct Case {
    const char* what;
    std::string job;
    const char* error;  // on standard error
  };
  const std::vector<Case> cases = {
      {"unknown command", "N\r\nWHAT\r\nLO0,0,8,8\r\nP1\r\n", "strict: line 2: command WHAT"},
      {"a PNG fed as a job", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", "strict: line 1: command"},
      {"lost track", "N\r\nLO0,0,8,8\r\nP1\r\nFS\"HALF\"\r\nA0,0,0,1,1,1,N,\"x\"\r\n",
       "strict: line 6: the job ends while form \"HALF\" is stored"},
      {"beyond the label", "N\r\nq100\r\nQ100,0\r\nLO90,90,50,50\r\nP1\r\n",
       "strict: line 4: dots outside the label left out"},
      {"data the symbology cannot encode", "N\r\nB10,10,0,E30,2,4,50,N,\"ABC\"\r\nP1\r\n",
       "strict: line 2: barcode data: type \"E30\" (EAN-13) cannot hold it: "},
      {"a box with no inside", "N\r\nX10,10,800,400,3\r\nP1\r\n",
       "strict: line 2: box thickness: lines 800 dots thick leave no inside"},
      {"a font the printer lacks", "N\r\nA10,10,0,99,1,1,N,\"x\"\r\nP1\r\n",
       "strict: line 2: text font: the printer has no font \"99\""},
      {"text beyond the label", "N\r\nq100\r\nA0,0,0,5,1,1,N,\"WIDE\"\r\nP1\r\n",
       "strict: line 3: text data: the text of 4 characters in font 5"},
      {"unknown symbology", "N\r\nB10,10,0,ZZ9,2,4,50,N,\"1\"\r\nP1\r\n",
       "strict: line 2: barcode ZZ9: unknown barcode type"},
      {"missing graphic", "N\r\nGG10,10,\"LOGO\"\r\nP1\r\n",
       "strict: line 2: graphic \"LOGO\" is not stored"},
      {"missing form", "N\r\nFR\"PARCEL\"\r\nP1\r\n",
       "strict: line 2: form \"PARCEL\" is not stored"},
      {"missing font", "N\r\nA10,10,0,z,1,1,N,\"x\"\r\nP1\r\n",
       "strict: line 2: text in soft font z, which is not stored"},
      {"prints no label", "N\r\nLO0,0,8,8\r\n", "strict: the job prints no label"},
  };
  for (const Case& c : cases) {
    spill(in_dir("bad.prn"), c.job);
    // Without --strict the same job is previewed as before.
    EXPECT_EQ(kova("preview bad.prn -o out").status, 0) << c.what;
    const Outcome r = kova("preview bad.prn -o out --strict");
    EXPECT_EQ(r.status, 3) << c.what;
    // Only the start of the message is given in a case, and "kova: " must stand directly before
    // it; what follows may vary.
    EXPECT_NE(r.err.find(std::string("kova: ") + c.error), std::string::npos) << c.what << "\n"
                                                                              << r.err;
  }
  // The demo label and the sample shipping label are right.
  ASSERT_EQ(kova("demo --to file:demo.prn").status, 0);
  const Outcome demo = kova("preview demo.prn -o out --strict");
  EXPECT_EQ(demo.status, 0) << demo.err;
#ifdef SAMPLE_LABEL_BINARY
  // The macro is a string literal joined to its neighbours, and the single quotes keep a path with
  // spaces one word for the shell.
  ASSERT_EQ(run("'" SAMPLE_LABEL_BINARY "' sample.prn").status, 0);
  const Outcome sample = kova("preview sample.prn -o out --strict");
  EXPECT_EQ(sample.status, 0) << sample.err;
#endif
}

}  // namespace
}  // namespace kovapreview::test
