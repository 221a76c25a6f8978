// What the preview draws: graphics, lines, boxes, text and soft fonts on the right dots.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support.h"

namespace kovapreview::test {
namespace {

using Rows = std::vector<std::string>;

Mask only_label(const std::string& job, Report* report = nullptr) {
  const auto labels = render(job, report);
  EXPECT_EQ(labels.size(), 1u) << job;
  return labels.empty() ? Mask() : labels[0].image;
}

TEST(Graphics, DotsAreTheGraphicsAtTheirPosition) {
  // 13 dots wide: the row holds two data bytes and two white pad bytes.
  const Mask small = picture({"#.##..###...#", "#############", ".............", "#.#.#.#.#.#.#"});
  // 600 dots wide: runs of more than 63 equal bytes, and single bytes of 0xC0 and above.
  Mask wide(600, 3);
  wide.fill(0, 0, 600, 1, 1);
  wide.fill(0, 2, 2, 1, 1);
  wide.fill(300, 2, 1, 1, 1);
  struct Case {
    const char* what;
    Mask graphic;
    std::string settings;
    int x, y;  // where the top-left dot lands
  };
  const std::vector<Case> cases = {
      {"small graphic", small, "GG17,9,\"LOGO\"", 17, 9},
      {"reference point added", small, "R5,3\r\nGG17,9,\"LOGO\"", 22, 12},
      {"wide graphic", wide, "GG1,2,\"LOGO\"", 1, 2},
  };
  for (const Case& c : cases) {
    const std::string job =
        graphic_download("LOGO", c.graphic) + "N\r\nq640\r\nQ40,16\r\n" + c.settings + "\r\nP1\r\n";
    const Mask image = only_label(job);
    EXPECT_EQ(image.width, 640) << c.what;
    EXPECT_EQ(image.height, 40) << c.what;
    EXPECT_EQ(rows_of(crop(image, c.x, c.y, c.graphic.width, c.graphic.height)), rows_of(c.graphic))
        << c.what;
    EXPECT_EQ(black_outside(image, c.x, c.y, c.graphic.width, c.graphic.height), 0) << c.what;
  }
}

TEST(Graphics, StoredGraphicsAreReplacedAndDeleted) {
  const Mask a = picture({"##", "##"}), b = picture({"#.", ".#"});
  Printer printer;
  std::vector<PrintedLabel> labels;
  printer.on_label([&](const PrintedLabel& l) { labels.push_back(l); });
  printer.feed(graphic_download("G", a) + graphic_download("G", b) +
               "N\r\nq4\r\nQ2,0\r\nGG0,0,\"G\"\r\nP1\r\n");
  printer.finish();
  // A later job still finds it; after GK it is gone and the report says so.
  printer.feed("GK\"G\"\r\nN\r\nGG0,0,\"G\"\r\nP1\r\n");
  printer.finish();
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(rows_of(labels[0].image), (Rows{"#...", ".#.."}));
  EXPECT_EQ(rows_of(labels[1].image), (Rows{"....", "...."}));
  EXPECT_NE(printer.report().text().find("graphic \"G\" is not stored"), std::string::npos);
}

// Labels are drawn on other threads while the printer reads on: each still shows the graphic
// stored when it printed, and the report lists the notes in the order the job made them.
TEST(Labels, DrawnAsideTheyKeepTheJobsOrder) {
  const Mask a = picture({"##", "##"}), b = picture({"#.", ".#"});
  const std::string job = graphic_download("G", a) +
                          "N\r\nq4\r\nQ2,0\r\nGG0,0,\"G\"\r\nA0,0,0,z,1,1,N,\"x\"\r\nP1\r\n"
                          "ZZ\r\n" +
                          graphic_download("G", b) + "N\r\nGG0,0,\"G\"\r\nGG0,0,\"H\"\r\nP1\r\n";
  Report report;
  const auto labels = render(job, &report);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(rows_of(labels[0].image), (Rows{"##..", "##.."}));
  EXPECT_EQ(rows_of(labels[1].image), (Rows{"#...", ".#.."}));
  std::vector<std::string> notes;
  for (const Note& n : report.notes)
    if (n.kind != Note::Kind::Setting) notes.push_back(n.text);
  EXPECT_EQ(notes, (std::vector<std::string>{"text in soft font z, which is not stored",
                                             "command ZZ skipped", "graphic \"H\" is not stored"}))
      << report.text();
}

TEST(Shapes, BoxesAndLinesLandOnTheirDots) {
  struct Case {
    const char* what;
    std::string commands;
    Rows expected;
  };
  const std::vector<Case> cases = {
      {"black bar",
       "LO2,1,5,2",
       {"..........", "..#####...", "..#####...", "..........", ".........."}},
      {"box from its corner to its end point, lines grown inwards",
       "X1,0,2,9,5",
       {".########.", ".########.", ".##....##.", ".########.", ".########."}},
      {"exclusive-or line over a box",
       "X1,0,2,9,5\r\nLE0,1,10,2",
       {".########.", "#........#", "#..####..#", ".########.", ".########."}},
      {"white line over a bar",
       "LO0,0,10,5\r\nLW3,1,4,3",
       {"##########", "###....###", "###....###", "###....###", "##########"}},
      {"two exclusive-or lines cancel",
       "LE2,1,3,3\r\nLE2,1,3,3",
       {"..........", "..........", "..........", "..........", ".........."}},
      {"a box thicker than half its size is filled",
       "X2,1,5,6,4",
       {"..........", "..####....", "..####....", "..####....", ".........."}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rows_of(only_label("N\r\nq10\r\nQ5,0\r\n" + c.commands + "\r\nP1\r\n")), c.expected)
        << c.what;
}

TEST(Text, ReversedTextIsItsCellBlockInverted) {
  const std::string label = "N\r\nq80\r\nQ40,0\r\n";
  const Mask normal = only_label(label + "A5,6,0,2,1,1,N,\"Hi\"\r\nP1\r\n");
  const Mask reversed = only_label(label + "A5,6,0,2,1,1,R,\"Hi\"\r\nP1\r\n");
  // Font 2: cells 12 dots apart, 16 high; two characters.
  const int w = 24, h = 16;
  EXPECT_EQ(black_outside(normal, 5, 6, w, h), 0);
  EXPECT_EQ(black_outside(reversed, 5, 6, w, h), 0);
  Mask inverted = crop(normal, 5, 6, w, h);
  inverted.invert();
  EXPECT_EQ(rows_of(crop(reversed, 5, 6, w, h)), rows_of(inverted));
  int black = 0;
  for (uint8_t d : crop(normal, 5, 6, w, h).dots) black += d;
  EXPECT_GT(black, 20);  // the glyphs were drawn
}

TEST(Text, RotationsTurnTheTextAboutItsPosition) {
  const std::string label = "N\r\nq120\r\nQ120,0\r\n";
  const Mask upright = only_label(label + "A60,60,0,3,1,2,N,\"AB\"\r\nP1\r\n");
  const int w = 28, h = 40;  // font 3: 14-dot cells, 20 high, doubled down
  ASSERT_EQ(black_outside(upright, 60, 60, w, h), 0);
  for (int turn = 1; turn <= 3; ++turn) {
    const Mask turned =
        only_label(label + "A60,60," + std::to_string(turn) + ",3,1,2,N,\"AB\"\r\nP1\r\n");
    int mismatches = 0;
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        int x = 60 + i, y = 60 + j;  // where dot (i, j) of the upright text lands
        if (turn == 1) x = 59 - j, y = 60 + i;
        if (turn == 2) x = 59 - i, y = 59 - j;
        if (turn == 3) x = 60 + j, y = 59 - i;
        mismatches += upright.at(60 + i, 60 + j) != turned.at(x, y);
      }
    EXPECT_EQ(mismatches, 0) << "turn " << turn;
  }
}

TEST(Text, SoftFontGlyphsAreDrawnFromTheirDownload) {
  // Glyph B is 10 dots wide: two bytes a row, the low six bits of the second unused.
  const Mask a = picture({".##.", "#..#", "####", "#..#"});
  const Mask b = picture({"#########.", "#........#", "#########.", "#........#"});
  const std::string font = soft_font_download('a', 4, {{'A', a}, {'B', b}});
  Report report;
  const Mask image =
      only_label(font + "N\r\nq40\r\nQ6,0\r\nA1,1,0,a,2,1,N,\"AB?A\"\r\nP1\r\n", &report);
  EXPECT_EQ(rows_of(image), (Rows{
                                "........................................",
                                "...####..##################....####.....",
                                ".##....####................####....##...",
                                ".##########################..########...",
                                ".##....####................####....##...",
                                "........................................",
                            }));
  EXPECT_NE(report.text().find("soft font a lacks ?"), std::string::npos);
}

TEST(Text, QuotedDataKeepsEscapedQuotesAndBackslashes) {
  // Glyphs of one row: a black dot and as many white dots as the glyph's place in `codes`, so
  // that the row spells the text.
  std::vector<Glyph> glyphs;
  const std::string codes = "a\"b\\cp,";
  for (size_t i = 0; i < codes.size(); ++i)
    glyphs.push_back(
        {static_cast<unsigned char>(codes[i]), picture({std::string("#").append(i, '.')})});
  const std::string font = soft_font_download('q', 1, glyphs);
  struct Case {
    const char* data;  // as it stands in the job
    const char* text;  // what the printer reads
  };
  const std::vector<Case> cases = {
      {R"("a\"b\\c")", "a\"b\\c"},
      {R"("a\pc")", "a\\pc"},  // a backslash before anything else stays
      {R"("")", ""},
      {R"("a,b")", "a,b"},
  };
  for (const Case& c : cases) {
    std::string spelled;
    for (const char ch : std::string(c.text)) spelled.append("#").append(codes.find(ch), '.');
    const auto labels = render(font + "N\r\nA0,0,0,q,1,1,N," + c.data + "\r\nP1\r\n");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(rows_of(labels[0].image), Rows{spelled.empty() ? "." : spelled}) << c.data;
  }
}

// Resident-font text is read in the character set the job selects: a byte draws the glyph of
// the character it stands for there, as the same character's byte does in Windows-1252.
TEST(Text, ResidentFontTextIsReadInTheSelectedCharacterSet) {
  const auto glyph = [](const std::string& settings, const std::string& byte) {
    return only_label(settings + "N\r\nq40\r\nQ30,0\r\nA0,0,0,3,1,1,N,\"" + byte + "\"\r\nP1\r\n");
  };
  const std::string latin1 = "I8,A,001\r\n", latin2 = "I8,B,001\r\n";
  struct Case {
    const char* what;
    std::string settings, byte;
    std::string windows, windows_byte;  // the same character in a Windows set
  };
  const std::vector<Case> cases = {
      {"code page 437 before any symbol set", "", "\x9C", latin1, "\xA3"},  // pound sign
      {"code page 850", "I8,1,001\r\n", "\x9C", latin1, "\xA3"},
      {"code page 850's own", "I8,1,001\r\n", "\x9B", latin1, "\xF8"},  // o with a stroke
      {"code page 852", "I8,2,001\r\n", "\xAC", latin2, "\xC8"},        // C with caron
      {"an unknown set keeps the one selected", "I8,1,001\r\nI8,Z,001\r\n", "\x9B", latin1, "\xF8"},
  };
  for (const Case& c : cases) {
    const Mask expected = glyph(c.windows, c.windows_byte);
    EXPECT_GT(std::count(expected.dots.begin(), expected.dots.end(), 1), 10) << c.what;
    EXPECT_EQ(rows_of(glyph(c.settings, c.byte)), rows_of(expected)) << c.what;
  }
  // The set is kept from job to job; a 7-bit set reads the bytes as ASCII, and says so.
  Printer printer;
  std::vector<PrintedLabel> labels;
  printer.on_label([&](PrintedLabel&& l) { labels.push_back(std::move(l)); });
  printer.feed("I8,1,001\r\n");
  printer.finish();
  printer.feed("N\r\nq40\r\nQ30,0\r\nA0,0,0,3,1,1,N,\"\x9B\"\r\nP1\r\n");
  printer.finish();
  printer.feed("N\r\nI7,2,001\r\nA0,0,0,3,1,1,N,\"\x9B\"\r\nP1\r\n");
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(rows_of(labels[0].image), rows_of(glyph(latin1, "\xF8")));
  EXPECT_EQ(std::count(labels[1].image.dots.begin(), labels[1].image.dots.end(), 1), 0);
  EXPECT_NE(printer.report().text().find("7-bit national character set 2 read as ASCII"),
            std::string::npos)
      << printer.report().text();
}

TEST(Labels, SizeFollowsTheSettingsOrTheContent) {
  struct Case {
    const char* what;
    std::string job;
    int width, height;
  };
  const std::vector<Case> cases = {
      {"width and length given", "N\r\nq50\r\nQ30,24\r\nLO0,0,5,5\r\nP1\r\n", 50, 30},
      {"no size: the content's extent", "N\r\nLO10,20,5,7\r\nP1\r\n", 15, 27},
      {"width given, length from the content", "N\r\nq50\r\nLO0,0,5,9\r\nP1\r\n", 50, 9},
      {"empty label without a size", "N\r\nP1\r\n", 1, 1},
  };
  for (const Case& c : cases) {
    const Mask image = only_label(c.job);
    EXPECT_EQ(image.width, c.width) << c.what;
    EXPECT_EQ(image.height, c.height) << c.what;
  }
}

// What falls wholly beyond the largest image a label may have leaves the image as it was;
// growing it for nothing took each label of such a job the largest image's time and memory.
TEST(Labels, WhatFallsBeyondTheLargestImageDoesNotGrowIt) {
  Canvas canvas(0, 0);
  canvas.rect(0, 0, kMaxSide, 1, Ink::Black);
  canvas.rect(0, kMaxDots / kMaxSide + 10, 10, 10, Ink::Black);
  EXPECT_TRUE(canvas.take_clipped());
  EXPECT_EQ(canvas.image().height, 1);
  EXPECT_LT(canvas.held_dots(), size_t{4} * kMaxSide);
}

TEST(Text, ResidentFontCellsFollowTheResolution) {
  struct Case {
    int dpi, font;
    int width, height;  // of two characters
  };
  const std::vector<Case> cases = {
      {203, 1, 20, 12}, {300, 1, 30, 18}, {203, 5, 72, 48}, {300, 5, 106, 71}};
  for (const Case& c : cases) {
    PrinterOptions options;
    options.dpi = c.dpi;
    const auto labels =
        render_job("N\r\nA0,0,0," + std::to_string(c.font) + ",1,1,N,\"XX\"\r\nP1\r\n", options);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].image.width, c.width) << c.dpi << " dpi, font " << c.font;
    EXPECT_EQ(labels[0].image.height, c.height) << c.dpi << " dpi, font " << c.font;
  }
}

TEST(Labels, PrintDirectionBTurnsTheImage) {
  EXPECT_EQ(rows_of(only_label("N\r\nq4\r\nQ2,0\r\nZB\r\nLO0,0,1,1\r\nP1\r\n")),
            (Rows{"....", "...#"}));
  EXPECT_EQ(rows_of(only_label("N\r\nq4\r\nQ2,0\r\nZT\r\nLO0,0,1,1\r\nP1\r\n")),
            (Rows{"#...", "...."}));
}

}  // namespace
}  // namespace kovapreview::test
